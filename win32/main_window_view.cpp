// What the window's rules set, shown in the system's controls.
#include "notices/web_browser.h"
#include "win32/main_window.h"
#include "win32/win_text.h"

#include <commctrl.h>

#include <algorithm>

namespace qytxt::win32 {

using window::Control;
using window::ControlKind;

void MainWindow::setText(Control id, const core::Text& text)
{
    HWND hwnd = control(id);
    const ControlKind kind = window::placeOf(id).kind;
    const std::wstring shown = toWide(text);
    switch (kind) {
    case ControlKind::PathField:
    case ControlKind::NumberField: {
        // The same text again would move the caret to the start for nothing.
        const int length = GetWindowTextLengthW(hwnd);
        std::wstring current(static_cast<std::size_t>(length) + 1, L'\0');
        current.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, current.data(), length + 1)));
        if (current != shown)
            SetWindowTextW(hwnd, shown.c_str());
        break;
    }
    case ControlKind::Label:
    case ControlKind::InfoPanel:
    case ControlKind::AdLine:
        SetWindowTextW(hwnd, shown.c_str());
        fitCaption(id);
        redrawBehind(hwnd);
        break;
    case ControlKind::Button:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
        SetWindowTextW(hwnd, shown.c_str());
        fitCaption(id);
        break;
    case ControlKind::ListBox:
        break;
    }
}

void MainWindow::redrawBehind(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    RedrawWindow(m_window, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::setEnabled(Control id, bool enabled)
{
    EnableWindow(control(id), enabled ? TRUE : FALSE);
    if (HWND spin = arrows(id))
        EnableWindow(spin, enabled ? TRUE : FALSE);
}

void MainWindow::setChecked(Control radio, bool checked)
{
    SendMessageW(control(radio), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::showMergeList(const std::vector<core::Text>& entries, int current)
{
    HWND list = control(Control::MergeList);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Wide enough to scroll to the end of the longest path.
    HDC dc = GetDC(list);
    HGDIOBJ oldFont = SelectObject(dc, m_fonts.base());
    LONG widest = 0;
    for (const core::Text& entry : entries) {
        const std::wstring shown = toWide(entry);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        widest = std::max(widest, size.cx);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(list, dc);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + scaled(6)), 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void MainWindow::setAdCursor(notices::AdCursor cursor)
{
    m_handCursor = cursor == notices::AdCursor::Hand;
    // The pointer may rest on the ad line already.
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == control(Control::AdLine))
        setCursor(control(Control::AdLine));
}

void MainWindow::setInputCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    if (covered) {
        m_focusBeforeCover = GetFocus();
    } else if (m_focusBeforeCover && IsWindow(m_focusBeforeCover)) {
        SetFocus(m_focusBeforeCover);
        m_focusBeforeCover = nullptr;
    }
}

void MainWindow::started()
{
    if (onStarted)
        onStarted();
}

void MainWindow::closeWindow()
{
    if (m_window)
        SendMessageW(m_window, WM_CLOSE, 0, 0);
}

void MainWindow::showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon,
                             std::function<void()> dismissed)
{
    if (!m_services.messages) {
        dismissed();
        return;
    }
    // The box tells its own thread; the rules hear of it on the window's.
    m_services.messages->show(toWide(text), toWide(title), icon,
                              [this, dismissed = std::move(dismissed)] { post(dismissed); });
}

void MainWindow::closeMessages()
{
    if (m_services.messages)
        m_services.messages->closeAll();
}

void MainWindow::openWebAddress(const core::Text& address)
{
    if (m_services.openWebAddress)
        m_services.openWebAddress(address);
    else
        notices::openInBrowser(address);
}

std::vector<core::Text> MainWindow::askForFiles(window::FileQuestion question, const core::Text& initialName)
{
    if (!m_services.dialogs)
        return {};
    const std::wstring initial = toWide(initialName);
    switch (question) {
    case window::FileQuestion::OpenOne:
    case window::FileQuestion::OpenSeveral:
        return toTexts(
            m_services.dialogs->openTextFiles(m_window, initial, question == window::FileQuestion::OpenSeveral));
    case window::FileQuestion::Save: {
        const std::wstring chosen = m_services.dialogs->saveTextFile(m_window, initial);
        return chosen.empty() ? std::vector<core::Text>{} : std::vector<core::Text>{toText(chosen)};
    }
    }
    return {};
}

core::Text MainWindow::askForFolder(const core::Text& title)
{
    return m_services.dialogs ? toText(m_services.dialogs->chooseFolder(m_window, toWide(title))) : core::Text();
}

// Measurements for the rules, which cut what they show to the room there is.

int MainWindow::adTextWidth(const core::Text& text)
{
    // As the ad line draws it: on one line, in its own font.
    HWND line = control(Control::AdLine);
    const std::wstring shown = toWide(text);
    HDC dc = GetDC(line);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
    RECT drawn{};
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &drawn,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(line, dc);
    // In the layout's pixels, which the rules measure the line in; rounded up, so that a text the
    // rules let through never reaches past the line on a screen of any DPI.
    const int pixels = drawn.right - drawn.left;
    return (pixels * 96 + m_dpi - 1) / m_dpi;
}

window::PixelSize MainWindow::messageBoxSize(const core::Text& text, const core::Text& title, core::MessageIcon icon)
{
    const SIZE box = win32::messageBoxSize(toWide(text), toWide(title), icon, m_dpi);
    return {box.cx, box.cy};
}

window::PixelSize MainWindow::availableScreenSize()
{
    // A box without an owner may come up on the main screen rather than the window's: the smaller
    // of their available areas.
    const auto workArea = [](HMONITOR screen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(screen, &monitor);
        return monitor.rcWork;
    };
    const RECT window = workArea(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY));
    const RECT primary = workArea(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    return {std::min(window.right - window.left, primary.right - primary.left),
            std::min(window.bottom - window.top, primary.bottom - primary.top)};
}

} // namespace qytxt::win32
