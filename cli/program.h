#pragma once

#include <span>
#include <string_view>

namespace qytxt::cli {

// The whole program, after the system's entry point (cli/linux, cli/windows) has brought the
// arguments that follow the program's name into the terminal's encoding (UTF-8). The exit status.
int runProgram(std::span<const std::string_view> args);

} // namespace qytxt::cli
