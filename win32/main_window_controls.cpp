// The controls, made from the layout table and placed at the window's dpi, their captions fitted to
// their room.
#include "win32/main_window.h"

#include "win32/win_text.h"
#include "window/split_fields.h"

#include <commctrl.h>

#include <algorithm>

namespace qytxt::win32 {

using window::Control;
using window::ControlKind;
using window::ControlPlace;

namespace {

// The number fields' arrows: below the controls' identifiers.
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

} // namespace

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

} // namespace qytxt::win32
