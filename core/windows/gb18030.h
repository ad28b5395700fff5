#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// GB18030, the system's own text, character by character, for Windows: its one- and two-byte part
// comes from the system's code page 936, which Windows and Wine both have, corrected where GB18030
// differs from it; its four-byte part is computed here. Windows' own GB18030 code page (54936) would
// do it all, but Wine lacks it, and the tests run there. The result is the mapping glibc's iconv
// gives on Linux, so a text converts alike on both systems.
namespace qytxt::core::windows {

struct DecodedCharacter {
    char32_t codePoint = 0;
    std::size_t length = 0; // 1, 2 or 4 bytes
};

// The character at the start of `bytes`; nothing when they start with an invalid or truncated
// sequence. Without `fourByte`, only one- and two-byte characters are valid, as in GBK.
std::optional<DecodedCharacter> decodeGb18030(std::string_view bytes, bool fourByte = true);

// Appends the character's bytes; false, appending nothing, when GB18030 (or GBK without
// `fourByte`) has no bytes for it.
bool encodeGb18030(char32_t codePoint, std::string& out, bool fourByte = true);

} // namespace qytxt::core::windows
