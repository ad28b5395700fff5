// Long texts in the Windows window: the ad line's text drawn inside its rectangle, and a message box
// with a long message wholly on the screen, both with the system's own fonts and boxes.
#include "named_case.h"
#include "test_win32_window.h"

namespace qytxt::win32::testing {
namespace {

using qytxt::testing::CaseName;
using qytxt::testing::NamedCase;

std::wstring repeated(const wchar_t* piece, std::size_t count)
{
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A page of this version with one ad, as the window reads it.
core::Text adPage(const std::wstring& entry)
{
    return toText(L"//青筠TXT小说分割合并器版本//v1.1//青筠TXT小说分割合并器版本////青筠广告////广告1//" + entry +
                  L"//广告1////青筠广告//");
}

// The window online with that ad, which stays on the line while the test looks.
void openWithAd(TestWin32Window& window, const std::wstring& entry)
{
    window.adjust = [more = std::move(window.adjust)](WindowServices& services) {
        services.adTimings.blinkShown = std::chrono::minutes(1);
        services.adTimings.pressDelay = std::chrono::milliseconds(0);
        if (more)
            more(services);
    };
    window.openAndStart(true, adPage(entry));
    ASSERT_TRUE(window.serveUntil([&] { return !window.wideText(Control::AdLine).empty(); }));
}

// The width of `text` as the ad line draws it: one line, in its font.
int drawnWidth(HWND line, const std::wstring& text)
{
    HDC dc = GetDC(line);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
    RECT rect{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(line, dc);
    return rect.right - rect.left;
}

struct AdCase : NamedCase {
    const wchar_t* piece;
    std::size_t count;
    bool cut;
};

class Win32AdLineFit : public ::testing::TestWithParam<AdCase> {};

TEST_P(Win32AdLineFit, DrawnTextLiesInsideTheAdLine)
{
    const std::wstring text = repeated(GetParam().piece, GetParam().count);
    TestWin32Window window;
    openWithAd(window, text);
    HWND line = window.control(Control::AdLine);
    RECT room{};
    GetClientRect(line, &room);
    const std::wstring shown = window.wideText(Control::AdLine);
    EXPECT_LE(drawnWidth(line, shown), room.right);
    ASSERT_EQ(!shown.empty() && shown.back() == L'…', GetParam().cut) << toText(shown);
    if (!GetParam().cut) {
        EXPECT_EQ(shown, text);
        return;
    }
    // As much of the text as fits: one character more would not.
    const std::wstring kept = shown.substr(0, shown.size() - 1);
    EXPECT_EQ(text.substr(0, kept.size()), kept);
    EXPECT_GT(drawnWidth(line, kept + text[kept.size()] + L'…'), room.right);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, Win32AdLineFit,
    ::testing::Values(AdCase{{"Chinese3"}, L"书", 3, false}, AdCase{{"Chinese35"}, L"书", 35, false},
                      AdCase{{"Chinese36"}, L"书", 36, false}, AdCase{{"Chinese300"}, L"书", 300, true},
                      AdCase{{"ChineseMillion"}, L"书", 1000000, true}, AdCase{{"Ascii3"}, L"a", 3, false},
                      AdCase{{"Ascii36"}, L"a", 36, false}, AdCase{{"Ascii300"}, L"a", 300, true},
                      AdCase{{"AsciiMillion"}, L"a", 1000000, true}),
    CaseName());

// The system's message box of this process titled "提示", once it is up.
HWND shownBox()
{
    struct Search {
        HWND box = nullptr;
    } search;
    EnumWindows(
        [](HWND hwnd, LPARAM found) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            wchar_t className[16] = {}, title[16] = {};
            GetClassNameW(hwnd, className, 16);
            GetWindowTextW(hwnd, title, 16);
            if (process != GetCurrentProcessId() || std::wstring(className) != L"#32770" ||
                std::wstring(title) != L"提示" || !IsWindowVisible(hwnd))
                return TRUE;
            reinterpret_cast<Search*>(found)->box = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// The longest text of the box's labels: its message.
std::wstring messageOf(HWND box)
{
    std::wstring longest;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
            auto& longestSoFar = *reinterpret_cast<std::wstring*>(found);
            if (text.size() > longestSoFar.size())
                longestSoFar = text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&longest));
    return longest;
}

struct MessageCase : NamedCase {
    std::size_t count;
    bool cut;
};

class Win32MessageFit : public ::testing::TestWithParam<MessageCase> {};

// A press on the ad shows its message in the system's own box, which lies wholly on the screen's
// available area, its button with it.
TEST_P(Win32MessageFit, BoxLiesOnTheScreen)
{
    const std::wstring message = repeated(L"谢谢", GetParam().count / 2);
    TestWin32Window window;
    window.adjust = [](WindowServices& services) { services.messages = std::make_shared<SystemMessageBoxes>(); };
    openWithAd(window, L"看小说|https://example.org/ad|" + message);
    TestWin32Window::press(window.control(Control::AdLine), {5, 5});
    HWND box = nullptr;
    ASSERT_TRUE(window.serveUntil([&] { return (box = shownBox()) != nullptr; }));
    window.serveFor(std::chrono::milliseconds(100));
    RECT rect{};
    GetWindowRect(box, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_GE(rect.left, work.left);
    EXPECT_GE(rect.top, work.top);
    EXPECT_LE(rect.right, work.right);
    EXPECT_LE(rect.bottom, work.bottom);
    const std::wstring shown = messageOf(box);
    if (GetParam().cut) {
        EXPECT_EQ(shown.back(), L'…');
        EXPECT_EQ(message.substr(0, shown.size() - 1), shown.substr(0, shown.size() - 1));
    } else {
        EXPECT_EQ(shown, message);
    }
    window.close();
    EXPECT_TRUE(window.serveUntil([] { return shownBox() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Messages, Win32MessageFit,
                         ::testing::Values(MessageCase{{"Short"}, 10, false}, MessageCase{{"Long"}, 2000, true},
                                           MessageCase{{"Longest"}, 20000, true}),
                         CaseName());

} // namespace
} // namespace qytxt::win32::testing
