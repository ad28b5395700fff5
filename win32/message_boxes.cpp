#include "win32/message_boxes.h"

#include <algorithm>
#include <thread>

namespace qytxt::win32 {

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
    const UINT flags = MB_OK | MB_SETFOREGROUND | (icon == core::MessageIcon::Information ? MB_ICONINFORMATION : 0u);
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
