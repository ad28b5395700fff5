#include "win32/win_text.h"

#include "core/native_text.h"

namespace qytxt::win32 {

std::wstring toWide(std::string_view text)
{
    if (auto wide = core::toNativeText(text))
        return *wide;
    // Piece by piece, so that only what cannot be read is replaced: a single byte at a time.
    std::wstring wide;
    while (!text.empty()) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text.front());
        if (lead >= 0x81 && text.size() >= 2)
            length = text.size() >= 4 && static_cast<unsigned char>(text[1]) >= 0x30 &&
                             static_cast<unsigned char>(text[1]) <= 0x39
                         ? 4
                         : 2;
        if (auto piece = core::toNativeText(text.substr(0, length))) {
            wide += *piece;
        } else {
            wide += L'\uFFFD';
            length = 1;
        }
        text.remove_prefix(length);
    }
    return wide;
}

core::Text toText(std::wstring_view text)
{
    return core::fromNativeText(text).value_or(core::Text{});
}

std::vector<core::Text> toTexts(const std::vector<std::wstring>& texts)
{
    std::vector<core::Text> converted;
    converted.reserve(texts.size());
    for (const std::wstring& text : texts)
        converted.push_back(toText(text));
    return converted;
}

} // namespace qytxt::win32
