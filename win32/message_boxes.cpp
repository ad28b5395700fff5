#include "win32/message_boxes.h"

#include <algorithm>
#include <thread>

namespace qytxt::win32 {

namespace {

UINT boxFlags(core::MessageIcon icon)
{
    return MB_OK | (icon == core::MessageIcon::Information ? MB_ICONINFORMATION : 0u);
}

// At 96 dpi: the text's height is taken wrapped narrower than any box the system lays out wraps it,
// its width wrapped wider; and what the box adds around its text, more than the system adds.
constexpr int kNarrowWrap = 200;
constexpr int kWideWrap = 480;
constexpr int kTextMarginsWidth = 60;
constexpr int kTextMarginsHeight = 40;
constexpr int kButtonBand = 60;
constexpr int kTitleButtons = 100;

} // namespace

SIZE messageBoxSize(const std::wstring& text, const std::wstring& title, core::MessageIcon icon, int dpi)
{
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT textFont = CreateFontIndirectW(&metrics.lfMessageFont);
    HFONT titleFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, textFont);
    // Wrapped at word boundaries, a word too long for a line kept whole, as the box keeps it.
    const auto wrappedAt = [&](int width) {
        RECT rect{0, 0, scaled(width), 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    };
    const SIZE narrow = wrappedAt(kNarrowWrap);
    const SIZE wide = wrappedAt(kWideWrap);
    SelectObject(dc, titleFont);
    SIZE titleSize{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &titleSize);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(titleFont);
    DeleteObject(textFont);

    const UINT forDpi = static_cast<UINT>(dpi);
    const int frame =
        2 * (GetSystemMetricsForDpi(SM_CXFIXEDFRAME, forDpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, forDpi));
    int width = std::max(narrow.cx, wide.cx) + scaled(kTextMarginsWidth);
    int height = narrow.cy;
    if (icon == core::MessageIcon::Information) {
        width += GetSystemMetricsForDpi(SM_CXICON, forDpi) + scaled(kTextMarginsWidth / 2);
        height = std::max(height, GetSystemMetricsForDpi(SM_CYICON, forDpi));
    }
    width = std::max<int>(width, titleSize.cx + scaled(kTitleButtons)) + frame;
    height += scaled(kTextMarginsHeight) + scaled(kButtonBand) + GetSystemMetricsForDpi(SM_CYCAPTION, forDpi) + frame;
    return {width, height};
}

struct SystemMessageBoxes::Shared {
    std::mutex mutex;
    std::vector<DWORD> threads; // of the boxes still open
    bool closed = false;
};

SystemMessageBoxes::SystemMessageBoxes() : m_shared(std::make_shared<Shared>()) {}

SystemMessageBoxes::~SystemMessageBoxes()
{
    closeAll();
}

void SystemMessageBoxes::show(const std::wstring& text, const std::wstring& title, core::MessageIcon icon,
                              std::function<void()> dismissed)
{
    const UINT flags = boxFlags(icon) | MB_SETFOREGROUND;
    std::thread([shared = m_shared, text, title, flags, dismissed = std::move(dismissed)] {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->closed)
                return;
            shared->threads.push_back(GetCurrentThreadId());
        }
        MessageBoxW(nullptr, text.c_str(), title.c_str(), flags);
        // Told under the lock, so that once closeAll() has returned no box tells anyone anything.
        std::lock_guard lock(shared->mutex);
        std::erase(shared->threads, GetCurrentThreadId());
        if (!shared->closed && dismissed)
            dismissed();
    }).detach();
}

void SystemMessageBoxes::closeAll()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->closed = true;
    // A box ends as its OK button ends it; a thread whose box is not up yet sees `closed` first.
    for (const DWORD thread : m_shared->threads)
        EnumThreadWindows(
            thread,
            [](HWND box, LPARAM) -> BOOL {
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return TRUE;
            },
            0);
}

} // namespace qytxt::win32
