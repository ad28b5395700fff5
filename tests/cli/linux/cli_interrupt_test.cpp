// qytxt-cli on a slow or full disk (slow_disk.cpp, preloaded): interrupted, killed or
// failing, a job leaves every path it writes as it was and nothing beside it.

#include "cli/linux/cli_process.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qytxt::testing::CliProcess;
using qytxt::testing::CliResult;
using qytxt::testing::readBytes;
using qytxt::testing::TempDir;
using qytxt::testing::writeBytes;

// A GBK text of `size` bytes: its first bytes tell the encoding at once, so that the rest is copied
// by the kernel in its large pieces.
std::string novel(std::size_t size)
{
    return "\xB5\xDA" + std::string(size - 2, 'x');
}

// Every file under the folder with its bytes, hidden ones included.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? "<folder>" : readBytes(entry.path());
    return files;
}

// The names of the files that differ between two snapshots, for a readable failure.
std::string changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::string names;
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) || before.at(name) != bytes)
            names += " " + name;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name))
            names += " -" + name;
    return names;
}

// The work folder: two inputs and an old output for a merge; a source and the folder of an earlier
// split holding an old part 1 for a split. The kernel copies in pieces of 8 MiB: each part and each
// input takes two, and the job looks for a stop between them.
struct Fixture {
    TempDir dir;
    TempDir outside; // the slow disk's mark
    explicit Fixture(std::string_view command)
    {
        writeBytes(dir.file("a.txt"), novel(9 << 20));
        if (command == "merge") {
            writeBytes(dir.file("b.txt"), novel(9 << 20));
            writeBytes(dir.file("out.txt"), "old output");
            return;
        }
        writeBytes(dir.file("小说.txt"), novel(18 << 20));
        fs::create_directories(dir.file("parts/小说"));
        writeBytes(dir.file("parts/小说/小说(1).txt"), "old part");
    }

    // Each write into a file waits `delayMs` first, or fails with `error`.
    CliProcess start(const std::vector<std::string>& args, int delayMs, int error = 0) const
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        return CliProcess(
            args, dir.path(), qytxt::testing::StdoutTo::Caught,
            {"LD_PRELOAD=" QYTXT_SLOW_DISK_PATH, "QYTXT_SLOW_DISK_DELAY_MS=" + std::to_string(delayMs),
             "QYTXT_SLOW_DISK_ERRNO=" + std::to_string(error), "QYTXT_SLOW_DISK_MARK=" + outside.file("mark").string(),
             // The sanitizers' run time wants to be the first library; here the disk is.
             std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0"});
    }

    // Waits until the job is in the middle of a write.
    bool waitForTheFirstWrite() const
    {
        for (int i = 0; i < 6000; ++i) {
            std::error_code error;
            if (fs::file_size(outside.file("mark"), error) > 0 && !error)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

const std::vector<std::string> kMerge = {"merge", "--output", "out.txt", "a.txt", "b.txt"};
const std::vector<std::string> kSplit = {"split", "--parts", "2", "小说.txt", "parts"};

struct InterruptCase : qytxt::testing::NamedCase {
    const std::vector<std::string>* args;
    int signal;
};

class CliInterrupted : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(CliInterrupted, LeavesEveryPathAsItWas)
{
    const InterruptCase& c = GetParam();
    Fixture f(c.args->front());
    const auto before = snapshot(f.dir.path());
    CliProcess job = f.start(*c.args, 200);
    ASSERT_TRUE(f.waitForTheFirstWrite());
    job.signal(c.signal);
    const CliResult result = job.wait();

    EXPECT_EQ(result.signal, c.signal) << result.err; // the shell sees how the program ended
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(changes(before, snapshot(f.dir.path())), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, CliInterrupted, ::testing::Values(
    InterruptCase{"MergeCtrlC", &kMerge, SIGINT},
    InterruptCase{"MergeTerminated", &kMerge, SIGTERM},
    InterruptCase{"MergeHungUp", &kMerge, SIGHUP},
    InterruptCase{"MergeKilled", &kMerge, SIGKILL},
    InterruptCase{"SplitCtrlC", &kSplit, SIGINT},
    InterruptCase{"SplitTerminated", &kSplit, SIGTERM},
    InterruptCase{"SplitHungUp", &kSplit, SIGHUP},
    InterruptCase{"SplitKilled", &kSplit, SIGKILL}
), qytxt::testing::CaseName());
// clang-format on

// An input another program shortens or lengthens while it is merged makes no merged text.
TEST(CliMergeInputChanged, IsNamedAndTheOutputKept)
{
    for (const std::uintmax_t size : {std::uintmax_t{1000}, std::uintmax_t{(9 << 20) + 1}}) {
        SCOPED_TRACE(size);
        Fixture f("merge");
        CliProcess job = f.start(kMerge, 200);
        ASSERT_TRUE(f.waitForTheFirstWrite());
        fs::resize_file(f.dir.file("a.txt"), size);
        const CliResult result = job.wait();

        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "合并失败：以下文本在合并时被改动：\na.txt\n");
        EXPECT_EQ(readBytes(f.dir.file("out.txt")), "old output");
    }
}

struct FullDiskCase : qytxt::testing::NamedCase {
    std::vector<std::string> args;
    std::string message;
};

class CliFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// A part folder the split made stays only with a part in it.
TEST_P(CliFullDisk, SaysWhyAndLeavesNothing)
{
    Fixture f(GetParam().args.front());
    const auto before = snapshot(f.dir.path());
    const CliResult result = f.start(GetParam().args, 0, ENOSPC).wait();

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, GetParam().message);
    EXPECT_EQ(changes(before, snapshot(f.dir.path())), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Jobs, CliFullDisk, ::testing::Values(
    FullDiskCase{"Merge", kMerge, "合并失败：写入合并文本出错\n原因：磁盘空间不足\n"},
    FullDiskCase{"Split", {"split", "--parts", "2", "a.txt", "."},
                 "分割失败：2个文本无法写入，首个为 ./a/a(1).txt\n原因：磁盘空间不足\n"}
), qytxt::testing::CaseName());
// clang-format on

} // namespace
