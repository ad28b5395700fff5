#pragma once

#include "cli/run_cli.h"
#include "temp_dir.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qytxt::testing {

// qytxt-cli with exactly these arguments, no shell between, started in `workingFolder` when given,
// with `environment` ("NAME=value") added to this process's (or in place of its own); its output is caught in files
// outside the folders the test looks at.
class CliProcess {
public:
    CliProcess(const std::vector<std::string>& args, const std::filesystem::path& workingFolder = {},
               StdoutTo stdoutTo = StdoutTo::Caught, const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> copies(args);
        std::string program = QYTXT_CLI_PATH;
        std::vector<char*> argv{program.data()};
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        std::vector<char*> envp;
        const auto replaced = [&variables](std::string_view variable) {
            const std::string_view name = variable.substr(0, variable.find('=') + 1);
            return std::any_of(variables.begin(), variables.end(),
                               [name](const std::string& added) { return added.starts_with(name); });
        };
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (!replaced(*variable))
                envp.push_back(*variable);
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const std::filesystem::path outFile = m_streams.file("stdout");
        const std::filesystem::path errFile = m_streams.file("stderr");

        m_pid = ::fork();
        if (m_pid == 0) {
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
                ::_exit(127);
            const int full = stdoutTo == StdoutTo::FullDevice ? ::open("/dev/full", O_WRONLY) : -1;
            if ((stdoutTo == StdoutTo::FullDevice && ::dup2(full, STDOUT_FILENO) < 0) ||
                (stdoutTo == StdoutTo::Closed && ::close(STDOUT_FILENO) != 0))
                ::_exit(127);
            if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
                ::_exit(127);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~CliProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void signal(int number) const { ::kill(m_pid, number); }

    // Waits for the program to end.
    CliResult wait()
    {
        CliResult result;
        int status = 0;
        if (m_pid <= 0 || ::waitpid(std::exchange(m_pid, -1), &status, 0) < 0)
            return result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        result.out = readBytes(m_streams.file("stdout"));
        result.err = readBytes(m_streams.file("stderr"));
        return result;
    }

private:
    TempDir m_streams;
    pid_t m_pid = -1;
};

} // namespace qytxt::testing
