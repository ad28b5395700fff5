#pragma once

#include "temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

// Runs the qytxt-cli program the tests were built with: fork and exec on Linux, CreateProcessW on
// Windows (tests/cli/linux, tests/cli/windows).
namespace qytxt::testing {

struct CliResult {
    int exitCode = -1;
    int signal = 0; // the signal that ended the program, if one did
    std::string out;
    std::string err;
};

// Where the program's stdout goes: caught like stderr, a device that is always full (on Windows a
// file that may not be written), or nowhere.
enum class StdoutTo { Caught, FullDevice, Closed };

// Runs qytxt-cli with exactly these arguments (UTF-8), no shell between, in `workingFolder` when
// given; its output is caught in files outside the folders the test looks at.
CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& workingFolder = {},
                 StdoutTo stdoutTo = StdoutTo::Caught);

// Whether the system can hand these arguments to a program: Linux passes any bytes; Windows passes
// UTF-16, which has no form for bytes that are no UTF-8 (a lone surrogate's three bytes excepted:
// they stand for that surrogate, which a Windows argument may hold).
bool systemPasses(const std::vector<std::string>& args);

} // namespace qytxt::testing
