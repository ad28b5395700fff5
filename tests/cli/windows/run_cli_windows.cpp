#include "cli/run_cli.h"

#include "temp_dir.h"

#include <optional>
#include <windows.h>

namespace qytxt::testing {
namespace {

// UTF-8 as UTF-16; a surrogate's three bytes become that surrogate alone. Nothing for other bytes
// that are no UTF-8.
std::optional<std::wstring> wide(std::string_view utf8)
{
    std::wstring units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
        const unsigned char lead = byte(i);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > utf8.size())
            return std::nullopt;
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return std::nullopt;
            codePoint = codePoint << 6 | (byte(i + k) & 0x3F);
        }
        if (codePoint > 0x10FFFF || (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000))
            return std::nullopt;
        if (codePoint >= 0x10000) {
            units += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            units += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            units += static_cast<wchar_t>(codePoint);
        }
        i += length;
    }
    return units;
}

// One argument of a command line as the C runtime takes it apart again.
void appendQuoted(std::wstring& line, const std::wstring& argument)
{
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t unit : argument) {
        if (unit == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        line.append(unit == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += unit;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

HANDLE inheritable(const std::filesystem::path& path, DWORD access)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& workingFolder, StdoutTo stdoutTo)
{
    CliResult result;
    const std::filesystem::path program = QYTXT_CLI_PATH;
    std::wstring line;
    appendQuoted(line, program.native());
    for (const std::string& arg : args) {
        const std::optional<std::wstring> argument = wide(arg);
        if (!argument)
            return result;
        line += L' ';
        appendQuoted(line, *argument);
    }
    TempDir streams;
    const HANDLE out = inheritable(streams.file("stdout"), GENERIC_WRITE);
    const HANDLE err = inheritable(streams.file("stderr"), GENERIC_WRITE);
    // A file opened for reading only takes no bytes, as a full disk takes none.
    const HANDLE full = stdoutTo == StdoutTo::FullDevice ? inheritable(streams.file("full"), GENERIC_READ) : nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = stdoutTo == StdoutTo::Caught ? out : stdoutTo == StdoutTo::FullDevice ? full : nullptr;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process);
    for (const HANDLE handle : {out, err, full})
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    if (!started)
        return result;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (::GetExitCodeProcess(process.hProcess, &status))
        result.exitCode = static_cast<int>(status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    result.out = readBytes(streams.file("stdout"));
    result.err = readBytes(streams.file("stderr"));
    return result;
}

bool systemPasses(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
        if (!wide(arg))
            return false;
    return true;
}

} // namespace qytxt::testing
