#include "cli/program.h"
#include "cli/terminal.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// The UTF-8 of an argument. A lone surrogate, which a Windows name may hold and no UTF-8 can, is
// written as the three bytes UTF-8 would give it: they are no valid UTF-8, so the argument is
// refused with a message that shows them, instead of reaching a file as "?".
std::string terminalBytes(std::wstring_view argument)
{
    std::string bytes;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        char32_t c = static_cast<char16_t>(argument[i]);
        const bool pairs = c >= 0xD800 && c <= 0xDBFF && i + 1 < argument.size() && argument[i + 1] >= 0xDC00 &&
                           argument[i + 1] <= 0xDFFF;
        if (pairs)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(argument[++i]) - 0xDC00u);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | c >> 18);
            bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace

// The arguments arrive as UTF-16 (-municode): every name the system can hold reaches the program.
int wmain(int argc, wchar_t** argv)
{
    qytxt::cli::reserveStandardStreams();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(terminalBytes(argv[i]));
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    return qytxt::cli::runProgram(args);
}
