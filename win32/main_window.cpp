// The window itself: made, shown and ended, and the calls the rules' threads post to it.
#include "win32/main_window.h"

#include "win32/resources.h"
#include "win32/win_text.h"

#include <commctrl.h>

#include <algorithm>

namespace qytxt::win32 {

using window::Control;

namespace {

constexpr wchar_t kClassName[] = L"QytxtMainWindow";
// Without WS_CLIPCHILDREN: the transparent labels show the window's own background behind them.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_ACCEPTFILES;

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

SIZE MainWindow::outerSize() const
{
    RECT frame{0, 0, scaled(window::kClientWidth), scaled(window::kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(m_dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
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

// The window is gone: nothing posted or timed runs any more.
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
