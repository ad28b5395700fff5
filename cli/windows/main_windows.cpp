#include "cli/program.h"
#include "cli/terminal.h"
#include "core/native_text.h"

#include <string>
#include <string_view>
#include <vector>

// The arguments arrive as UTF-16 (-municode), so every name the system can hold reaches the
// program; they go on as UTF-8, the terminal's encoding on both systems. A lone surrogate, which a
// Windows name may hold and no UTF-8 can, becomes bytes no decoder takes: the argument is refused
// with a message that shows it, instead of reaching a file as "?".
int wmain(int argc, wchar_t** argv)
{
    qytxt::cli::reserveStandardStreams();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(qytxt::core::nativeBytes(argv[i]));
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    return qytxt::cli::runProgram(args);
}
