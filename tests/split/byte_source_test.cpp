#include "split/byte_source.h"

#include "gbk_text.h"
#include "split/counting_pass.h"
#include "split/cut_finder.h"
#include "split_test_support.h"
#include "system_conditions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace qytxt::split {
namespace {

namespace fs = std::filesystem;
using qytxt::testing::readBytes;
using qytxt::testing::TempDir;
using qytxt::testing::writeBytes;
using testing::gbkPath;

TEST(FileSource, OpensOnlyReadableRegularFiles)
{
    TempDir dir;
    writeBytes(dir.file("empty.txt"), "");
    EXPECT_FALSE(FileSource::open(""));
    EXPECT_FALSE(FileSource::open(gbkPath(dir.file("missing.txt"))));
    EXPECT_FALSE(FileSource::open(gbkPath(dir.path())));
    // Neither waits: a pipe nobody writes to, a device that never ends.
    const qytxt::testing::UnwrittenFifo fifo(dir.file("fifo.txt"));
    EXPECT_FALSE(FileSource::open(gbkPath(fifo.path())));
    EXPECT_FALSE(fifo.rescued());
    EXPECT_FALSE(FileSource::open("/dev/zero"));
    const std::optional<FileSource> empty = FileSource::open(gbkPath(dir.file("empty.txt")));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0);
}

TEST(FileSource, ReadsAreClippedAtTheEnd)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), std::string("ab\0cd", 5));
    FileSource source = FileSource::open(gbkPath(dir.file("a.txt"))).value();
    EXPECT_EQ(source.read(1, 3), std::string("b\0c", 3));
    EXPECT_EQ(source.read(3, 100), "cd");
    EXPECT_EQ(source.read(5, 1), "");
    EXPECT_EQ(source.read(6, 1), std::nullopt);
}

// The long pieces of a pass are read through windows of the file mapped a few MiB at a time: a piece
// reads as the file holds it wherever it falls against the windows' and the pages' edges, and
// after one further on.
TEST(FileSource, LongPiecesReadAsTheFileHoldsThem)
{
    TempDir dir;
    std::mt19937 random(3);
    const std::string bytes = testing::randomBytes(random, (17 << 20) + 5);
    writeBytes(dir.file("a.txt"), bytes);
    const FileSource source = FileSource::open(gbkPath(dir.file("a.txt"))).value();
    constexpr std::int64_t kMiB = 1 << 20;
    const auto size = static_cast<std::int64_t>(bytes.size());
    ReadBuffer buffer;
    for (const std::int64_t offset :
         {kMiB, std::int64_t{0}, std::int64_t{4095}, 8 * kMiB - 1000, 8 * kMiB, 16 * kMiB + 3, size - 100000})
        for (const std::int64_t length : {kPassReadSize, kPassReadSize / 2, 3 * kMiB})
            EXPECT_EQ(
                source.read(offset, length, buffer),
                std::string_view(bytes).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)))
                << offset << " + " << length;
    EXPECT_TRUE(buffer.whole());
}

// A source cut short while a pass reads it fails the pass, read by one reader or two; it never ends
// the process, as a read of a mapped page past the file's new end would.
TEST(FileSource, PassOverASourceCutShortFails)
{
    if (!core::MappedWindow::supported())
        GTEST_SKIP() << "this system maps no file";
    TempDir dir;
    const fs::path path = dir.file("a.txt");
    for (const bool twoReaders : {false, true}) {
        writeBytes(path, qytxt::testing::novelBytes(24 << 20));
        const FileSource source = FileSource::open(gbkPath(path)).value();
        std::atomic<int> asked{0};
        PassOptions options;
        options.secondReaderFrom = twoReaders ? source.size() / 2 : source.size();
        options.stopRequested = [&] {
            if (++asked == 10)
                fs::resize_file(path, 4 << 20);
            return false;
        };
        EXPECT_FALSE(countPass(source, std::nullopt, options)) << (twoReaders ? "two readers" : "one reader");
    }
}

// A file cut short inside a page that is still there leaves no page to fault on: the mapping reads
// the bytes past the new end of that page as zeros. The pass fails all the same, as reads would.
TEST(FileSource, PassOverASourceCutInsideAPageFails)
{
    if (!core::MappedWindow::supported())
        GTEST_SKIP() << "this system maps no file";
    constexpr std::int64_t kMiB = 1 << 20;
    struct Case {
        const char* name;
        std::int64_t size;
        std::int64_t cutTo;
    };
    const Case cases[] = {
        {"the last byte of a file ending on a page's edge", 4 * kMiB, 4 * kMiB - 1},
        {"inside the last page of a file ending inside one", 4 * kMiB - 1000, 4 * kMiB - 1500},
        {"one window on, inside the last page", 5 * kMiB - 200, 5 * kMiB - 300},
    };
    TempDir dir;
    const fs::path path = dir.file("a.txt");
    for (const Case& c : cases) {
        writeBytes(path, std::string(static_cast<std::size_t>(c.size), 'x'));
        const FileSource source = FileSource::open(gbkPath(path)).value();
        fs::resize_file(path, static_cast<std::uintmax_t>(c.cutTo));
        PassOptions options;
        options.sideBySide = false;
        EXPECT_FALSE(countPass(source, std::nullopt, options)) << c.name;
    }
}

// The same where the first reader stops: the second reader has read the rest already and meets no
// fault, and the first reads the bytes it stops at, past the new end, from a page that is still there.
TEST(FileSource, PassOverASourceCutJustBeforeTheTakeoverFails)
{
    if (!core::MappedWindow::supported())
        GTEST_SKIP() << "this system maps no file";
    TempDir dir;
    const fs::path path = dir.file("a.txt");
    // Every byte is ASCII, so the second reader takes over two bytes after where it is told to look,
    // far enough into a piece that the first reader's last piece is mapped, and in the same page as
    // the new end.
    constexpr std::int64_t kSize = 1 << 20;
    constexpr std::int64_t kFrom = kPassReadSize + 200 * 1024 + 100;
    constexpr std::int64_t kCutTo = kFrom - 40;
    writeBytes(path, std::string(kSize, 'x'));
    const FileSource source = FileSource::open(gbkPath(path)).value();
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> secondAsked{0};
    int firstAsked = 0;
    PassOptions options;
    options.secondReaderFrom = kFrom;
    options.stopRequested = [&] {
        if (std::this_thread::get_id() != caller) {
            ++secondAsked;
            return false;
        }
        // The first reader's first piece: once the second reader is at its last piece, and a while
        // after, the file is cut.
        if (++firstAsked == 2) {
            const int secondPieces = static_cast<int>((kSize - kFrom + kPassReadSize - 1) / kPassReadSize);
            while (secondAsked < secondPieces)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            fs::resize_file(path, kCutTo);
        }
        return false;
    };
    EXPECT_FALSE(countPass(source, std::nullopt, options));
}

TEST(FileSource, CopiesRangesIntoNewOrEmptiedFiles)
{
    TempDir dir;
    std::mt19937 random(1);
    const std::string bytes = testing::randomBytes(random, 3 << 20); // past the copy buffer's size
    writeBytes(dir.file("a.txt"), bytes);
    writeBytes(dir.file("old.txt"), std::string(5 << 20, 'x'));
    FileSource source = FileSource::open(gbkPath(dir.file("a.txt"))).value();

    const struct {
        const char* name;
        std::int64_t begin;
        std::int64_t end;
    } ranges[] = {{"whole.txt", 0, static_cast<std::int64_t>(bytes.size())},
                  {"middle.txt", 12345, 2'500'000},
                  {"nothing.txt", 77, 77},
                  {"old.txt", 1, 3}};
    core::FileCopier copier;
    for (const auto& range : ranges) {
        EXPECT_EQ(source.copyTo(copier, gbkPath(dir.file(range.name)), range.begin, range.end).status,
                  FileSource::Copy::Copied)
            << range.name;
        EXPECT_EQ(readBytes(dir.file(range.name)), bytes.substr(static_cast<std::size_t>(range.begin),
                                                                static_cast<std::size_t>(range.end - range.begin)))
            << range.name;
    }
}

TEST(FileSource, CopyFailuresAreReportedWithTheirReason)
{
    using Outcome = FileSource::CopyOutcome;
    constexpr FileSource::Copy kFailed = FileSource::Copy::Failed;
    TempDir dir;
    writeBytes(dir.file("a.txt"), "abcdefgh");
    FileSource source = FileSource::open(gbkPath(dir.file("a.txt"))).value();
    core::FileCopier copier;
    fs::create_directory(dir.file("folder"));
    EXPECT_EQ(source.copyTo(copier, gbkPath(dir.file("folder")), 0, 4),
              (Outcome{kFailed, core::FileError::FolderInTheWay}));
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
    EXPECT_EQ(source.copyTo(copier, gbkPath(dir.file("none") / "a.txt"), 0, 4),
              (Outcome{kFailed, core::FileError::MissingFolder}));
    // A pipe at a part's name is replaced like anything else there, without waiting for a reader.
    const qytxt::testing::UnwrittenFifo fifo(dir.file("fifo.txt"));
    if (fifo.available()) {
        EXPECT_EQ(source.copyTo(copier, gbkPath(fifo.path()), 0, 4), Outcome{});
        EXPECT_FALSE(fifo.rescued()) << "waited for a reader";
        EXPECT_EQ(readBytes(fifo.path()), "abcd");
    }
    // A name Windows keeps for a device would swallow the part.
    if (qytxt::testing::kOnWindows) {
        EXPECT_EQ(source.copyTo(copier, gbkPath(dir.file("nul.txt")), 0, 4),
                  (Outcome{kFailed, core::FileError::DeviceName}));
    }

    // Another program cuts the source short after it was opened: the part cannot be complete, and
    // is not left behind as if it were. (Windows lets no other program write a source that is open.)
    std::error_code refused;
    fs::resize_file(dir.file("a.txt"), 3, refused);
    if (!refused) {
        EXPECT_EQ(source.copyTo(copier, gbkPath(dir.file("part.txt")), 0, 8).status, kFailed);
        EXPECT_FALSE(fs::exists(dir.file("part.txt")));
    }
    EXPECT_EQ(refused.operator bool(), qytxt::testing::kOnWindows);
}

// Nothing but whole parts ever has a part's name: a stopped copy leaves the older part there.
TEST(FileSource, StopBetweenPiecesLeavesTheOlderPart)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), std::string(20 << 20, 'a')); // three pieces or more
    writeBytes(dir.file("part.txt"), "an older part");
    FileSource source = FileSource::open(gbkPath(dir.file("a.txt"))).value();
    core::FileCopier copier;
    for (int stopAt : {1, 2, 3}) {
        int asked = 0;
        EXPECT_EQ(
            source.copyTo(copier, gbkPath(dir.file("part.txt")), 0, source.size(), [&] { return ++asked == stopAt; })
                .status,
            FileSource::Copy::Stopped);
        EXPECT_EQ(asked, stopAt);
        EXPECT_EQ(readBytes(dir.file("part.txt")), "an older part") << stopAt;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    }
    // Linux's kernel copies the rest in few pieces; Windows copies through the buffer.
    int asked = 0;
    EXPECT_EQ(source
                  .copyTo(copier, gbkPath(dir.file("part.txt")), 0, source.size(),
                          [&] { return ++asked > 3 && !qytxt::testing::kOnWindows; })
                  .status,
              FileSource::Copy::Copied);
    EXPECT_EQ(fs::file_size(dir.file("part.txt")), 20u << 20);
}

TEST(CutFinder, ScanFailsWhenTheSourceShrank)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), std::string(5000, 'a'));
    FileSource source = FileSource::open(gbkPath(dir.file("a.txt"))).value();
    std::error_code refused;
    fs::resize_file(dir.file("a.txt"), 100, refused);
    if (refused)
        GTEST_SKIP() << "Windows lets no other program write a source that is open";
    EXPECT_FALSE(CutFinder::scan(source));
}

} // namespace
} // namespace qytxt::split
