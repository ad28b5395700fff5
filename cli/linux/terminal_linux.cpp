#include "cli/terminal.h"

#include <fcntl.h>
#include <unistd.h>

namespace qytxt::cli {

void printText(std::FILE* stream, std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

bool isTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

void redrawLine(std::FILE* stream, std::string_view utf8)
{
    printText(stream, "\r");
    printText(stream, utf8);
    printText(stream, "\033[K");
    std::fflush(stream);
}

void reserveStandardStreams()
{
    // open() takes the lowest free descriptor: it fills the holes among 0, 1 and 2 first.
    for (;;) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        if (fd > STDERR_FILENO) {
            ::close(fd);
            return;
        }
    }
}

} // namespace qytxt::cli
