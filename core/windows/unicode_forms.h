#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The Unicode encoding forms, strictly, one character at a time: no overlong UTF-8, no surrogate
// code points outside a UTF-16 pair, nothing above U+10FFFF. glibc's iconv reads them so too.
namespace qytxt::core::windows {

enum class UnicodeForm { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

struct DecodedUnit {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes
};

// The character at the start of `bytes`; nothing when they start with an invalid or truncated one.
std::optional<DecodedUnit> decodeUnicode(UnicodeForm form, std::string_view bytes);

// Appends the character's bytes; false for a surrogate or a value above U+10FFFF.
bool encodeUnicode(UnicodeForm form, char32_t codePoint, std::string& out);

// UTF-16 as Windows holds it in wide strings. Nothing for a lone surrogate.
std::optional<std::u32string> codePointsOfUtf16(std::wstring_view units);
void appendUtf16(char32_t codePoint, std::wstring& out);

} // namespace qytxt::core::windows
