#include "core/path.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qytxt::core {
namespace {

// The rows write "/" for the platform's separator.
Text withSeparators(std::string_view path)
{
    return withPlatformSeparators(path);
}

struct FolderCase : qytxt::testing::NamedCase {
    std::string_view path;
    std::string_view folder;
};

class FolderOfPathTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPathTest, PartBeforeTheLastSeparator)
{
    EXPECT_EQ(folderOfPath(withSeparators(GetParam().path)), withSeparators(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(Path, FolderOfPathTest,
                         ::testing::Values(FolderCase{"InAFolder", "/home/a/b.txt", "/home/a"},
                                           FolderCase{"NoSeparator", "b.txt", ""},
                                           FolderCase{"OnlyALeadingSeparator", "/b.txt", ""},
                                           // 賊 (D9 5C) ends the folder name: its second byte is no separator.
                                           FolderCase{"FolderEndsInBackslashTrail", "/x/\xD9\\/b.txt", "/x/\xD9\\"},
                                           FolderCase{"Empty", "", ""}),
                         qytxt::testing::CaseName());

TEST(JoinPath, UsesThePlatformSeparator)
{
    EXPECT_EQ(joinPath("a", "b"), Text("a") + Text(kPathSeparator) + "b");
}

// The system's own spelling of a name written here in UTF-8.
NativeText native(std::u8string_view name)
{
    return std::filesystem::path(name).native();
}

TEST(NativePath, ConvertsAtTheEdge)
{
    EXPECT_EQ(toNativePath("tmp/\xC8\xFD\xCC\xE5"), native(u8"tmp/三体"));
    EXPECT_EQ(fromNativePath(native(u8"tmp/三体")), Text("tmp/\xC8\xFD\xCC\xE5"));
    // Beyond GBK, in four bytes: the name comes back as it was.
    EXPECT_EQ(toNativePath("\x94\x39\xFC\x36.txt"), native(u8"😀.txt"));
    EXPECT_EQ(fromNativePath(native(u8"😀.txt")), Text("\x94\x39\xFC\x36.txt"));
    EXPECT_FALSE(toNativePath("a\xC8").has_value()); // a lone lead byte
}

TEST(NativePath, NamesTheSystemCannotCarryGiveNothing)
{
    // Bytes that are no UTF-8 on Linux, a lone surrogate on Windows.
    NativeText broken = native(u8"tmp/");
    broken += sizeof(NativeText::value_type) == 1 ? static_cast<NativeText::value_type>(0xFF)
                                                  : static_cast<NativeText::value_type>(0xD800);
    EXPECT_FALSE(fromNativePath(broken).has_value());
    // A private-use character whose code GB18030 gave to another.
    EXPECT_FALSE(fromNativePath(native(u8"\uE78D.txt")).has_value());
}

} // namespace
} // namespace qytxt::core
