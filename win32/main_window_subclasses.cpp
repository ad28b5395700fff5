// The number fields and the ad line, subclassed: what they do with keys, pastes and clicks before
// their own class sees them.
#include "win32/main_window.h"

#include "window/split_fields.h"

#include <commctrl.h>

namespace qytxt::win32 {

using window::Control;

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

} // namespace qytxt::win32
