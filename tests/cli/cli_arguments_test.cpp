#include "named_case.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qytxt::testing::CliResult;
using qytxt::testing::readBytes;
using qytxt::testing::runCli;
using qytxt::testing::StdoutTo;
using qytxt::testing::TempDir;
using qytxt::testing::writeBytes;

// A folder with a.txt ("abcd") to run the commands in; the arguments name files relative to it.
class CliArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override { writeBytes(m_dir.file("a.txt"), "abcd"); }

    CliResult run(const std::vector<std::string>& args, StdoutTo stdoutTo = StdoutTo::Caught) const
    {
        return runCli(args, m_dir.path(), stdoutTo);
    }

    TempDir m_dir;
};

struct ArgumentsCase : qytxt::testing::NamedCase {
    std::vector<std::string> args;
    std::string says = {}; // part of what a usage error says
};

class CliHelp : public CliArgumentsTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(CliHelp, PrintsTheUsageOnStdoutAndSucceeds)
{
    const CliResult result = run(GetParam().args);

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.starts_with("Usage:\n")) << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(fs::exists(m_dir.file("a"))) << "a request for help splits nothing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, CliHelp, ::testing::Values(
    ArgumentsCase{"Program", {"--help"}},
    ArgumentsCase{"ProgramShort", {"-h"}},
    ArgumentsCase{"Split", {"split", "--help"}},
    ArgumentsCase{"SplitAfterAnOption", {"split", "--parts", "2", "-h", "a.txt", "."}},
    ArgumentsCase{"Preview", {"preview", "-h"}},
    ArgumentsCase{"Merge", {"merge", "--help"}},
    ArgumentsCase{"MergeAfterAnOption", {"merge", "--output", "out.txt", "-h", "a.txt"}}
), qytxt::testing::CaseName());
// clang-format on

class CliUsageError : public CliArgumentsTest, public ::testing::WithParamInterface<ArgumentsCase> {};

// In one line, in Chinese, with the way to the usage instead of the usage itself.
TEST_P(CliUsageError, SaysWhatIsWrongAndExitsTwo)
{
    const CliResult result = run(GetParam().args);

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("qytxt-cli")) << result.err;
    EXPECT_TRUE(result.err.ends_with("（用法见 qytxt-cli --help）\n")) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(m_dir.file("a")));
    EXPECT_FALSE(fs::exists(m_dir.file("out.txt")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, CliUsageError, ::testing::Values(
    ArgumentsCase{"NoCommand", {}, "qytxt-cli: 缺少命令"},
    ArgumentsCase{"UnknownCommand", {"cut", "a.txt"}, "qytxt-cli: 未知命令：cut"},
    ArgumentsCase{"OptionAfterThePaths", {"split", "a.txt", ".", "--parts", "2"}},
    ArgumentsCase{"BothModes", {"split", "--parts", "2", "--size", "2", "a.txt", "."}},
    ArgumentsCase{"NoMode", {"preview", "a.txt"}, "qytxt-cli preview: 需要 --parts N、--size N 或 --chapters N 中的一个"},
    ArgumentsCase{"ModeGivenTwice", {"preview", "--parts", "2", "--parts", "3", "a.txt"}, "选项给了两次：--parts"},
    ArgumentsCase{"ValueMissing", {"preview", "--parts"}, "选项缺少值：--parts"},
    ArgumentsCase{"FlagWithAValue", {"split", "--at-lines=1", "--parts", "2", "a.txt", "."}, "选项不带值：--at-lines"},
    ArgumentsCase{"UnknownShortOption", {"preview", "-x", "--parts", "2", "a.txt"}, "未知选项：-x"},
    ArgumentsCase{"OptionsEndedBeforeTheMode", {"split", "--", "--parts", "2", "a.txt", "."}},
    ArgumentsCase{"MergeOutputAfterTheInputs", {"merge", "a.txt", "--output", "out.txt"}},
    // A number that is not a whole number in range would be read as some other number.
    ArgumentsCase{"PartsThatWrapAt32Bits", {"split", "--parts", "4294967298", "a.txt", "."},
                  "qytxt-cli split: --parts 须为 1 到 2147483647 之间的整数：4294967298"},
    ArgumentsCase{"SizeThatWrapsAt32Bits", {"preview", "--size", "4294967396", "a.txt"},
                  "--size 须为 1 到 2147483647 之间的整数：4294967396"},
    ArgumentsCase{"PartsJustPastTheLargest", {"split", "--parts=2147483648", "a.txt", "."}, "2147483648"},
    ArgumentsCase{"PartsWithLetters", {"split", "--parts", "6abc", "a.txt", "."}, "整数：6abc"},
    ArgumentsCase{"ZeroChapters", {"split", "--chapters", "0", "a.txt", "."}, "--chapters 须为"},
    ArgumentsCase{"NegativeSize", {"preview", "--size=-5", "a.txt"}, "--size 须为"},
    ArgumentsCase{"LeadingBlank", {"preview", "--parts", " 6", "a.txt"}, "--parts 须为"},
    ArgumentsCase{"EmptyNumber", {"preview", "--parts=", "a.txt"}, "--parts 须为"}
), qytxt::testing::CaseName());
// clang-format on

class CliNumbers : public CliArgumentsTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(CliNumbers, AreTakenAsTheWindowReadsThem)
{
    const CliResult result = run(GetParam().args);

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\n待分割详情: " + GetParam().says + "\n"), std::string::npos) << result.out;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(InRange, CliNumbers, ::testing::Values(
    ArgumentsCase{"Largest", {"preview", "--size", "2147483647", "a.txt"}, "将分割为1个包含2147483647字数的文本"},
    ArgumentsCase{"FullWidthWithLeadingZeros", {"preview", "--parts", "００２", "a.txt"}, "将分割为００２个包含2字数的文本"},
    // In range, but more parts than characters beyond the parts field's bound: the split refuses it.
    ArgumentsCase{"PlanTheSplitRefuses", {"preview", "--parts", "10001", "a.txt"}, "无法分割为10001个文本：文本只有4字"}
), qytxt::testing::CaseName());
// clang-format on

TEST_F(CliArgumentsTest, PathsThatLookLikeOptionsAreTakenAsPaths)
{
    writeBytes(m_dir.file("-h.txt"), "xyz");
    fs::create_directory(m_dir.file("--help"));

    const CliResult split = run({"split", "--parts=2", "a.txt", "--help"});
    EXPECT_EQ(split.exitCode, 0) << split.err;
    EXPECT_EQ(readBytes(m_dir.file("--help") / "a" / "a(2).txt"), "cd");

    const CliResult preview = run({"preview", "--size", "1", "--", "-h.txt"});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_TRUE(preview.out.starts_with("文本标题: -h.txt\n文本字数: 3\n")) << preview.out;
}

struct EncodingCase : qytxt::testing::NamedCase {
    std::vector<std::string> args;
    std::string shown; // how the error names the argument
};

class CliArgumentEncoding : public CliArgumentsTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(CliArgumentEncoding, NamesTheArgumentThatIsNotUtf8)
{
    if (!qytxt::testing::systemPasses(GetParam().args))
        GTEST_SKIP() << "no Windows argument holds these bytes";
    const CliResult result = run(GetParam().args);

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "无法识别的参数编码：" + GetParam().shown + "\n");
    EXPECT_FALSE(fs::exists(m_dir.file("out.txt")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, CliArgumentEncoding, ::testing::Values(
    EncodingCase{"SplitSource", {"split", "--parts", "6", "\xFF.txt", "."}, "\\xFF.txt"},
    EncodingCase{"SplitFolderAmongChinese", {"split", "--size", "6", "a.txt", "三\xB0\xA1体"}, "三\\xB0\\xA1体"},
    EncodingCase{"PreviewNumber", {"preview", "--parts=\xA3\xB6", "a.txt"}, "\\xA3\\xB6"},
    EncodingCase{"MergeInputs", {"merge", "--output", "out.txt", "a.txt", "\xFF\xFE"}, "\\xFF\\xFE"},
    EncodingCase{"MergeTruncatedOutput", {"merge", "--output", "\xC3", "a.txt"}, "\\xC3"},
    EncodingCase{"MergeSurrogate", {"merge", "--output", "\xED\xA0\x80.txt", "a.txt"}, "\\xED\\xA0\\x80.txt"},
    // A character GB18030 has no code for (its code went to another): never a "?" in a path.
    EncodingCase{"MergeCharacterWithoutCode", {"merge", "--output", "\uE78D.txt", "a.txt"}, "\uE78D.txt"}
), qytxt::testing::CaseName());
// clang-format on

struct OutputFailureCase : qytxt::testing::NamedCase {
    std::vector<std::string> args;
    StdoutTo stdoutTo;
};

class CliOutputFailure : public CliArgumentsTest, public ::testing::WithParamInterface<OutputFailureCase> {};

TEST_P(CliOutputFailure, IsReportedWithStatusOne)
{
    const CliResult result = run(GetParam().args, GetParam().stdoutTo);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.starts_with("qytxt-cli: write error")) << result.err;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Outputs, CliOutputFailure, ::testing::Values(
    OutputFailureCase{"HelpToAFullDevice", {"--help"}, StdoutTo::FullDevice},
    OutputFailureCase{"MergeHelpToAFullDevice", {"merge", "--help"}, StdoutTo::FullDevice},
    OutputFailureCase{"PreviewToAFullDevice", {"preview", "--parts", "2", "a.txt"}, StdoutTo::FullDevice},
    OutputFailureCase{"HelpToAClosedStream", {"split", "-h"}, StdoutTo::Closed},
    OutputFailureCase{"PreviewToAClosedStream", {"preview", "--size", "2", "a.txt"}, StdoutTo::Closed}
), qytxt::testing::CaseName());
// clang-format on

} // namespace
