#include "core/native_text.h"

#include "core/windows/gb18030.h"
#include "core/windows/unicode_forms.h"

namespace qytxt::core {

std::optional<NativeText> toNativeText(std::string_view text)
{
    NativeText wide;
    wide.reserve(text.size());
    while (!text.empty()) {
        const std::optional<windows::DecodedCharacter> character = windows::decodeGb18030(text);
        if (!character)
            return std::nullopt;
        windows::appendUtf16(character->codePoint, wide);
        text.remove_prefix(character->length);
    }
    return wide;
}

std::optional<Text> fromNativeText(NativeTextView text)
{
    const std::optional<std::u32string> codePoints = windows::codePointsOfUtf16(text);
    if (!codePoints)
        return std::nullopt;
    Text converted;
    converted.reserve(2 * codePoints->size());
    for (const char32_t codePoint : *codePoints)
        if (!windows::encodeGb18030(codePoint, converted))
            return std::nullopt;
    return converted;
}

std::string nativeBytes(NativeTextView text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto codePoint = static_cast<char32_t>(text[i]);
        const bool pairs = codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                           text[i + 1] <= 0xDFFF;
        if (pairs)
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            bytes += static_cast<char>(0xE0 | codePoint >> 12);
            bytes += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            windows::encodeUnicode(windows::UnicodeForm::Utf8, codePoint, bytes);
        }
    }
    return bytes;
}

} // namespace qytxt::core
