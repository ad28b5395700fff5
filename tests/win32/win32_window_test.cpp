// The Windows window as the user sees it: every control of its kind at its rectangle, the frame,
// captions drawn whole, typing into the number fields, drops from Explorer and the ad line.
#include "named_case.h"
#include "test_win32_window.h"
#include "win32/fitted_text.h"
#include "win32/start_paths.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

namespace qytxt::win32::testing {
namespace {

using window::ControlKind;
using window::ControlPlace;

class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_window.openAndStart(); }

    RECT clientRect(HWND hwnd) const
    {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        MapWindowPoints(nullptr, m_window.window->handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    int scaled(int pixels) const { return m_window.window->scaled(pixels); }

    TestWin32Window m_window;
};

std::wstring classOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The system's class and the style bits that make each kind of control what it is.
struct Kind {
    const wchar_t* className;
    LONG styleMask;
    LONG style;
};

Kind kindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::GroupBox:
        return {L"Button", BS_TYPEMASK, BS_GROUPBOX};
    case ControlKind::Label:
        return {L"Static", SS_TYPEMASK | SS_NOPREFIX, SS_LEFT | SS_NOPREFIX};
    case ControlKind::PathField:
        return {L"Edit", ES_CENTER | ES_MULTILINE | WS_TABSTOP, WS_TABSTOP};
    case ControlKind::NumberField:
        return {L"Edit", ES_CENTER | ES_MULTILINE | WS_TABSTOP, ES_CENTER | WS_TABSTOP};
    case ControlKind::Button:
        return {L"Button", BS_TYPEMASK | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::RadioButton:
        return {L"Button", BS_TYPEMASK, BS_AUTORADIOBUTTON};
    case ControlKind::InfoPanel:
        return {L"Static", 0, 0};
    case ControlKind::ListBox:
        return {L"ListBox", LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | WS_TABSTOP, WS_TABSTOP};
    case ControlKind::AdLine:
        return {L"Static", SS_TYPEMASK | SS_NOTIFY, SS_CENTER | SS_NOTIFY};
    }
    return {L"", 0, 0};
}

TEST_F(Win32WindowTest, EveryControlOfItsKindAtItsRectangle)
{
    for (const ControlPlace& place : window::kWindowLayout) {
        SCOPED_TRACE(place.name.data());
        HWND hwnd = m_window.control(place.control);
        ASSERT_TRUE(IsWindow(hwnd));
        EXPECT_EQ(GetParent(hwnd), m_window.window->handle());
        const RECT rect = clientRect(hwnd);
        EXPECT_EQ(rect.left, scaled(place.x));
        EXPECT_EQ(rect.top, scaled(place.y));
        EXPECT_EQ(rect.right - rect.left, scaled(place.width));
        EXPECT_EQ(rect.bottom - rect.top, scaled(place.height));
        const Kind kind = kindOf(place.kind);
        EXPECT_EQ(classOf(hwnd), kind.className);
        EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & kind.styleMask, kind.style);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, place.enabled);
        if (place.kind == ControlKind::NumberField) {
            // The arrows lie directly against the field's right edge, as tall as it.
            HWND arrows = m_window.window->arrows(place.control);
            EXPECT_EQ(classOf(arrows), L"msctls_updown32");
            const RECT spin = clientRect(arrows);
            EXPECT_EQ(spin.left, rect.right);
            EXPECT_EQ(spin.right - spin.left, scaled(window::kArrowsWidth));
            EXPECT_EQ(spin.top, rect.top);
            EXPECT_EQ(spin.bottom, rect.bottom);
            int low = 0, high = 0;
            SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
            EXPECT_EQ(low, window::numberRangeOf(place.control).minimum);
            EXPECT_EQ(high, window::numberRangeOf(place.control).maximum);
        }
    }
}

TEST_F(Win32WindowTest, FixedWindowCentredByItsOuterFrame)
{
    HWND hwnd = m_window.window->handle();
    EXPECT_EQ(m_window.wideText(Control::SplitGroup), L"TXT小说分割");
    std::wstring title(128, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, title.data(), 128)));
    EXPECT_EQ(title, L"青筠TXT小说分割合并器v1.1     by--tavrick");
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, scaled(window::kClientWidth));
    EXPECT_EQ(client.bottom, scaled(window::kClientHeight));
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);

    RECT frame{};
    GetWindowRect(hwnd, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    if (frame.bottom - frame.top <= work.bottom - work.top) {
        EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
    }
    EXPECT_NE(GetClassLongPtrW(hwnd, GCLP_HICON), 0) << "no icon";
}

// Every caption in the font its control draws it with is no wider than what the control leaves it,
// with the longest captions the jobs write.
TEST_F(Win32WindowTest, CaptionsDrawnWhole)
{
    window::WindowView& view = m_window.window->view();
    view.setText(Control::SplitButton, gbk("正在分割\r\n17000/17000"));
    view.setText(Control::MergeButton, gbk("正在合并\r\n17000/17000"));
    for (const ControlPlace& place : window::kWindowLayout) {
        int room = scaled(place.width);
        if (place.kind == ControlKind::Button)
            room -= scaled(6);
        else if (place.kind == ControlKind::RadioButton)
            room -= GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(m_window.window->dpi())) + scaled(4);
        else if (place.kind == ControlKind::GroupBox)
            room -= scaled(16);
        else if (place.kind != ControlKind::Label)
            continue;
        SCOPED_TRACE(place.name.data());
        HWND hwnd = m_window.control(place.control);
        HDC dc = GetDC(hwnd);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        for (const std::wstring& line : linesOf(m_window.wideText(place.control))) {
            SIZE size{};
            GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
            EXPECT_LE(size.cx, room) << toText(line);
            EXPECT_GT(size.cx, 0);
        }
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
    }
}

struct TypedCase : qytxt::testing::NamedCase {
    const wchar_t* keys;
    const wchar_t* shown;
};

class NumberFieldTyping : public Win32WindowTest, public ::testing::WithParamInterface<TypedCase> {};

// Typed characters other than digits and "-" never reach the field; Backspace still works.
TEST_P(NumberFieldTyping, TakesDigitsAndMinusOnly)
{
    HWND field = m_window.control(Control::PartsField);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (const wchar_t* key = GetParam().keys; *key; ++key)
        SendMessageW(field, WM_CHAR, static_cast<WPARAM>(*key), 1);
    m_window.serve();
    EXPECT_EQ(m_window.wideText(Control::PartsField), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Keys, NumberFieldTyping,
                         ::testing::Values(TypedCase{"Digits", L"12", L"12"}, TypedCase{"Minus", L"-3", L"-3"},
                                           TypedCase{"LettersBlanksDots", L"1a .b2", L"12"},
                                           TypedCase{"FullWidthDigit",
                                                     L"\uFF11"
                                                     L"5",
                                                     L"5"},
                                           TypedCase{"Backspace", L"123\b", L"12"}),
                         qytxt::testing::CaseName());

// An HDROP as Explorer hands it over: the paths, and where the pointer let go, in client pixels.
HDROP dropOf(const std::vector<std::wstring>& paths, POINT at)
{
    std::wstring list;
    for (const std::wstring& path : paths)
        list += path + L'\0';
    list += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(Win32WindowTest, DropsFromExplorer)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        qytxt::testing::writeBytes(m_window.dir.file(name), "text");
    const auto wide = [&](const char* name) { return m_window.dir.file(name).wstring(); };
    HWND hwnd = m_window.window->handle();
    const auto drop = [&](const std::vector<std::wstring>& paths, POINT at) {
        SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf(paths, at)), 0);
        m_window.serve();
    };
    const POINT onSplitPanel{scaled(300), scaled(40)};
    const POINT belowTheEntries{scaled(200), scaled(460)};

    drop({wide("a.txt"), wide("b.txt")}, onSplitPanel); // a split has one source
    EXPECT_EQ(m_window.text(Control::SplitSourceField), "");
    drop({wide("a.txt")}, onSplitPanel);
    EXPECT_EQ(m_window.text(Control::SplitSourceField), m_window.path("a.txt"));

    drop({wide("a.txt"), wide("c.txt")}, belowTheEntries);
    RECT first{};
    SendMessageW(m_window.control(Control::MergeList), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&first));
    POINT onSecond{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    MapWindowPoints(m_window.control(Control::MergeList), hwnd, &onSecond, 1);
    drop({wide("b.txt")}, onSecond); // before the entry under the pointer
    EXPECT_EQ(m_window.entries(),
              (std::vector<core::Text>{m_window.path("a.txt"), m_window.path("b.txt"), m_window.path("c.txt")}));
    drop({wide("a.txt")}, {scaled(5), scaled(300)}); // beside both: nowhere
    EXPECT_EQ(m_window.entries().size(), 3u);
}

struct StartCase : qytxt::testing::NamedCase {
    std::vector<const wchar_t*> arguments;
    std::vector<const wchar_t*> list; // the merge list's entries, in the test's folder
    const wchar_t* source;            // the split source, in the test's folder; empty: none
};

class StartPaths : public Win32WindowTest, public ::testing::WithParamInterface<StartCase> {};

// Given relative to the current folder, as typed at the command prompt, which leaves patterns to
// the program; what the window makes of the files is the window layer's rule.
TEST_P(StartPaths, GoWhereTheyGoInTheWindow)
{
    const std::filesystem::path folder = m_window.dir.path();
    for (const wchar_t* name : {L"小说(1).txt", L"小说(2).txt", L"小说(10).txt", L"a.txt", L"b.doc"})
        qytxt::testing::writeBytes(folder / name, "text");
    const auto inFolder = [&](const wchar_t* name) { return toText((folder / name).wstring()); };
    std::vector<std::wstring> arguments(GetParam().arguments.begin(), GetParam().arguments.end());
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    openStartPaths(m_window.window->model(), arguments);
    SetCurrentDirectoryW(before);
    m_window.serve();
    std::vector<core::Text> list;
    for (const wchar_t* name : GetParam().list)
        list.push_back(inFolder(name));
    EXPECT_EQ(m_window.entries(), list);
    EXPECT_EQ(m_window.text(Control::SplitSourceField), *GetParam().source ? inFolder(GetParam().source) : "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StartPaths,
    ::testing::Values(StartCase{"OneFile", {L"小说(2).txt"}, {}, L"小说(2).txt"},
                      StartCase{"SeveralInNaturalOrder",
                                {L"小说(10).txt", L"小说(1).txt", L"小说(2).txt"},
                                {L"小说(1).txt", L"小说(2).txt", L"小说(10).txt"},
                                L""},
                      StartCase{
                          "PatternOfSeveral", {L"小说(*).txt"}, {L"小说(1).txt", L"小说(2).txt", L"小说(10).txt"}, L""},
                      StartCase{"PatternOfOneCharacter", {L".\\小说(?).txt"}, {L"小说(1).txt", L"小说(2).txt"}, L""},
                      StartCase{"PatternOfOne", {L"a.t?t"}, {}, L"a.txt"},
                      StartCase{"PatternBesideFiles", {L"a.txt", L"*.doc"}, {L"a.txt", L"b.doc"}, L""},
                      // Kept as given, as a shell keeps a pattern that names nothing.
                      StartCase{"PatternOfNone", {L"无此文件*.txt"}, {}, L"无此文件*.txt"}),
    qytxt::testing::CaseName());

TEST(Win32AdLine, ShowsTheAdWithTheHandAndOpensItsAddress)
{
    TestWin32Window window;
    const std::string ad = "//青筠广告////广告1//看小说|https://example.org/ad//广告1////青筠广告//";
    window.openAndStart(true, gbk("//青筠TXT小说分割合并器版本//v1.1//青筠TXT小说分割合并器版本//" + ad));
    HWND line = window.control(Control::AdLine);
    ASSERT_TRUE(window.serveUntil([&] { return window.text(Control::AdLine) == gbk("看小说"); }));
    SendMessageW(window.window->handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(line), MAKELPARAM(HTCLIENT, 0));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    // Blinking: pressed while its text is shown.
    ASSERT_TRUE(window.serveUntil([&] { return window.text(Control::AdLine) == gbk("看小说"); }));
    TestWin32Window::press(line, {5, 5});
    window.serve();
    EXPECT_EQ(window.opened, (std::vector<core::Text>{gbk("https://example.org/ad")}));
}

TEST(Win32UpdateCheck, NewerVersionIsToldInABoxTitledPromptThenTheWindowCloses)
{
    TestWin32Window window;
    window.open(true, gbk("//青筠TXT小说分割合并器版本//v1.2//青筠TXT小说分割合并器版本//"
                          "//青筠TXT小说分割合并器下载地址//https://example.org/get//青筠TXT小说分割合并器下载地址//"));
    ASSERT_TRUE(window.serveUntil([&] { return !window.boxes->shown.empty(); }));
    EXPECT_EQ(window.boxes->shown[0].title, L"提示");
    EXPECT_EQ(window.boxes->shown[0].text, L"版本更新,点击 确定 跳转到下载界面");
    EXPECT_EQ(window.boxes->shown[0].icon, core::MessageIcon::Information);
    window.boxes->dismissOldest();
    ASSERT_TRUE(window.serveUntil([&] { return window.window->isClosed(); }));
    EXPECT_EQ(window.opened, (std::vector<core::Text>{gbk("https://example.org/get")}));
}

} // namespace
} // namespace qytxt::win32::testing
