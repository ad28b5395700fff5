#include "core/unique_handle.h"

#include "core/file.h"
#include "gbk_text.h"
#include "named_case.h"
#include "system_conditions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qytxt::core {
namespace {

// Handles are plain numbers, 0 is none; every close is written down.
std::vector<int> g_closed;

struct RecordingTraits {
    using Handle = int;
    static constexpr int invalid() noexcept { return 0; }
    static bool close(int handle) noexcept
    {
        g_closed.push_back(handle);
        return handle % 2 == 0; // odd handles fail to close
    }
};
using Owner = UniqueHandle<RecordingTraits>;

struct OwnerCase : qytxt::testing::NamedCase {
    std::function<void(Owner& a, Owner& b)> act; // on a holding 1 and b holding 2
    std::vector<int> closedByTheAct;
    int aHolds;
    int bHolds;
};

class UniqueHandleTest : public ::testing::TestWithParam<OwnerCase> {};

// Each handle is closed exactly once: by the act, or when its last owner goes.
TEST_P(UniqueHandleTest, ClosesEveryHandleOnce)
{
    g_closed.clear();
    {
        Owner a(1);
        Owner b(2);
        GetParam().act(a, b);
        EXPECT_EQ(g_closed, GetParam().closedByTheAct);
        EXPECT_EQ(a.get(), GetParam().aHolds);
        EXPECT_EQ(b.get(), GetParam().bHolds);
        EXPECT_EQ(static_cast<bool>(a), GetParam().aHolds != 0);
    }
    std::vector<int> expected = GetParam().closedByTheAct;
    for (const int left : {GetParam().bHolds, GetParam().aHolds}) // destroyed in reverse order
        if (left != 0)
            expected.push_back(left);
    EXPECT_EQ(g_closed, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Moves, UniqueHandleTest, ::testing::Values(
    OwnerCase{"MoveAssignmentClosesTheOldHandle", [](Owner& a, Owner& b) { a = std::move(b); }, {1}, 2, 0},
    OwnerCase{"MoveConstructionHandsOn", [](Owner& a, Owner&) { const Owner c(std::move(a)); }, {1}, 0, 2},
    OwnerCase{"MoveIntoAnEmptyOwnerClosesNothing",
              [](Owner& a, Owner& b) { Owner empty; empty = std::move(a); b = std::move(empty); }, {2}, 0, 1},
    OwnerCase{"SelfMoveKeepsTheHandle", [](Owner& a, Owner&) { Owner& same = a; a = std::move(same); }, {}, 1, 2},
    OwnerCase{"ResetClosesTheOldHandle", [](Owner& a, Owner&) { a.reset(3); }, {1}, 3, 2},
    OwnerCase{"ReleaseClosesNothing", [](Owner& a, Owner&) { EXPECT_EQ(a.release(), 1); }, {}, 0, 2},
    OwnerCase{"CloseGivesTheOutcome",
              [](Owner& a, Owner& b) { EXPECT_FALSE(a.close()); EXPECT_TRUE(b.close()); EXPECT_FALSE(b.close()); },
              {1, 2}, 0, 0}
), qytxt::testing::CaseName());
// clang-format on

// The owner of the system's own file handles: a descriptor on Linux, a HANDLE on Windows.
TEST(FileOwnerTest, MoveAssignmentClosesTheOldFile)
{
    const testing::TempDir dir;
    testing::writeBytes(dir.file("a.txt"), "a");
    File target = File::openForReading(testing::gbkPath(dir.file("a.txt")));
    File source = File::openForReading(testing::gbkPath(dir.file("a.txt")));
    ASSERT_TRUE(target.isOpen() && source.isOpen());
    const std::intptr_t old = target.native();
    const std::intptr_t moved = source.native();

    target = std::move(source);

    EXPECT_FALSE(testing::handleIsOpen(old));
    EXPECT_EQ(target.native(), moved);
    EXPECT_TRUE(testing::handleIsOpen(moved));
    EXPECT_FALSE(source.isOpen());
    EXPECT_TRUE(target.close());
    EXPECT_FALSE(testing::handleIsOpen(moved));
}

} // namespace
} // namespace qytxt::core
