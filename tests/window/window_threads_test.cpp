// The window's worker threads: jobs started by their buttons, the preview's counts, the start with
// the notice page, the ad line, and closing while work is under way. The test's thread serves as the
// window's, so what reaches the window, and when, is seen exactly.
#include "named_case.h"
#include "notice_pages.h"
#include "notices/test_http_server.h"
#include "test_window.h"
#include "window_rules.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qytxt::window::testing {
namespace {

using namespace std::chrono_literals;
using qytxt::testing::CaseName;
using qytxt::testing::NamedCase;
using qytxt::testing::novelBytes;
using qytxt::testing::readBytes;
using qytxt::testing::writeBytes;

// A file of `size` zero bytes taking no room on the disk; each byte counts half a character.
void makeSparseFile(const std::filesystem::path& path, std::uintmax_t size)
{
    writeBytes(path, "");
    std::filesystem::resize_file(path, size);
}

// True when this process still holds a file in `folder` open, named or not.
bool holdsFileIn(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto wanted = std::filesystem::canonical(folder, error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored).parent_path() == wanted)
            return true;
    }
    return false;
}

// What a job left under a hidden name.
std::vector<std::string> hiddenFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("."))
            names.push_back(entry.path().filename().string());
    return names;
}

std::vector<core::Text> gbkAll(const std::vector<std::string>& texts)
{
    std::vector<core::Text> all;
    for (const std::string& text : texts)
        all.push_back(gbk(text));
    return all;
}

class WindowThreadsTest : public ::testing::Test {
protected:
    bool serveUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s)
    {
        return window.view.runUntil(done, limit);
    }
    void prepareSplit(const std::string& novel, const std::string& parts)
    {
        writeBytes(window.dir.file("novel.txt"), novel);
        window.type(Control::SplitSourceField, window.path("novel.txt"));
        window.type(Control::SplitFolderField, gbkPath(window.dir.path()));
        window.type(Control::PartsField, parts);
    }
    std::filesystem::path partPath(int i) const
    {
        return window.dir.file("novel/novel(" + std::to_string(i) + ").txt");
    }
    int partFileCount() const
    {
        std::error_code error;
        auto files = std::filesystem::directory_iterator(window.dir.file("novel"), error);
        return static_cast<int>(std::distance(begin(files), end(files)));
    }
    void addInputs(const std::vector<core::Text>& paths) { window.model->insertMergeEntries(-1, paths); }
    bool enabled(Control control) const { return window.isEnabled(control); }

    TestWindow window;
};

TEST_F(WindowThreadsTest, SplitThroughItsButton)
{
    window.openAndStart();
    prepareSplit("abcdefghijklmnopqrstuvwxyz0123", "3");
    window.view.writes.clear();
    window.model->clicked(Control::SplitButton);
    EXPECT_FALSE(enabled(Control::SplitButton));
    ASSERT_TRUE(serveUntil([&] { return !window.view.messages.empty(); }));
    EXPECT_EQ(window.view.messageTexts(), gbkAll({"分割完成"}));
    EXPECT_EQ(window.view.messages[0].title, gbk("提示"));
    EXPECT_EQ(window.view.messages[0].icon, core::MessageIcon::None);
    EXPECT_EQ(window.view.textsOf(Control::SplitButton),
              gbkAll({"正在分割", "正在分割\r\n1/3", "正在分割\r\n2/3", "正在分割\r\n3/3"}));
    // The job waits on its box, which leaves the window usable.
    window.view.runFor(50ms);
    EXPECT_FALSE(enabled(Control::SplitButton));
    window.type(Control::MergeOutputField, "still usable");

    window.view.dismissOldest();
    ASSERT_TRUE(serveUntil([&] { return enabled(Control::SplitButton); }));
    EXPECT_EQ(window.text(Control::SplitButton), gbk("分割生成"));
    EXPECT_EQ(readBytes(partPath(1)) + readBytes(partPath(2)) + readBytes(partPath(3)),
              "abcdefghijklmnopqrstuvwxyz0123");
}

TEST_F(WindowThreadsTest, MergeThroughItsButton)
{
    window.openAndStart();
    std::vector<core::Text> inputs;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeBytes(window.dir.file(name), std::string(name) + "\r\n");
        inputs.push_back(window.path(name));
    }
    addInputs(inputs);
    writeBytes(window.dir.file("merged.txt"), std::string(1000, 'z')); // an older, longer file is replaced
    window.type(Control::MergeOutputField, window.path("merged.txt"));

    window.model->clicked(Control::MergeButton);
    EXPECT_FALSE(enabled(Control::MergeButton));
    ASSERT_TRUE(serveUntil([&] { return !window.view.messages.empty(); }));
    EXPECT_EQ(window.view.messageTexts(), gbkAll({"合并完成"}));
    EXPECT_EQ(window.view.textsOf(Control::MergeButton),
              gbkAll({"正在合并", "正在合并\r\n0/2", "正在合并\r\n1/2", "正在合并\r\n2/2"}));
    EXPECT_EQ(readBytes(window.dir.file("merged.txt")), "a.txt\r\nb.txt\r\nc.txt\r\n");
    EXPECT_FALSE(enabled(Control::MergeButton));
    window.view.dismissOldest();
    ASSERT_TRUE(serveUntil([&] { return enabled(Control::MergeButton); }));
    EXPECT_EQ(window.text(Control::MergeButton), gbk("合并生成"));
}

struct RejectedCase : NamedCase {
    Control button;
    bool withSource;
    const char* message;
};

class RejectedJobTest : public WindowThreadsTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectedJobTest, FreesItsButton)
{
    const RejectedCase& c = GetParam();
    window.openAndStart();
    writeBytes(window.dir.file("in.txt"), "text");
    if (c.withSource) {
        window.type(Control::SplitSourceField, window.path("in.txt"));
        addInputs({window.path("in.txt")});
    }
    window.view.answerAtOnce = true;
    const core::Text idle = window.text(c.button);
    window.model->clicked(c.button);
    ASSERT_TRUE(serveUntil([&] { return enabled(c.button); }));
    EXPECT_EQ(window.view.messageTexts(), gbkAll({c.message}));
    EXPECT_EQ(window.text(c.button), idle);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(window.dir.path()), {}), 1); // in.txt alone
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RejectedJobTest,
    ::testing::Values(RejectedCase{{"SplitWithoutAnything"}, Control::SplitButton, false, "请输入待分割文本路径"},
                      RejectedCase{{"SplitWithoutFolder"}, Control::SplitButton, true, "请输入分割文本保存路径"},
                      RejectedCase{{"MergeWithoutAnything"}, Control::MergeButton, false, "请输入待合并文本路径"},
                      RejectedCase{{"MergeWithoutOutput"}, Control::MergeButton, true, "请输入合并文本保存路径"}),
    CaseName());

class RefusedThreadTest : public WindowThreadsTest, public ::testing::WithParamInterface<Control> {};

TEST_P(RefusedThreadTest, LeavesTheWindowRunning)
{
    const Control button = GetParam();
    window.openAndStart();
    prepareSplit("abcdef", "2");
    addInputs({window.path("novel.txt")});
    window.type(Control::MergeOutputField, window.path("merged.txt"));
    const core::Text idle = window.text(button);

    window.refuseThreads = true;
    window.model->clicked(button);
    EXPECT_TRUE(enabled(button));
    EXPECT_EQ(window.text(button), idle);

    // The next click, with threads to be had, runs the job as usual.
    window.refuseThreads = false;
    window.view.answerAtOnce = true;
    window.model->clicked(button);
    ASSERT_TRUE(serveUntil([&] { return !window.view.messages.empty() && enabled(button); }));
    EXPECT_EQ(window.view.messageTexts(), gbkAll({button == Control::SplitButton ? "分割完成" : "合并完成"}));
    EXPECT_EQ(window.text(button), idle);
}

INSTANTIATE_TEST_SUITE_P(Jobs, RefusedThreadTest, ::testing::Values(Control::SplitButton, Control::MergeButton));

TEST_F(WindowThreadsTest, SecondClickStartsNothing)
{
    window.openAndStart();
    prepareSplit(novelBytes(4 << 20), "500");
    window.view.answerAtOnce = true;
    window.model->clicked(Control::SplitButton);
    window.model->clicked(Control::SplitButton);
    ASSERT_TRUE(serveUntil([&] { return enabled(Control::SplitButton); }, 60s));
    EXPECT_EQ(window.view.messageTexts(), gbkAll({"分割完成"}));
    const std::vector<core::Text> captions = window.view.textsOf(Control::SplitButton);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), gbk("正在分割")), 1);
}

// Holds each count back until the test lets the count of its file go, then counts the whole file
// whatever stop was asked meanwhile, as a count that had just finished would.
struct CountGate {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<core::Text> released;
    std::atomic<int> started{0};

    void release(const core::Text& path)
    {
        std::lock_guard lock(mutex);
        released.push_back(path);
        changed.notify_all();
    }
    SourceCounter counter()
    {
        return [this](const core::Text& path, const split::FileStamp& stamp, const std::function<bool()>&) {
            ++started;
            {
                std::unique_lock lock(mutex);
                changed.wait_for(lock, 10s,
                                 [&] { return std::find(released.begin(), released.end(), path) != released.end(); });
            }
            return split::countSource(path, stamp);
        };
    }
};

std::string preview(const std::string& title, const std::string& count, std::uintmax_t size, const std::string& details)
{
    return panel(title, count, std::to_string(size), "按部分分割", details);
}

// Two large sources chosen one after the other: whenever the first count finishes, the panel shows
// the second, and the first count is kept for when its file is chosen again.
class LateCountTest : public WindowThreadsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateCountTest, IsKeptButNotShown)
{
    const bool firstFinishesLast = GetParam();
    CountGate gate;
    window.countSource = gate.counter();
    window.openAndStart();
    makeSparseFile(window.dir.file("一.txt"), 2 << 20);
    makeSparseFile(window.dir.file("二.txt"), 3 << 20);
    const core::Text first = window.path("一.txt");
    const core::Text second = window.path("二.txt");

    window.model->setSplitSource(first);
    EXPECT_EQ(window.text(Control::InfoPanel), gbk(preview("一.txt", "未知", 2 << 20, "未知")));
    window.model->setSplitSource(second);
    const core::Text secondCounting = gbk(preview("二.txt", "未知", 3 << 20, "未知"));
    EXPECT_EQ(window.text(Control::InfoPanel), secondCounting);
    // Typing a number goes on with the count under way.
    window.type(Control::PartsField, "12");
    ASSERT_TRUE(serveUntil([&] { return gate.started == 2; }));

    const core::Text secondCounted = gbk(preview("二.txt", "1572864", 3 << 20, "将分割为12个包含131072字数的文本"));
    if (firstFinishesLast) {
        gate.release(second);
        ASSERT_TRUE(serveUntil([&] { return window.text(Control::InfoPanel) == secondCounted; }));
    }
    gate.release(first);
    // Once its thread has ended, the first count's result waits in the window's queue.
    ASSERT_TRUE(serveUntil([&] { return window.model->workers().runningCount() == (firstFinishesLast ? 0 : 1); }));
    window.view.runPending();
    EXPECT_EQ(window.text(Control::InfoPanel), firstFinishesLast ? secondCounted : secondCounting);
    gate.release(second);
    ASSERT_TRUE(serveUntil([&] { return window.text(Control::InfoPanel) == secondCounted; }));

    window.model->setSplitSource(first);
    EXPECT_EQ(window.text(Control::InfoPanel),
              gbk(preview("一.txt", "1048576", 2 << 20, "将分割为12个包含87381字数的文本")));
    EXPECT_EQ(gate.started, 2);
}

INSTANTIATE_TEST_SUITE_P(Preview, LateCountTest, ::testing::Bool());

TEST_F(WindowThreadsTest, RefusedThreadCountsOnTheSpot)
{
    window.openAndStart();
    makeSparseFile(window.dir.file("一.txt"), 2 << 20);
    window.refuseThreads = true;
    window.model->setSplitSource(window.path("一.txt"));
    EXPECT_EQ(window.text(Control::InfoPanel),
              gbk(preview("一.txt", "1048576", 2 << 20, "将分割为6个包含174762字数的文本")));
}

// Closing the window, or choosing another source, gives up the count under way.
class CountStopTest : public WindowThreadsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CountStopTest, WhenNoLongerWanted)
{
    const bool closeWindow = GetParam();
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    window.countSource = [stopped](const core::Text& path, const split::FileStamp& stamp,
                                   const std::function<bool()>& stopRequested) {
        split::SourceCount counted = split::countSource(path, stamp, stopRequested);
        *stopped = !counted.count;
        return counted;
    };
    window.openAndStart();
    makeSparseFile(window.dir.file("大.txt"), std::uintmax_t{1} << 30);
    window.model->setSplitSource(window.path("大.txt"));
    if (closeWindow)
        window.close(1s);
    else
        window.type(Control::SplitSourceField, "");
    ASSERT_TRUE(serveUntil([&] { return stopped->load(); }, 1s));
    window.view.runFor(20ms); // the stopped count reports back, and is not shown
    if (!closeWindow) {
        EXPECT_EQ(window.text(Control::InfoPanel), gbk(kUnknownPanel));
    }
}

INSTANTIATE_TEST_SUITE_P(Preview, CountStopTest, ::testing::Bool());

TEST_F(WindowThreadsTest, ClosingDuringSplitStopsIt)
{
    window.openAndStart();
    prepareSplit(novelBytes(32 << 20), "10000");
    window.model->clicked(Control::SplitButton);
    ASSERT_TRUE(serveUntil([&] { return window.view.textsOf(Control::SplitButton).size() >= 2; }, 60s));
    window.close(1s);
    const int written = partFileCount();
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 10000);
    EXPECT_FALSE(readBytes(partPath(1)).empty());
    EXPECT_EQ(hiddenFiles(partPath(1).parent_path()), std::vector<std::string>{});
    window.view.runFor(50ms);
    EXPECT_TRUE(window.view.messages.empty());
}

TEST_F(WindowThreadsTest, ClosingDuringMergeStopsItAndLeavesNoOutput)
{
    window.openAndStart();
    const std::string chapter = novelBytes(512 << 10);
    writeBytes(window.dir.file("chapter.txt"), chapter);
    addInputs(std::vector<core::Text>(400, window.path("chapter.txt")));
    window.type(Control::MergeOutputField, window.path("merged.txt"));
    window.model->clicked(Control::MergeButton);
    ASSERT_TRUE(serveUntil([&] { return window.view.textsOf(Control::MergeButton).size() >= 2; }, 60s));
    window.close(1s);
    // An unfinished merge is no output: the path stays as it was, here without a file.
    EXPECT_FALSE(std::filesystem::exists(window.dir.file("merged.txt")));
    EXPECT_EQ(hiddenFiles(window.dir.path()), std::vector<std::string>{});
    EXPECT_FALSE(holdsFileIn(window.dir.path()));
    window.view.runFor(50ms);
    EXPECT_TRUE(window.view.messages.empty());
}

// Whatever runs when the window closes stops within the wait main() gives the workers, so the
// program ends at once, and normally.
enum class Running { Count, Split, Merge, NoticeFetch };

struct ClosingCase : NamedCase {
    Running running;
};

class ClosingInTimeTest : public WindowThreadsTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingInTimeTest, EveryWorkerStopsWithinTheClosingWait)
{
    notices::testing::TestHttpServer server;
    switch (GetParam().running) {
    case Running::Count:
        window.openAndStart();
        makeSparseFile(window.dir.file("大.txt"), std::uintmax_t{16} << 30);
        window.model->setSplitSource(window.path("大.txt"));
        window.view.runFor(100ms);
        break;
    case Running::Split:
        window.openAndStart();
        prepareSplit(novelBytes(32 << 20), "10000");
        window.model->clicked(Control::SplitButton);
        ASSERT_TRUE(serveUntil([&] { return window.view.textsOf(Control::SplitButton).size() >= 2; }, 60s));
        break;
    case Running::Merge:
        window.openAndStart();
        writeBytes(window.dir.file("chapter.txt"), novelBytes(512 << 10));
        addInputs(std::vector<core::Text>(400, window.path("chapter.txt")));
        window.type(Control::MergeOutputField, window.path("merged.txt"));
        window.model->clicked(Control::MergeButton);
        ASSERT_TRUE(serveUntil([&] { return window.view.textsOf(Control::MergeButton).size() >= 2; }, 60s));
        break;
    case Running::NoticeFetch: // from a server that takes the request and never answers
        server.setReply("/generate_204", notices::testing::Reply(204, ""));
        server.setReply("/notices.html", notices::testing::Reply::hanging());
        window.noticeAddresses = notices::NoticeAddresses{server.url("/notices.html"), server.url("/generate_204")};
        window.open();
        ASSERT_TRUE(serveUntil([&] { return server.requestCount("/notices.html") > 0; }));
        break;
    }
    ASSERT_GT(window.model->workers().runningCount(), 0) << "nothing runs at the close";
    window.close(kClosingWait);
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingInTimeTest,
                         ::testing::Values(ClosingCase{{"CountOfALargeNovel"}, Running::Count},
                                           ClosingCase{{"Split"}, Running::Split},
                                           ClosingCase{{"Merge"}, Running::Merge},
                                           ClosingCase{{"NoticeFetchFromASlowServer"}, Running::NoticeFetch}),
                         CaseName());

TEST_F(WindowThreadsTest, ClosingReleasesAJobWaitingOnItsMessage)
{
    window.openAndStart();
    prepareSplit("abcdef", "2");
    window.model->clicked(Control::SplitButton);
    ASSERT_TRUE(serveUntil([&] { return !window.view.messages.empty(); }));
    // The job alone: offline, the ad thread ends by itself.
    ASSERT_TRUE(serveUntil([&] { return window.model->workers().runningCount() == 1; }));
    window.close(1s);
    EXPECT_GT(window.view.closeMessagesCalls, 0);
    window.view.dismissOldest(); // a late answer reaches no one
    window.view.runPending();
}

TEST_F(WindowThreadsTest, NewerVersionCoversTheStartThenCloses)
{
    window.online = true;
    window.page = gbk(section(kVersionMarker, "v1.2") + section(kDownloadMarker, "https://example.invalid/download"));
    window.view.answerAtOnce = true;
    std::vector<std::string> log;
    window.onSourceCreated = [&] { log.push_back("source, panel " + window.text(Control::InfoPanel)); };
    window.view.onMessage = [&](const ShownMessage& box) {
        log.push_back("message, panel " + window.text(Control::InfoPanel));
        EXPECT_EQ(box.title, gbk("提示"));
        EXPECT_EQ(box.icon, core::MessageIcon::Information);
    };
    window.open();
    ASSERT_TRUE(serveUntil([&] { return window.view.closed; }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"source, panel ", "message, panel ", "source, panel " + gbk(kUnknownPanel)}));
    EXPECT_EQ(window.view.events, (std::vector<std::string>{"covered", "message", "uncovered", "started", "closed"}));
    EXPECT_EQ(window.view.opened, gbkAll({"https://example.invalid/download"}));
}

TEST_F(WindowThreadsTest, CurrentVersionKeepsTheWindowOpen)
{
    window.online = true;
    window.page = gbk(section(kVersionMarker, "v1.2|v1.1"));
    window.openAndStart();
    window.view.runFor(50ms);
    EXPECT_FALSE(window.view.closed);
    EXPECT_TRUE(window.view.messages.empty());
    EXPECT_TRUE(window.view.opened.empty());
    EXPECT_EQ(window.text(Control::InfoPanel), gbk(kUnknownPanel));
}

// A notice server that does not answer: closing never waits for it, and the start never finishes.
TEST_F(WindowThreadsTest, ClosingDuringTheUpdateCheck)
{
    window.online = true;
    window.page = gbk(section(kVersionMarker, "v1.2"));
    window.gate = std::make_shared<NoticeGate>(); // never opened
    const auto start = std::chrono::steady_clock::now();
    window.open();
    ASSERT_TRUE(serveUntil([&] { return window.gate->entered.load(); }));
    EXPECT_TRUE(window.view.covered);
    window.close(1s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms) << "the close waited for the update check";
    window.view.runFor(20ms);
    EXPECT_FALSE(window.view.covered);
    EXPECT_FALSE(window.model->isStarted());
    EXPECT_TRUE(window.view.messages.empty());
}

TEST_F(WindowThreadsTest, AdPressOpensTheAddressThenShowsTheMessage)
{
    window.online = true;
    window.page = adPage(section("//广告1//", "看书|https://example.invalid/ad|谢谢"));
    window.adTimings.blinkShown = 60s; // the text stays up while the test presses
    window.adTimings.pressDelay = 300ms;
    window.openAndStart();
    ASSERT_TRUE(serveUntil([&] { return window.text(Control::AdLine) == gbk("看书"); }));
    ASSERT_TRUE(serveUntil([&] { return window.view.adCursor == notices::AdCursor::Hand; }));
    const auto pressed = std::chrono::steady_clock::now();
    window.model->adPressed();
    EXPECT_EQ(window.view.opened, gbkAll({"https://example.invalid/ad"}));
    EXPECT_TRUE(window.view.messages.empty());
    ASSERT_TRUE(serveUntil([&] { return !window.view.messages.empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, 300ms);
    EXPECT_EQ(window.view.messageTexts(), gbkAll({"谢谢"}));
    EXPECT_EQ(window.view.messages[0].title, gbk("提示"));
    EXPECT_EQ(window.view.messages[0].icon, core::MessageIcon::None);
}

// The ad thread moves on while the window is busy: a press handled before the next caption arrives
// opens the ad still on display, never the one about to replace it.
TEST_F(WindowThreadsTest, AdPressOpensTheAdOnDisplay)
{
    window.online = true;
    window.page = adPage(section("//广告1//", "一|https://example.invalid/1") +
                         section("//广告2//", "二|https://example.invalid/2"));
    window.adTimings.cycle = 20ms;
    window.openAndStart();
    ASSERT_TRUE(serveUntil([&] { return !window.text(Control::AdLine).empty(); }));
    const core::Text shown = window.text(Control::AdLine);
    std::this_thread::sleep_for(100ms); // the window serves nothing meanwhile, so the next ad waits for it
    window.model->adPressed();
    EXPECT_EQ(window.text(Control::AdLine), shown);
    EXPECT_EQ(window.view.opened,
              gbkAll({shown == gbk("一") ? "https://example.invalid/1" : "https://example.invalid/2"}));
}

TEST_F(WindowThreadsTest, AdPressWithoutAnAdDoesNothing)
{
    window.online = true;
    window.page = adPage(section("//广告1//", "看书"));
    window.adTimings.blinkShown = 60s;
    window.openAndStart();
    window.model->adPressed(); // nothing on the line yet
    ASSERT_TRUE(serveUntil([&] { return window.text(Control::AdLine) == gbk("看书"); }));
    window.model->adPressed(); // no address, no message
    window.view.runFor(20ms);
    EXPECT_TRUE(window.view.opened.empty());
    EXPECT_TRUE(window.view.messages.empty());
}

TEST_F(WindowThreadsTest, ClosingDuringAnAdWaitReturnsAtOnce)
{
    window.online = true;
    window.page = adPage(section("//广告1//", "看书"));
    window.adTimings.blinkShown = 60s;
    window.openAndStart();
    ASSERT_TRUE(serveUntil([&] { return window.text(Control::AdLine) == gbk("看书"); }));
    const auto start = std::chrono::steady_clock::now();
    window.close(1s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << "closing waited for the ad thread";
}

} // namespace
} // namespace qytxt::window::testing
