#include "cli/linux/cli_process.h"
#include "cli/run_cli.h"

namespace qytxt::testing {

CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& workingFolder, StdoutTo stdoutTo)
{
    return CliProcess(args, workingFolder, stdoutTo).wait();
}

bool systemPasses(const std::vector<std::string>&)
{
    return true;
}

} // namespace qytxt::testing
