#include "core/save_file.h"

#include "core/encoding.h"
#include "gbk_text.h"
#include "named_case.h"
#include "system_conditions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qytxt::core {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using qytxt::testing::utf8;
using testing::gbkPath;

std::vector<std::string> names(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.push_back(utf8(entry.path().filename()).starts_with(".qytxt-") ? "<hidden>"
                                                                             : utf8(entry.path().filename()));
    std::sort(found.begin(), found.end());
    return found;
}

// What the folder holds while a file is written: Linux writes it without a name, Windows under a
// hidden one beside its path.
std::vector<std::string> unnamedWhileWritten(std::vector<std::string> names)
{
    if (testing::kOnWindows)
        names.insert(names.begin(), "<hidden>");
    return names;
}

// A folder holding 旧.txt ("old content"), written through SaveFile at `name`.
struct Fixture {
    TempDir dir;
    Fixture() { writeBytes(dir.file("旧.txt"), "old content"); }
    FileResult<SaveFile> create(const std::string& name, SaveFile::Mode mode = SaveFile::Mode::Output) const
    {
        return SaveFile::create(name.starts_with("/") ? Text(name) : gbkPath(dir.file(name)), mode);
    }
};

// Nothing shows beside the path while the file is written: a kill then leaves nothing behind.
TEST(SaveFile, OldFileStaysUntilTheCommitPutsTheNewOneInPlace)
{
    for (const std::string name : {"旧.txt", "新.txt"}) {
        SCOPED_TRACE(name);
        Fixture f;
        FileResult<SaveFile> file = f.create(name);
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->writesInPlace());
        ASSERT_EQ(file->write("new, longer content"), FileError::None);
        EXPECT_EQ(names(f.dir.path()), unnamedWhileWritten({"旧.txt"}));
        EXPECT_EQ(readBytes(f.dir.file("旧.txt")), "old content");
        ASSERT_TRUE(file->truncate(3));
        ASSERT_EQ(file->write("!"), FileError::None);
        EXPECT_EQ(file->commit(), FileError::None);
        EXPECT_EQ(readBytes(f.dir.file(name)), "new!");
        const std::vector<std::string> after =
            name == "旧.txt" ? std::vector<std::string>{"旧.txt"} : std::vector<std::string>{"新.txt", "旧.txt"};
        EXPECT_EQ(names(f.dir.path()), after);
    }
}

TEST(SaveFile, DiscardedOrFailedFilesLeaveTheOldOneAsItWas)
{
    std::vector<std::pair<const char*, std::function<void(SaveFile&, const fs::path&)>>> endings = {
        {"discarded", [](SaveFile& file, const fs::path&) { file.discard(); }},
        {"dropped", [](SaveFile& file, const fs::path&) { SaveFile gone = std::move(file); }},
        // What a killed process leaves: the system closes its files, and nothing else runs.
        {"killed", [](SaveFile& file, const fs::path& folder) {
             ASSERT_TRUE(testing::closeHandle(file.file().native()));
             EXPECT_EQ(names(folder), std::vector<std::string>{"旧.txt"});
             EXPECT_NE(file.commit(), FileError::None);
         }}};
    if (testing::kOnWindows) {
        // Another program holds the old file open without letting it be replaced.
        endings.emplace_back("held open elsewhere", [](SaveFile& file, const fs::path& folder) {
            const testing::HeldOpenElsewhere held(folder / testing::u8("旧.txt"));
            ASSERT_TRUE(held.held());
            EXPECT_EQ(file.commit(), FileError::InUse);
        });
    } else {
        endings.emplace_back("sync fails", [](SaveFile& file, const fs::path& folder) {
            ASSERT_TRUE(testing::closeWriterBehindItsBack(folder));
            EXPECT_NE(file.commit(), FileError::None);
        });
    }
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Fixture f;
        FileResult<SaveFile> file = f.create("旧.txt");
        ASSERT_TRUE(file);
        ASSERT_EQ(file->write("partial"), FileError::None);
        end(*file, f.dir.path());
        EXPECT_EQ(readBytes(f.dir.file("旧.txt")), "old content");
        EXPECT_EQ(names(f.dir.path()), std::vector<std::string>{"旧.txt"});
    }
}

TEST(SaveFile, ReplacedFileKeepsItsPermissionsAndLinks)
{
    if (testing::kOnWindows)
        GTEST_SKIP() << "owners, permission bits and links are Linux's";
    Fixture f;
    fs::permissions(f.dir.file("旧.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(f.dir.file("旧.txt"), f.dir.file("link.txt"));
    FileResult<SaveFile> file = f.create("link.txt");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->write("new"), FileError::None);
    ASSERT_EQ(file->commit(), FileError::None);
    EXPECT_TRUE(fs::is_symlink(f.dir.file("link.txt")));
    EXPECT_EQ(readBytes(f.dir.file("旧.txt")), "new");
    EXPECT_EQ(fs::status(f.dir.file("旧.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Files put in place together, a few flushed one by one and many with one flush: each is
// committed or fails on its own.
TEST(SaveFile, CommitAllPutsEachFileInPlaceOrSaysWhyNot)
{
    for (const int extra : {0, 37}) {
        SCOPED_TRACE(extra);
        Fixture f;
        fs::create_directory(f.dir.file("sub"));
        std::vector<std::string> paths{"旧.txt", "sub/gone.txt", "新.txt"};
        for (int i = 0; i < extra; ++i)
            paths.push_back("多" + std::to_string(i) + ".txt");
        std::vector<SaveFile> files;
        for (const std::string& name : paths) {
            FileResult<SaveFile> file = f.create(name, SaveFile::Mode::OwnName);
            ASSERT_TRUE(file);
            ASSERT_EQ(file->write(name), FileError::None);
            files.push_back(std::move(*file));
        }
        // Linux: the folder is empty, as the file being written there has no name yet. Windows:
        // another program holds the file at that name open.
        std::optional<testing::HeldOpenElsewhere> held;
        if (testing::kOnWindows) {
            writeBytes(f.dir.file("sub/gone.txt"), "held");
            held.emplace(f.dir.file("sub/gone.txt"));
        } else {
            fs::remove(f.dir.file("sub"));
        }
        const FileError blocked = testing::kOnWindows ? FileError::InUse : FileError::MissingFolder;

        std::vector<FileError> expected(paths.size(), FileError::None);
        expected[1] = blocked;
        EXPECT_EQ(SaveFile::commitAll(files), expected);
        for (const std::string& name : paths) {
            if (name != "sub/gone.txt") {
                EXPECT_EQ(readBytes(f.dir.file(name)), name);
            }
        }
        EXPECT_EQ(names(f.dir.path()).size(), paths.size() - 1 + (testing::kOnWindows ? 1 : 0));
    }
}

TEST(SaveFile, LaterCommitWinsWhole)
{
    Fixture f;
    FileResult<SaveFile> first = f.create("旧.txt");
    FileResult<SaveFile> second = f.create("旧.txt");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->write("first, the longer one"), FileError::None);
    ASSERT_EQ(second->write("second"), FileError::None);
    EXPECT_EQ(first->commit(), FileError::None);
    EXPECT_EQ(second->commit(), FileError::None);
    EXPECT_EQ(readBytes(f.dir.file("旧.txt")), "second");
}

// The old bytes stay until the writer empties the file.
TEST(SaveFile, FolderThatTakesNoNewFileIsWrittenInPlace)
{
    Fixture f;
    fs::create_directory(f.dir.file("locked"));
    writeBytes(f.dir.file("locked") / "out.txt", "old content");
    const testing::WriteProtection locked(f.dir.file("locked"));
    if (!locked.held())
        GTEST_SKIP() << "cannot write-protect a folder here";
    EXPECT_EQ(f.create("locked/out.txt", SaveFile::Mode::OwnName).error(), FileError::NoPermission);
    FileResult<SaveFile> file = f.create("locked/out.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->writesInPlace());
    file->discard();
    EXPECT_EQ(readBytes(f.dir.file("locked") / "out.txt"), "old content");

    file = f.create("locked/out.txt");
    ASSERT_TRUE(file && file->emptyInPlace());
    ASSERT_EQ(file->write("new"), FileError::None);
    EXPECT_EQ(file->commit(), FileError::None);
    EXPECT_EQ(readBytes(f.dir.file("locked") / "out.txt"), "new");
}

struct CreateCase : qytxt::testing::NamedCase {
    std::string path;
    FileError error; // None: created
    bool inPlace;
    bool linuxOnly = false; // a device or a pipe that only Linux has
};

class SaveFileCreate : public ::testing::TestWithParam<CreateCase> {};

TEST_P(SaveFileCreate, WhereAndHowTheFileIsWritten)
{
    Fixture f;
    fs::create_directory(f.dir.file("folder"));
    const testing::UnwrittenFifo fifo(f.dir.file("fifo"));
    const CreateCase& c = GetParam();
    if (c.linuxOnly && testing::kOnWindows)
        GTEST_SKIP() << "Windows has no " << c.path;

    FileResult<SaveFile> file = f.create(c.path);

    EXPECT_FALSE(fifo.rescued()) << "waited on the pipe";
    ASSERT_EQ(file.error(), c.error);
    if (file) {
        EXPECT_EQ(file->writesInPlace(), c.inPlace);
        EXPECT_EQ(file->commit(), FileError::None);
    }
    // Nothing was created beside the path, and no device or folder was replaced.
    if (!testing::kOnWindows) {
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_TRUE(fs::is_fifo(f.dir.file("fifo")));
    }
    EXPECT_TRUE(fs::is_directory(f.dir.file("folder")));
    EXPECT_EQ(readBytes(f.dir.file("旧.txt")), "old content");
    for (const std::string& name : names(f.dir.path()))
        EXPECT_FALSE(name.starts_with(".")) << name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, SaveFileCreate, ::testing::Values(
    CreateCase{"NewFile", "新.txt", FileError::None, false},
    CreateCase{"Device", "/dev/null", FileError::None, true, true},
    CreateCase{"PipeWithoutReader", "fifo", FileError::Other, false, true},
    CreateCase{"Folder", "folder", FileError::FolderInTheWay, false},
    CreateCase{"MissingFolder", "missing/out.txt", FileError::MissingFolder, false},
    CreateCase{"NameTooLong", std::string(256, 'n'), FileError::NameTooLong, false},
    CreateCase{"EmptyName", "", FileError::FolderInTheWay, false}
), qytxt::testing::CaseName());

// Windows takes these names for its devices wherever they stand, with any extension: an output there
// would never become a file, so it is refused rather than reported merged.
// A name ending in a dot or a blank would be created without them, and a character Windows keeps
// for itself is no name at all.
INSTANTIATE_TEST_SUITE_P(WindowsNames, SaveFileCreate, ::testing::ValuesIn(testing::kOnWindows
    ? std::vector<CreateCase>{CreateCase{"Null", "NUL", FileError::DeviceName, false},
                              CreateCase{"NullWithExtension", "nul.txt", FileError::DeviceName, false},
                              CreateCase{"AuxWithExtension", "aux.txt", FileError::DeviceName, false},
                              CreateCase{"Console", "CON.txt", FileError::DeviceName, false},
                              CreateCase{"TrailingDot", "新.", FileError::BadName, false},
                              CreateCase{"TrailingBlank", "新.txt ", FileError::BadName, false},
                              CreateCase{"QuestionMark", "新?.txt", FileError::BadName, false}}
    : std::vector<CreateCase>{}), qytxt::testing::CaseName());
// clang-format on

TEST(SaveFile, WriteProtectedFileIsNotReplaced)
{
    Fixture f;
    const testing::WriteProtection locked(f.dir.file("旧.txt"));
    if (!locked.held())
        GTEST_SKIP() << "cannot write-protect a file here";
    EXPECT_EQ(f.create("旧.txt").error(), FileError::NoPermission);
    EXPECT_EQ(names(f.dir.path()), std::vector<std::string>{"旧.txt"});
}

} // namespace
} // namespace qytxt::core
