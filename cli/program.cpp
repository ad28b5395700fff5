#include "cli/program.h"

#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "cli/usage.h"

#include <cstdio>
#include <string>

namespace qytxt::cli {
namespace {

int runCommand(std::span<const std::string_view> args)
{
    if (args.empty())
        return usageError({}, said(texts::kNoCommand));
    const std::string_view command = args.front();
    const std::span<const std::string_view> rest = args.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return 0;
    }
    if (command == "split")
        return runSplitCommand(rest);
    if (command == "preview")
        return runPreviewCommand(rest);
    if (command == "chapters")
        return runChaptersCommand(rest);
    if (command == "merge")
        return runMergeCommand(rest);
    return usageError({}, said(texts::kUnknownCommand) + shownArgument(command));
}

} // namespace

int runProgram(std::span<const std::string_view> args)
{
    return finishStandardOutput(runCommand(args));
}

} // namespace qytxt::cli
