#include "core/folder_listing.h"

#include "core/encoding.h"
#include "core/path.h"
#include "gbk_text.h"
#include "system_conditions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qytxt::core {
namespace {

using testing::TempDir;
using testing::writeBytes;

Text gbk(const std::filesystem::path& path)
{
    return testing::gbkPath(path);
}

TEST(TextFilesInFolder, TextFilesOnlyInNaturalOrder)
{
    TempDir dir;
    for (const char* name : {"小说(10).txt", "小说(2).txt", "小说(1).TXT", "notes.md", ".hidden.txt", "txt"})
        writeBytes(dir.file(name), "x");
    std::filesystem::create_directory(dir.file("folder.txt"));
    writeBytes(dir.file("folder.txt") / "inner.txt", "x");
    const bool links = testing::makeSymlink(dir.file("小说(2).txt"), dir.file("link(3).txt")) &&
                       testing::makeSymlink(dir.file("missing"), dir.file("dangling.txt"));

    // A trailing separator changes nothing, not even the paths' spelling.
    for (const std::string& suffix : {std::string(), std::string(kPathSeparator)}) {
        SCOPED_TRACE("folder given as '" + suffix + "'");
        const auto found = textFilesInFolder(gbk(dir.path()) + suffix);
        ASSERT_TRUE(found.has_value());
        std::vector<Text> expected{gbk(dir.file("小说(1).TXT")), gbk(dir.file("小说(2).txt")),
                                   gbk(dir.file("小说(10).txt"))};
        if (links) // the link to a file is listed, the dangling one is not
            expected.insert(expected.begin(), gbk(dir.file("link(3).txt")));
        EXPECT_EQ(found->paths, expected);
        EXPECT_TRUE(found->unconvertibleNames.empty());
    }
}

TEST(TextFilesInFolder, NamesGbkCannotCarryAreToldNotDropped)
{
    TempDir dir;
    // Not UTF-8 (Linux) or a lone surrogate (Windows); and a character whose GB18030 code went to another.
    const testing::UnspelledName unspelled = testing::unspelledName();
    writeBytes(dir.path() / unspelled.name, "x");
    writeBytes(dir.file("\uE78D.txt"), "x");
    writeBytes(dir.file("1.txt"), "x");
    const auto found = textFilesInFolder(gbk(dir.path()));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->paths, std::vector<Text>{gbk(dir.file("1.txt"))});
    std::vector<std::string> names = found->unconvertibleNames;
    std::vector<std::string> expected{"\uE78D.txt"};
    // Wine keeps its names in UTF-8 on Linux's file system, which holds no lone surrogate.
    if (std::filesystem::exists(dir.path() / unspelled.name))
        expected.push_back(unspelled.shown);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(TextFilesInFolder, WhatIsNoReadableFolderGivesNothing)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), "x");
    EXPECT_FALSE(textFilesInFolder(gbk(dir.file("missing"))).has_value());
    EXPECT_FALSE(textFilesInFolder(gbk(dir.file("a.txt"))).has_value());
    EXPECT_FALSE(textFilesInFolder("").has_value());
    EXPECT_TRUE(isFolder(gbk(dir.path())));
    EXPECT_FALSE(isFolder(gbk(dir.file("a.txt"))));
    EXPECT_FALSE(isFolder(""));
}

} // namespace
} // namespace qytxt::core
