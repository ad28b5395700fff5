#include "win32/main_window.h"

#include "win32/resources.h"
#include "win32/win_text.h"
#include "window/split_fields.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

namespace qytxt::win32 {

using window::Control;
using window::ControlKind;
using window::ControlPlace;

namespace {

constexpr wchar_t kClassName[] = L"QytxtMainWindow";
// Without WS_CLIPCHILDREN: the transparent labels show the window's own background behind them.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_ACCEPTFILES;
// Posted by any thread: run what waits in the posted queue.
constexpr UINT kRunPosted = WM_APP + 1;
// Control identifiers: the layout table's index after this, clear of IDOK and IDCANCEL.
constexpr int kFirstControlId = 100;
constexpr int kPartsArrowsId = 90;
constexpr int kSizeArrowsId = 91;
// The layout was drawn with a 9-point font, 12 pixels at 96 dpi.
constexpr int kFontPoints = 9;

struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

ControlClass classOf(const ControlPlace& place)
{
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    switch (place.kind) {
    case ControlKind::GroupBox:
        return {WC_BUTTONW, child | BS_GROUPBOX, WS_EX_TRANSPARENT};
    case ControlKind::Label:
        return {WC_STATICW, child | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0};
    case ControlKind::PathField:
        return {WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE};
    case ControlKind::NumberField:
        return {WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER, 0};
    case ControlKind::RadioButton:
        // The first of the two starts their group; the keyboard moves between them with the arrows.
        return {WC_BUTTONW,
                child | BS_AUTORADIOBUTTON | (place.control == Control::ByPartsRadio ? WS_GROUP | WS_TABSTOP : 0u), 0};
    case ControlKind::InfoPanel:
        // Drawn by the window, which closes its lines up where they are too many for its height.
        return {WC_STATICW, child | SS_OWNERDRAW, 0};
    case ControlKind::ListBox:
        return {WC_LISTBOXW,
                child | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_GROUP,
                WS_EX_CLIENTEDGE};
    case ControlKind::AdLine:
        return {WC_STATICW, child | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | SS_NOTIFY, 0};
    }
    return {WC_STATICW, child, 0};
}

bool isTransparentLabel(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::InfoPanel || kind == ControlKind::AdLine;
}

MainWindow* windowOf(HWND window)
{
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool fontExists(const wchar_t* face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

void registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kProgramIcon));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(kProgramIcon),
                                                            IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

MainWindow::MainWindow(WindowServices services) : m_services(std::move(services))
{
    static const bool commonControls = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)commonControls;
    registerClass();
    // Made with the class's own procedure and switched to this one at once, so that no message
    // arrives before the window knows its object.
    m_window = CreateWindowExW(kExStyle, kClassName, toWide(window::texts::kWindowTitle).c_str(), kStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::windowProc));
    m_dpi = static_cast<int>(GetDpiForWindow(m_window));
    if (m_dpi <= 0)
        m_dpi = 96;
    makeFont();
    buildControls();
    placeControls();
    const SIZE outer = outerSize();
    SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_model = std::make_unique<window::WindowModel>(view(), static_cast<window::WindowThread&>(*this), m_services);
}

MainWindow::~MainWindow()
{
    // The rules let go of the window first, while its controls still exist.
    m_model->closing();
    if (m_window)
        DestroyWindow(m_window);
    m_model.reset();
}

void MainWindow::makeFont()
{
    // The system's Chinese UI font; SimSun where it is missing (older systems have only that).
    static const wchar_t* const face = fontExists(L"Microsoft YaHei UI") ? L"Microsoft YaHei UI" : L"SimSun";
    m_fonts.reset(face, MulDiv(kFontPoints, m_dpi, 72));
}

void MainWindow::fitCaption(Control id)
{
    const ControlPlace& place = window::placeOf(id);
    // What a control's own drawing leaves of its width and height for the caption. A line of one
    // line may reach beyond its control's height: only the font's own spacing lies there.
    int width = scaled(place.width), height = scaled(place.height);
    constexpr int kAnyHeight = 1 << 20;
    switch (place.kind) {
    case ControlKind::Button:
        width -= scaled(6);
        height -= scaled(4);
        break;
    case ControlKind::RadioButton:
        width -= GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(m_dpi)) + scaled(4);
        height = kAnyHeight;
        break;
    case ControlKind::GroupBox:
        width -= scaled(16);
        height = kAnyHeight;
        break;
    case ControlKind::Label:
        height = kAnyHeight;
        break;
    default:
        return;
    }
    HWND hwnd = control(id);
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, caption.data(), length + 1)));
    HDC dc = GetDC(hwnd);
    HFONT font = fittedFont(dc, m_fonts, caption, width, height);
    ReleaseDC(hwnd, dc);
    if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != font)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void MainWindow::drawInfoPanel(const DRAWITEMSTRUCT& item)
{
    HWND panel = item.hwndItem;
    const int length = GetWindowTextLengthW(panel);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(panel, text.data(), length + 1)));
    // No background of its own: the window has drawn it behind the panel.
    const int saved = SaveDC(item.hDC);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(0, 0, 0));
    drawInfoText(item.hDC, m_fonts, text, item.rcItem);
    RestoreDC(item.hDC, saved);
}

void MainWindow::buildControls()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // In the table's order, which is also the keyboard's: group boxes first, behind the rest.
    for (int i = 0; i < window::kControlCount; ++i) {
        const ControlPlace& place = window::kWindowLayout[i];
        const ControlClass kind = classOf(place);
        HWND hwnd = CreateWindowExW(kind.exStyle, kind.className, toWide(place.caption).c_str(), kind.style, 0, 0, 0, 0,
                                    m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
                                    instance, nullptr);
        m_controls[static_cast<std::size_t>(i)] = hwnd;
        if (!place.enabled)
            EnableWindow(hwnd, FALSE);
        if (place.kind == ControlKind::RadioButton)
            SendMessageW(hwnd, BM_SETCHECK, place.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        if (place.kind == ControlKind::NumberField) {
            // Narrow fields: every pixel for the number.
            SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
            SetWindowSubclass(hwnd, &MainWindow::numberFieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
            const bool parts = place.control == Control::PartsField;
            HWND arrows =
                CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | UDS_HOTTRACK, 0, 0, 0, 0, m_window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(parts ? kPartsArrowsId : kSizeArrowsId)),
                                instance, nullptr);
            const window::NumberRange range = window::numberRangeOf(place.control);
            SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(range.minimum), range.maximum);
            if (!place.enabled)
                EnableWindow(arrows, FALSE);
            (parts ? m_partsArrows : m_sizeArrows) = arrows;
        }
        if (place.kind == ControlKind::AdLine)
            SetWindowSubclass(hwnd, &MainWindow::adLineProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
}

void MainWindow::placeControls()
{
    for (const ControlPlace& place : window::kWindowLayout) {
        HWND hwnd = control(place.control);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts.base()), FALSE);
        MoveWindow(hwnd, scaled(place.x), scaled(place.y), scaled(place.width), scaled(place.height), FALSE);
        fitCaption(place.control);
        if (place.kind == ControlKind::NumberField)
            MoveWindow(arrows(place.control), scaled(place.x + place.width), scaled(place.y),
                       scaled(window::kArrowsWidth), scaled(place.height), FALSE);
    }
    InvalidateRect(m_window, nullptr, TRUE);
}

SIZE MainWindow::outerSize() const
{
    RECT frame{0, 0, scaled(window::kClientWidth), scaled(window::kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(m_dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

HWND MainWindow::arrows(Control field) const
{
    return field == Control::PartsField ? m_partsArrows : field == Control::SizeField ? m_sizeArrows : nullptr;
}

Control MainWindow::controlOf(HWND hwnd) const
{
    const auto found = std::find(m_controls.begin(), m_controls.end(), hwnd);
    if (found == m_controls.end())
        return Control::SplitGroup; // no control that raises anything
    return static_cast<Control>(found - m_controls.begin());
}

void MainWindow::show(int showCommand)
{
    // By the outer frame, on the work area of the screen the window is on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const SIZE outer = outerSize();
    const RECT& work = monitor.rcWork;
    const int x = work.left + (work.right - work.left - outer.cx) / 2;
    const int y = work.top + (work.bottom - work.top - outer.cy) / 2;
    SetWindowPos(m_window, nullptr, x, std::max<int>(work.top, y), outer.cx, outer.cy, SWP_NOZORDER);
    ShowWindow(m_window, showCommand);
    // The keyboard starts where the window's first question is: the split source.
    SetFocus(control(Control::SplitSourceField));
    UpdateWindow(m_window);
    if (!m_shownBefore) {
        m_shownBefore = true;
        m_model->shown();
    }
}

bool MainWindow::preTranslate(MSG& message)
{
    if (!m_window)
        return false;
    const bool ours = message.hwnd == m_window || IsChild(m_window, message.hwnd);
    if (m_covered && ours) {
        const UINT type = message.message;
        // The window stays painted and closable: only the client area's input is held back.
        if ((type >= WM_KEYFIRST && type <= WM_KEYLAST) || (type >= WM_MOUSEFIRST && type <= WM_MOUSELAST))
            return true;
    }
    return ours && IsDialogMessageW(m_window, &message);
}

// Messages.

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MainWindow* self = windowOf(hwnd);
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY:
        return notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.hwndItem != control(Control::InfoPanel))
            break;
        drawInfoPanel(item);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        return colourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
        if (setCursor(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        break;
    case WM_DROPFILES:
        filesDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_DPICHANGED:
        dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_TIMER: {
        KillTimer(m_window, wParam);
        const auto timer = m_timers.find(wParam);
        if (timer != m_timers.end()) {
            std::function<void()> call = std::move(timer->second);
            m_timers.erase(timer);
            call();
        }
        return 0;
    }
    case kRunPosted:
        runPosted();
        return 0;
    case WM_CLOSE:
        // Never refused, never waits for a job.
        m_model->closing();
        DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        closed();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void MainWindow::command(int id, int code, HWND from)
{
    const int index = id - kFirstControlId;
    if (!from || index < 0 || index >= window::kControlCount)
        return; // IDOK and IDCANCEL from the keyboard: the window has no default button
    const Control control = static_cast<Control>(index);
    switch (window::placeOf(control).kind) {
    case ControlKind::Button:
    case ControlKind::RadioButton:
        if (code == BN_CLICKED)
            m_model->clicked(control);
        break;
    case ControlKind::NumberField:
        if (code == EN_KILLFOCUS)
            m_model->focusLost(control);
        [[fallthrough]];
    case ControlKind::PathField:
        if (code == EN_CHANGE) {
            const int length = GetWindowTextLengthW(from);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            text.resize(static_cast<std::size_t>(GetWindowTextW(from, text.data(), length + 1)));
            m_model->textChanged(control, toText(text));
        }
        break;
    case ControlKind::ListBox:
        if (code == LBN_SELCHANGE)
            m_model->mergeEntryChosen(static_cast<int>(SendMessageW(from, LB_GETCURSEL, 0, 0)));
        break;
    case ControlKind::AdLine:
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::InfoPanel:
        break;
    }
}

LRESULT MainWindow::notify(const NMHDR& header)
{
    if (header.code != UDN_DELTAPOS || (header.hwndFrom != m_partsArrows && header.hwndFrom != m_sizeArrows))
        return 0;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    const Control field = header.hwndFrom == m_partsArrows ? Control::PartsField : Control::SizeField;
    if (change.iDelta != 0)
        m_model->stepped(field, change.iDelta > 0 ? 1 : -1);
    return TRUE; // the rules set the field; the arrows keep no number of their own
}

LRESULT MainWindow::colourStatic(HDC dc, HWND hwnd)
{
    const Control which = controlOf(hwnd);
    const ControlKind kind = window::placeOf(which).kind;
    if (!isTransparentLabel(kind) || hwnd != control(which))
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    if (kind == ControlKind::AdLine) {
        const window::Colour blue = window::kAdLineColour;
        SetTextColor(dc, RGB(blue.red, blue.green, blue.blue));
    } else {
        SetTextColor(dc, RGB(0, 0, 0));
    }
    // No background of its own: what lies behind shows through.
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
}

bool MainWindow::setCursor(HWND over)
{
    if (m_covered && (over == m_window || IsChild(m_window, over))) {
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return true;
    }
    if (over != control(Control::AdLine))
        return false;
    SetCursor(LoadCursorW(nullptr, m_handCursor ? IDC_HAND : IDC_ARROW));
    return true;
}

void MainWindow::filesDropped(HDROP drop)
{
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    POINT at{};
    DragQueryPoint(drop, &at);
    DragFinish(drop);

    const auto inside = [&](Control which) {
        RECT rect{};
        GetWindowRect(control(which), &rect);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        return PtInRect(&rect, at) != FALSE;
    };
    const std::vector<core::Text> texts = toTexts(paths);
    if (inside(Control::SplitGroup)) {
        m_model->dropped(window::DropTarget::SplitPanel, -1, texts);
    } else if (inside(Control::MergeList)) {
        HWND list = control(Control::MergeList);
        POINT inList = at;
        MapWindowPoints(m_window, list, &inList, 1);
        const LRESULT item = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(inList.x, inList.y));
        // Outside every entry (below the last one): at the end.
        const int row = HIWORD(item) != 0 ? -1 : static_cast<int>(LOWORD(item));
        m_model->dropped(window::DropTarget::MergeList, row, texts);
    }
}

void MainWindow::dpiChanged(int dpi, const RECT& suggested)
{
    m_dpi = dpi;
    makeFont();
    placeControls();
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::closed()
{
    {
        std::lock_guard lock(m_postedMutex);
        m_accepting = false;
        m_posted.clear();
    }
    m_timers.clear();
    m_window = nullptr;
    if (onClosed)
        onClosed();
}

// The number fields take digits and "-" only, typed or pasted; their arrow keys step as the
// arrows do.
LRESULT CALLBACK MainWindow::numberFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR selfPointer)
{
    auto* self = reinterpret_cast<MainWindow*>(selfPointer);
    switch (message) {
    case WM_CHAR:
        if (wParam >= 0x20 && !window::isNumberFieldCharacter(static_cast<char32_t>(wParam)))
            return 0;
        break;
    case WM_PASTE:
        self->pasteNumber(field, self->controlOf(field));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            self->m_model->stepped(self->controlOf(field), wParam == VK_UP ? 1 : -1);
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // The arrow keys belong to the field, not to moving between controls.
        return DefSubclassProc(field, message, wParam, lParam) | DLGC_WANTARROWS;
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

void MainWindow::pasteNumber(HWND field, Control)
{
    if (!OpenClipboard(m_window))
        return;
    std::wstring kept;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            for (const wchar_t* c = text; *c; ++c)
                if (window::isNumberFieldCharacter(static_cast<char32_t>(*c)))
                    kept += *c;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!kept.empty())
        SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
}

LRESULT CALLBACK MainWindow::adLineProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR selfPointer)
{
    if (message == WM_LBUTTONDOWN)
        reinterpret_cast<MainWindow*>(selfPointer)->m_model->adPressed();
    return DefSubclassProc(line, message, wParam, lParam);
}

// Calls from the rules' threads.

void MainWindow::post(std::function<void()> call)
{
    std::lock_guard lock(m_postedMutex);
    if (!m_accepting)
        return;
    const bool wake = m_posted.empty();
    m_posted.push_back(std::move(call));
    if (wake)
        PostMessageW(m_window, kRunPosted, 0, 0);
}

void MainWindow::runPosted()
{
    // Only what was queued before this run; what the calls post runs in the next one.
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(m_postedMutex);
        due.swap(m_posted);
    }
    for (auto& call : due)
        call();
}

void MainWindow::postAfter(std::chrono::milliseconds delay, std::function<void()> call)
{
    // A timer, not a sleep: the window keeps serving its messages during the wait.
    const UINT_PTR id = m_nextTimer++;
    m_timers.emplace(id, std::move(call));
    SetTimer(m_window, id, static_cast<UINT>(std::max<std::int64_t>(USER_TIMER_MINIMUM, delay.count())), nullptr);
}

} // namespace qytxt::win32
