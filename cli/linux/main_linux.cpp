#include "cli/program.h"
#include "cli/terminal.h"

#include <string_view>
#include <vector>

// The arguments arrive as the terminal typed them: UTF-8 bytes.
int main(int argc, char** argv)
{
    qytxt::cli::reserveStandardStreams();
    const std::vector<std::string_view> args(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
    return qytxt::cli::runProgram(args);
}
