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

} // namespace qytxt::core
