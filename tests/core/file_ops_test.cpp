#include "core/file_ops.h"

#include "core/encoding.h"
#include "gbk_text.h"
#include "system_conditions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qytxt::core {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using testing::gbkPath;

const std::string kBinary("A\0B\xFF\r\n", 6);

TEST(FileSize, SizesAndMissing)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), kBinary);
    EXPECT_EQ(fileSize(gbkPath(dir.file("a.txt"))), 6);
    EXPECT_EQ(fileSize(gbkPath(dir.file("missing.txt"))), -1);
    EXPECT_EQ(fileSize(""), -1);
    EXPECT_EQ(fileSize(gbkPath(dir.path())), 0);
}

TEST(FileSize, PathsConvertAtTheEdge)
{
    TempDir dir;
    writeBytes(dir.file("\xE4\xB8\x89\xE4\xBD\x93.txt"), "x");             // 三体.txt
    EXPECT_EQ(fileSize(gbkPath(dir.path()) + "/\xC8\xFD\xCC\xE5.txt"), 1); // the same in GBK
    EXPECT_EQ(fileSize(gbkPath(dir.path()) + "/a\xC8"), -1);               // no GBK path
}

TEST(FileSize, LowThirtyTwoBitsOfALargeFile)
{
    TempDir dir;
    {
        std::ofstream out(dir.file("sparse.bin"), std::ios::binary);
    }
    std::error_code error;
    std::filesystem::resize_file(dir.file("sparse.bin"), (std::uintmax_t{1} << 32) + 7, error);
    if (error)
        GTEST_SKIP() << "no sparse files here: " << error.message();
    EXPECT_EQ(fileSize(gbkPath(dir.file("sparse.bin"))), 7);
}

TEST(CreateFolder, OneLevelAndExisting)
{
    TempDir dir;
    const Text folder = gbkPath(dir.file("sub"));
    EXPECT_TRUE(createFolder(folder));
    writeBytes(dir.file("sub") / "keep.txt", "k");
    EXPECT_FALSE(createFolder(folder));
    EXPECT_EQ(readBytes(dir.file("sub") / "keep.txt"), "k");
    EXPECT_FALSE(createFolder(gbkPath(dir.file("a")) + "/b"));
    EXPECT_FALSE(createFolder(""));
}

TEST(FileIdentity, SameFileHoweverReached)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), "a");
    writeBytes(dir.file("b.txt"), "b");
    const auto a = fileIdentity(gbkPath(dir.file("a.txt")));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(fileIdentity(gbkPath(dir.path()) + "/./a.txt"), a);
    std::filesystem::create_hard_link(dir.file("a.txt"), dir.file("hard.txt"));
    EXPECT_EQ(fileIdentity(gbkPath(dir.file("hard.txt"))), a);
    if (testing::makeSymlink(dir.file("a.txt"), dir.file("link.txt"))) {
        EXPECT_EQ(fileIdentity(gbkPath(dir.file("link.txt"))), a);
    }
    EXPECT_NE(fileIdentity(gbkPath(dir.file("b.txt"))), a);
    EXPECT_FALSE(fileIdentity(gbkPath(dir.file("missing.txt"))).has_value());
}

TEST(OpenFile, WritesInSequenceFromTheStart)
{
    TempDir dir;
    writeBytes(dir.file("out.txt"), "0123456789");
    {
        OpenFile file = OpenFile::open(gbkPath(dir.file("out.txt")));
        ASSERT_TRUE(file.isOpen());
        EXPECT_TRUE(file.write("ab"));
        EXPECT_TRUE(file.write(""));
        EXPECT_TRUE(file.write(std::string_view("c\0d", 3)));
    }
    EXPECT_EQ(readBytes(dir.file("out.txt")), std::string("abc\0d56789", 10));
}

TEST(OpenFile, NeverCreatesAndClosedHandlesRefuse)
{
    TempDir dir;
    OpenFile missing = OpenFile::open(gbkPath(dir.file("missing.txt")));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.write("x"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.txt")));
    EXPECT_FALSE(OpenFile::open("").isOpen());
    EXPECT_FALSE(OpenFile::open(gbkPath(dir.path())).isOpen());
}

TEST(OpenFile, MoveHandsOverAndCloseIsIdempotent)
{
    TempDir dir;
    writeBytes(dir.file("out.txt"), "");
    OpenFile first = OpenFile::open(gbkPath(dir.file("out.txt")));
    OpenFile second = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.write("x"));
    second.close();
    second.close();
    EXPECT_FALSE(second.isOpen());
    EXPECT_FALSE(second.write("y"));
    EXPECT_EQ(readBytes(dir.file("out.txt")), "x");
}

TEST(OpenFile, CloseReportsErrors)
{
    TempDir dir;
    writeBytes(dir.file("out.txt"), "");
    OpenFile file = OpenFile::open(gbkPath(dir.file("out.txt")));
    ASSERT_TRUE(file.write("x"));
    if (!testing::closeWriterBehindItsBack(dir.path()))
        GTEST_SKIP() << "no way here to close a file behind its owner's back (Linux only)";
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.close());
}

// A file size limit stops the second write partway: the third must land where the second began.
TEST(OpenFile, FailedWriteKeepsThePosition)
{
    TempDir dir;
    writeBytes(dir.file("out.txt"), "");
    {
        OpenFile file = OpenFile::open(gbkPath(dir.file("out.txt")));
        ASSERT_TRUE(file.write("abc"));
        const testing::FileSizeLimit limit(10);
        if (!limit.held())
            GTEST_SKIP() << "no file size limit here (Linux only)";
        EXPECT_FALSE(file.write(std::string(20, 'x')));
        EXPECT_TRUE(file.write("de"));
    }
    EXPECT_EQ(readBytes(dir.file("out.txt")), "abcdexxxxx");
}

} // namespace
} // namespace qytxt::core
