// Texts cut to the room there is: ad texts of any length on the ad line, messages of any length on
// screens of two sizes, measured as the recording view measures (recording_view.h).
#include "named_case.h"
#include "notice_pages.h"
#include "test_window.h"
#include "window/fitted_texts.h"

namespace qytxt::window::testing {
namespace {

using namespace std::chrono_literals;
using qytxt::testing::CaseName;
using qytxt::testing::NamedCase;

const core::Text kEllipsis = gbk("…");

std::string repeated(const std::string& utf8, std::size_t count)
{
    std::string text;
    text.reserve(utf8.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += utf8;
    return text;
}

struct FitCase : NamedCase {
    const char* text; // UTF-8
    std::size_t room; // bytes the cut may take, "…" included
    const char* expected;
};

class LongestFittingTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LongestFittingTest, TakesAsManyWholeCharactersAsFit)
{
    const FitCase& c = GetParam();
    const auto fits = [&](const core::Text& shown) { return shown.size() <= c.room; };
    EXPECT_EQ(longestFitting(gbk(c.text), fits), gbk(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cuts, LongestFittingTest,
                         ::testing::Values(FitCase{{"Fits"}, "三体abc", 7, "三体abc"}, FitCase{{"Empty"}, "", 0, ""},
                                           FitCase{{"OneByteShort"}, "三体abc", 6, "三体…"},
                                           FitCase{{"NeverHalfACharacter"}, "三体abc", 5, "三…"},
                                           FitCase{{"NothingButTheEllipsis"}, "三体abc", 1, "…"},
                                           FitCase{{"NeverBetweenCrAndLf"}, "ab\r\ncde", 5, "ab…"},
                                           FitCase{{"AfterALineEnd"}, "ab\r\ncde", 6, "ab\r\n…"}),
                         CaseName());

// A window online whose notice page holds one ad; the ad stays up while the test looks.
class AdWindowTest : public ::testing::Test {
protected:
    void openWithAd(const std::string& entry, PixelSize screen = {1280, 1024})
    {
        window.online = true;
        window.page = adPage(section("//广告1//", entry));
        window.adTimings.blinkShown = 60s;
        window.adTimings.pressDelay = 0ms;
        window.view.screen = screen;
        window.openAndStart();
        ASSERT_TRUE(window.view.runUntil([&] { return !window.text(Control::AdLine).empty(); }));
    }
    // Presses the ad line and serves the window until the message is shown.
    core::Text pressedMessage()
    {
        window.model->adPressed();
        EXPECT_TRUE(window.view.runUntil([&] { return !window.view.messages.empty(); }));
        return window.view.messages.empty() ? core::Text() : window.view.messages.front().text;
    }

    TestWindow window;
};

struct AdTextCase : NamedCase {
    const char* character; // UTF-8, repeated
    std::size_t count;
    std::size_t shownCharacters; // before the "…"; the whole text when it fits
    bool cut;
};

class AdLineFitTest : public AdWindowTest, public ::testing::WithParamInterface<AdTextCase> {};

TEST_P(AdLineFitTest, DrawnTextLiesInsideTheAdLine)
{
    const AdTextCase& c = GetParam();
    openWithAd(repeated(c.character, c.count));
    const core::Text shown = window.text(Control::AdLine);
    const core::Text expected = gbk(repeated(c.character, c.shownCharacters)) + (c.cut ? kEllipsis : "");
    EXPECT_EQ(shown, expected);
    EXPECT_LE(RecordingView::textWidth(shown), placeOf(Control::AdLine).width);
}

// 35 Chinese characters are 525 pixels and fit the 532 of the line; "…" takes the room of one. The
// notice page's own bound (200 characters) comes first for the longest texts.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdLineFitTest,
    ::testing::Values(AdTextCase{{"Chinese3"}, "书", 3, 3, false}, AdTextCase{{"Chinese35"}, "书", 35, 35, false},
                      AdTextCase{{"Chinese36"}, "书", 36, 34, true}, AdTextCase{{"Chinese300"}, "书", 300, 34, true},
                      AdTextCase{{"ChineseMillion"}, "书", 1000000, 34, true}, AdTextCase{{"Ascii3"}, "a", 3, 3, false},
                      AdTextCase{{"Ascii36"}, "a", 36, 36, false}, AdTextCase{{"Ascii76"}, "a", 76, 76, false},
                      AdTextCase{{"Ascii300"}, "a", 300, 73, true},
                      AdTextCase{{"AsciiMillion"}, "a", 1000000, 73, true}),
    CaseName());

// What a press acts on is the ad, not what the line could show of it.
TEST_F(AdWindowTest, PressOnACutAdOpensItsWholeAddressAndShowsItsMessage)
{
    const std::string address = "https://example.invalid/" + std::string(600, 'p');
    openWithAd(repeated("书", 300) + "|" + address + "|谢谢");
    EXPECT_EQ(pressedMessage(), gbk("谢谢"));
    EXPECT_EQ(window.view.opened, std::vector<core::Text>{gbk(address)});
}

struct MessageCase : NamedCase {
    std::size_t count; // characters of the ad's message
    PixelSize screen;
};

class MessageFitTest : public AdWindowTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageFitTest, BoxLiesInsideTheScreensAvailableArea)
{
    const MessageCase& c = GetParam();
    const std::string message = repeated("谢谢使用，", c.count / 5);
    openWithAd("看书||" + message, c.screen);
    const core::Text shown = pressedMessage();
    const PixelSize box = window.view.messageBoxSize(shown, gbk("提示"), core::MessageIcon::None);
    EXPECT_LE(box.width, c.screen.width);
    EXPECT_LE(box.height, c.screen.height);
    if (window.view.messageBoxSize(gbk(message), gbk("提示"), core::MessageIcon::None).height <= c.screen.height) {
        EXPECT_EQ(shown, gbk(message));
        return;
    }
    // Cut after whole characters, and no shorter than it has to be: one more line would not fit.
    ASSERT_TRUE(shown.ends_with(kEllipsis));
    EXPECT_TRUE(gbk(message).starts_with(shown.substr(0, shown.size() - kEllipsis.size())));
    EXPECT_GT(box.height + RecordingView::kBoxLineHeight, c.screen.height);
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageFitTest,
                         ::testing::Values(MessageCase{{"Short1280x1024"}, 10, {1280, 1024}},
                                           MessageCase{{"Short1024x768"}, 10, {1024, 768}},
                                           MessageCase{{"Long1280x1024"}, 2000, {1280, 1024}},
                                           MessageCase{{"Long1024x768"}, 2000, {1024, 768}},
                                           MessageCase{{"Longest1280x1024"}, 20000, {1280, 1024}},
                                           MessageCase{{"Longest1024x768"}, 20000, {1024, 768}}),
                         CaseName());

// The jobs' and the update check's messages are held to the screen the same way.
TEST(JobMessages, FitTheScreenToo)
{
    TestWindow window;
    window.view.screen = {200, 300}; // narrower than a box with ten characters on a line
    window.view.answerAtOnce = true;
    window.openAndStart();
    window.model->clicked(Control::SplitButton);
    ASSERT_TRUE(window.view.runUntil([&] { return !window.view.messages.empty(); }));
    EXPECT_EQ(window.view.messages.front().text, gbk("请输入待分割文本…"));
}

} // namespace
} // namespace qytxt::window::testing
