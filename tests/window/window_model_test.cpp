// Ways into the window besides the pickers (files dropped, files given at start), and the order in
// which the rules write what the window shows.
#include "named_case.h"
#include "test_window.h"

namespace qytxt::window::testing {
namespace {

using qytxt::testing::CaseName;
using qytxt::testing::NamedCase;
using qytxt::testing::writeBytes;

class IncomingPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name :
             {"小说(1).txt", "小说(2).txt", "小说(10).txt", "卷/2.txt", "卷/10.txt", "卷/notes.md"}) {
            std::filesystem::create_directories(window.dir.file(name).parent_path());
            writeBytes(window.dir.file(name), "x");
        }
        window.openAndStart();
    }
    std::vector<core::Text> paths(const std::vector<std::string>& names) const
    {
        std::vector<core::Text> all;
        for (const std::string& name : names)
            all.push_back(name.empty() ? core::Text() : window.path(name));
        return all;
    }

    TestWindow window;
};

struct DropCase : NamedCase {
    DropTarget target;
    int row;
    std::vector<std::string> dropped; // "" is a name the system's texts cannot carry
    bool taken;
    std::vector<std::string> list; // after a, b, c with c current
    int current;
};

class DropTest : public IncomingPathsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, LandsWhereDropped)
{
    const DropCase& c = GetParam();
    window.model->insertMergeEntries(-1, paths({"a", "b", "c"}));
    EXPECT_EQ(window.model->takesDrop(c.target, paths(c.dropped)), c.taken);
    window.model->dropped(c.target, c.row, paths(c.dropped));
    EXPECT_EQ(window.view.listEntries, paths(c.list));
    EXPECT_EQ(window.view.listCurrent, c.current);
    const bool newSource = c.taken && c.target == DropTarget::SplitPanel;
    EXPECT_EQ(window.text(Control::SplitSourceField), newSource ? paths(c.dropped).front() : core::Text());
    EXPECT_EQ(window.text(Control::SplitFolderField), newSource ? gbkPath(window.dir.path()) : core::Text());
}

const std::vector<std::string> kAbc = {"a", "b", "c"};

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(DropCase{{"FilesBeforeTheEntryUnderThePointer"},
                               DropTarget::MergeList,
                               1,
                               {"小说(10).txt", "小说(2).txt"},
                               true,
                               {"a", "小说(2).txt", "小说(10).txt", "b", "c"},
                               2},
                      DropCase{{"BelowTheEntriesAppends"},
                               DropTarget::MergeList,
                               -1,
                               {"小说(1).txt"},
                               true,
                               {"a", "b", "c", "小说(1).txt"},
                               3},
                      DropCase{{"FolderAddsItsTextFiles"},
                               DropTarget::MergeList,
                               0,
                               {"卷"},
                               true,
                               {"卷/2.txt", "卷/10.txt", "a", "b", "c"},
                               1},
                      DropCase{{"UncarriableNameLeftOutOfTheList"},
                               DropTarget::MergeList,
                               3,
                               {"", "小说(1).txt"},
                               true,
                               {"a", "b", "c", "小说(1).txt"},
                               3},
                      DropCase{{"OneFileOnTheSplitPanel"}, DropTarget::SplitPanel, -1, {"小说(1).txt"}, true, kAbc, 2},
                      DropCase{{"SeveralFilesRefusedOnTheSplitPanel"},
                               DropTarget::SplitPanel,
                               -1,
                               {"小说(1).txt", "小说(2).txt"},
                               false,
                               kAbc,
                               2},
                      DropCase{{"FolderRefusedOnTheSplitPanel"}, DropTarget::SplitPanel, -1, {"卷"}, false, kAbc, 2},
                      DropCase{
                          {"UncarriableNameRefusedOnTheSplitPanel"}, DropTarget::SplitPanel, -1, {""}, false, kAbc, 2}),
    CaseName());

struct StartCase : NamedCase {
    std::vector<std::string> given;
    std::vector<std::string> list;
    std::string source;
};

class StartPathsTest : public IncomingPathsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartPathsTest, OneFileIsTheSourceElseTheMergeList)
{
    const StartCase& c = GetParam();
    window.model->openStartPaths(paths(c.given));
    EXPECT_EQ(window.view.listEntries, paths(c.list));
    EXPECT_EQ(window.text(Control::SplitSourceField), c.source.empty() ? core::Text() : window.path(c.source));
    EXPECT_EQ(window.text(Control::SplitFolderField), c.source.empty() ? core::Text() : gbkPath(window.dir.path()));
}

INSTANTIATE_TEST_SUITE_P(StartPaths, StartPathsTest,
                         ::testing::Values(StartCase{{"None"}, {}, {}, ""},
                                           StartCase{{"OneFile"}, {"小说(2).txt"}, {}, "小说(2).txt"},
                                           StartCase{{"SeveralFilesInNaturalOrder"},
                                                     {"小说(10).txt", "小说(1).txt", "小说(2).txt"},
                                                     {"小说(1).txt", "小说(2).txt", "小说(10).txt"},
                                                     ""},
                                           StartCase{{"AFolder"}, {"卷"}, {"卷/2.txt", "卷/10.txt"}, ""}),
                         CaseName());

// The folder is taken from the source field as it stands once written, and the preview follows.
TEST_F(IncomingPathsTest, SourcePickerWritesTheSourceThenItsFolder)
{
    window.view.answers.push_back({window.path("小说(1).txt")});
    window.view.writes.clear();
    window.model->clicked(Control::SourcePicker);
    std::vector<Control> written;
    for (const auto& [control, text] : window.view.writes)
        written.push_back(control);
    EXPECT_EQ(written,
              (std::vector<Control>{Control::SplitSourceField, Control::InfoPanel, Control::SplitFolderField}));
    EXPECT_EQ(window.text(Control::SplitFolderField), gbkPath(window.dir.path()));
}

} // namespace
} // namespace qytxt::window::testing
