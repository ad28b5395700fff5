// What the window does with the messages of its controls, of the system and of Explorer.
#include "win32/main_window.h"

#include "win32/win_text.h"

#include <commctrl.h>
#include <shellapi.h>

namespace qytxt::win32 {

using window::Control;
using window::ControlKind;

namespace {

bool isTransparentLabel(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::InfoPanel || kind == ControlKind::AdLine;
}

MainWindow* windowOf(HWND window)
{
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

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

} // namespace qytxt::win32
