// A split and a merge started by their buttons in the Windows window, their progress reaching it
// from the workers through posted messages, and the window closed in the middle of each.
#include "test_win32_window.h"

#include <algorithm>
#include <filesystem>

namespace qytxt::win32::testing {
namespace {

using qytxt::testing::novelBytes;
using qytxt::testing::readBytes;
using qytxt::testing::writeBytes;

// True while another opener still holds the file: nothing else may open it for itself alone.
bool heldOpen(const std::filesystem::path& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

class Win32JobsTest : public ::testing::Test {
protected:
    void SetUp() override { m_window.openAndStart(); }

    void prepareSplit(const std::string& novel, const char* parts)
    {
        writeBytes(m_window.dir.file("novel.txt"), novel);
        m_window.type(Control::SplitSourceField, m_window.path("novel.txt"));
        m_window.type(Control::SplitFolderField, qytxt::testing::gbkPath(m_window.dir.path()));
        m_window.type(Control::PartsField, gbk(parts));
    }
    std::filesystem::path partPath(int i) const
    {
        return m_window.dir.file("novel/novel(" + std::to_string(i) + ").txt");
    }
    int partFileCount() const
    {
        std::error_code error;
        auto files = std::filesystem::directory_iterator(m_window.dir.file("novel"), error);
        return static_cast<int>(std::distance(begin(files), end(files)));
    }
    void addInputs(const std::vector<core::Text>& paths) { m_window.window->model().insertMergeEntries(-1, paths); }
    bool enabled(Control control) const { return IsWindowEnabled(m_window.control(control)) != FALSE; }
    bool showsProgress(Control button) const { return m_window.wideText(button).find(L'/') != std::wstring::npos; }

    TestWin32Window m_window;
};

TEST_F(Win32JobsTest, SplitThroughItsButton)
{
    prepareSplit("abcdefghijklmnopqrstuvwxyz0123", "3");
    EXPECT_NE(m_window.text(Control::InfoPanel).find(gbk("将分割为3个包含10字数的文本")), std::string::npos);
    m_window.click(Control::SplitButton);
    ASSERT_TRUE(m_window.serveUntil([&] { return !m_window.boxes->shown.empty(); }));
    EXPECT_EQ(m_window.boxes->shown[0].text, L"分割完成");
    EXPECT_EQ(m_window.boxes->shown[0].title, L"提示");
    EXPECT_EQ(m_window.wideText(Control::SplitButton), L"正在分割\r\n3/3");
    // The job waits on its box, which leaves the window usable.
    EXPECT_FALSE(enabled(Control::SplitButton));
    m_window.type(Control::MergeOutputField, gbk("still usable"));
    EXPECT_EQ(m_window.text(Control::MergeOutputField), gbk("still usable"));

    m_window.boxes->dismissOldest();
    ASSERT_TRUE(m_window.serveUntil([&] { return enabled(Control::SplitButton); }));
    EXPECT_EQ(m_window.wideText(Control::SplitButton), L"分割生成");
    EXPECT_EQ(readBytes(partPath(1)) + readBytes(partPath(2)) + readBytes(partPath(3)),
              "abcdefghijklmnopqrstuvwxyz0123");
}

TEST_F(Win32JobsTest, MergeThroughItsButton)
{
    std::vector<core::Text> inputs;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeBytes(m_window.dir.file(name), std::string(name) + "\r\n");
        inputs.push_back(m_window.path(name));
    }
    addInputs(inputs);
    m_window.type(Control::MergeOutputField, m_window.path("merged.txt"));
    m_window.click(Control::MergeButton);
    ASSERT_TRUE(m_window.serveUntil([&] { return !m_window.boxes->shown.empty(); }));
    EXPECT_EQ(m_window.boxes->shown[0].text, L"合并完成");
    EXPECT_EQ(readBytes(m_window.dir.file("merged.txt")), "a.txt\r\nb.txt\r\nc.txt\r\n");
    m_window.boxes->dismissOldest();
    ASSERT_TRUE(m_window.serveUntil([&] { return enabled(Control::MergeButton); }));
    EXPECT_EQ(m_window.wideText(Control::MergeButton), L"合并生成");
}

TEST_F(Win32JobsTest, ClosingDuringSplitStopsIt)
{
    prepareSplit(novelBytes(16 << 20), "10000");
    m_window.click(Control::SplitButton);
    ASSERT_TRUE(m_window.serveUntil([&] { return showsProgress(Control::SplitButton); }, 60s));
    m_window.close(1s);
    const int written = partFileCount();
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 10000);
    EXPECT_FALSE(readBytes(partPath(1)).empty());
    EXPECT_TRUE(m_window.boxes->shown.empty());
    EXPECT_GT(m_window.boxes->closeAllCalls, 0);
}

// A stopped merge leaves the output as it was, and nothing beside it.
TEST_F(Win32JobsTest, ClosingDuringMergeStopsItAndKeepsTheOldOutput)
{
    const std::string chapter = novelBytes(256 << 10);
    writeBytes(m_window.dir.file("chapter.txt"), chapter);
    writeBytes(m_window.dir.file("merged.txt"), "old");
    addInputs(std::vector<core::Text>(300, m_window.path("chapter.txt")));
    m_window.type(Control::MergeOutputField, m_window.path("merged.txt"));
    m_window.click(Control::MergeButton);
    ASSERT_TRUE(m_window.serveUntil([&] { return showsProgress(Control::MergeButton); }, 60s));
    m_window.close(1s);
    EXPECT_EQ(readBytes(m_window.dir.file("merged.txt")), "old");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_window.dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chapter.txt", "merged.txt"}));
    EXPECT_FALSE(heldOpen(m_window.dir.file("merged.txt")));
    EXPECT_TRUE(m_window.boxes->shown.empty());
}

} // namespace
} // namespace qytxt::win32::testing
