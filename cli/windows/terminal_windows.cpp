#include "cli/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace qytxt::cli {
namespace {

// The console behind a stream; nothing when it goes to a file or a pipe.
HANDLE consoleOf(std::FILE* stream)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

// Whether the console takes "erase to the end of the line" as the terminals on Linux do.
bool takesEscapes(HANDLE console)
{
    DWORD mode = 0;
    return ::GetConsoleMode(console, &mode) && ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
                                                ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
}

} // namespace

void printText(std::FILE* stream, std::string_view utf8)
{
    const HANDLE console = consoleOf(stream);
    if (!console) {
        std::fwrite(utf8.data(), 1, utf8.size(), stream);
        return;
    }
    // Whatever the stream holds still goes first.
    std::fflush(stream);
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), length);
    for (int written = 0; written < units;) {
        DWORD done = 0;
        if (!::WriteConsoleW(console, wide.data() + written, static_cast<DWORD>(units - written), &done, nullptr) ||
            done == 0)
            return;
        written += static_cast<int>(done);
    }
}

bool isTerminal(std::FILE* stream)
{
    return consoleOf(stream) != nullptr;
}

void redrawLine(std::FILE* stream, std::string_view utf8)
{
    const HANDLE console = consoleOf(stream);
    printText(stream, "\r");
    printText(stream, utf8);
    // The captions only grow while a job runs, so where the escape is not understood nothing of the
    // last one is left showing.
    if (console && takesEscapes(console))
        printText(stream, "\033[K");
    std::fflush(stream);
}

void reserveStandardStreams()
{
    // A console still gets its text through WriteConsoleW; files and pipes get the bytes as they are.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

} // namespace qytxt::cli
