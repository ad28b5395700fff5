#pragma once

#include "core/message_window.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qytxt::win32 {

// The window's message boxes. Tests record them instead.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a box with one OK button and returns at once; `dismissed` is called, on any thread,
    // once the user has closed it.
    virtual void show(const std::wstring& text, const std::wstring& title, core::MessageIcon icon,
                      std::function<void()> dismissed) = 0;
    // Closes every box still open; none of their `dismissed` is called after this.
    virtual void closeAll() = 0;
};

// The outer size, frame and title bar included, that a box SystemMessageBoxes shows with these takes
// at most on a screen of `dpi`: the system's own layout is not asked for, as that would show, sound
// or announce a box, so its text is wrapped narrower and its frame, margins and button counted more
// generously than the system's are.
SIZE messageBoxSize(const std::wstring& text, const std::wstring& title, core::MessageIcon icon, int dpi);

// MessageBoxW, each box on a thread of its own and without an owner: it blocks only that thread, so
// the window stays usable while a job's message is open.
class SystemMessageBoxes final : public MessageBoxes {
public:
    SystemMessageBoxes();
    ~SystemMessageBoxes() override;
    void show(const std::wstring& text, const std::wstring& title, core::MessageIcon icon,
              std::function<void()> dismissed) override;
    void closeAll() override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace qytxt::win32
