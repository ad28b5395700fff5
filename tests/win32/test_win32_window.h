#pragma once

#include "gbk_text.h"
#include "temp_dir.h"
#include "test_notice_source.h"
#include "win32/main_window.h"
#include "win32/win_text.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qytxt::win32::testing {

using namespace std::chrono_literals;
using qytxt::testing::gbk;
using qytxt::testing::TempDir;
using window::Control;

struct ShownBox {
    std::wstring text;
    std::wstring title;
    core::MessageIcon icon;
};

// Message boxes that are recorded and dismissed by the test.
class RecordingBoxes final : public MessageBoxes {
public:
    void show(const std::wstring& text, const std::wstring& title, core::MessageIcon icon,
              std::function<void()> dismissed) override
    {
        shown.push_back({text, title, icon});
        pending.push_back(std::move(dismissed));
    }
    void closeAll() override
    {
        ++closeAllCalls;
        pending.clear();
    }
    void dismissOldest()
    {
        auto dismissed = std::move(pending.front());
        pending.pop_front();
        dismissed();
    }
    std::vector<ShownBox> shown;
    std::deque<std::function<void()>> pending;
    int closeAllCalls = 0;
};

// Dialogs answered from a queue; each records what it was asked, as the rule tables spell it.
class AnsweringDialogs final : public PathDialogs {
public:
    std::vector<std::wstring> openTextFiles(HWND, const std::wstring& initialName, bool several) override
    {
        asked.push_back((several ? "open-several:" : "open:") + toText(initialName));
        return next();
    }
    std::wstring saveTextFile(HWND, const std::wstring& initialName) override
    {
        asked.push_back("save:" + toText(initialName));
        const auto answer = next();
        return answer.empty() ? std::wstring() : answer.front();
    }
    std::wstring chooseFolder(HWND, const std::wstring& title) override
    {
        asked.push_back("folder:" + toText(title));
        const auto answer = next();
        return answer.empty() ? std::wstring() : answer.front();
    }
    std::deque<std::vector<std::wstring>> answers;
    std::vector<std::string> asked;

private:
    std::vector<std::wstring> next()
    {
        if (answers.empty())
            return {};
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

// The real Windows window in the test's process, its thread the test's own; the test serves its
// messages while it waits.
class TestWin32Window {
public:
    ~TestWin32Window() { close(); }

    void open(bool online = false, core::Text page = {})
    {
        WindowServices services;
        services.noticeSources = [online, page] {
            return std::make_unique<window::testing::StringNoticeSource>(online, page);
        };
        services.messages = boxes;
        services.dialogs = dialogs;
        services.openWebAddress = [this](const core::Text& address) { opened.push_back(address); };
        if (adjust)
            adjust(services);
        window = std::make_unique<MainWindow>(std::move(services));
        window->show(SW_SHOWNORMAL);
    }
    void openAndStart(bool online = false, core::Text page = {})
    {
        open(online, std::move(page));
        ASSERT_TRUE(serveUntil([this] { return window->model().isStarted(); }));
    }
    // Closes it as the close box does, and gives its threads the time the program gives them.
    void close(std::chrono::milliseconds grace = 5s)
    {
        if (!window)
            return;
        if (!window->isClosed())
            SendMessageW(window->handle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(window->workers().waitAll(grace));
        serve();
    }

    // Serves the window's messages until there are none left.
    void serve()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (window && window->preTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    bool serveUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            serve();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    void serveFor(std::chrono::milliseconds duration)
    {
        serveUntil([] { return false; }, duration);
    }

    HWND control(Control control) const { return window->control(control); }
    std::wstring wideText(Control id) const
    {
        HWND hwnd = control(id);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    core::Text text(Control id) const { return toText(wideText(id)); }
    // What the user types: the field's whole text replaced.
    void type(Control field, const core::Text& text)
    {
        SetWindowTextW(control(field), toWide(text).c_str());
        serve();
    }
    void click(Control button)
    {
        SendMessageW(control(button), BM_CLICK, 0, 0);
        serve();
    }
    // A press of the left button at `at` in `target`'s client area, and its release.
    static void press(HWND target, POINT at)
    {
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    std::vector<core::Text> entries() const
    {
        HWND list = control(Control::MergeList);
        std::vector<core::Text> all;
        const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
            std::wstring entry(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            entry.resize(
                static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
            all.push_back(toText(entry));
        }
        return all;
    }
    // A path of the test's folder as the system's texts hold it.
    core::Text path(std::string_view name) const { return qytxt::testing::gbkPath(dir.file(name)); }

    TempDir dir;
    std::shared_ptr<RecordingBoxes> boxes = std::make_shared<RecordingBoxes>();
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::vector<core::Text> opened;
    // Changes the services open() gives the window, before it is made.
    std::function<void(WindowServices&)> adjust;
    std::unique_ptr<MainWindow> window;
};

// The rule tables' driver over the Windows window: every step a message to a real control, every
// expectation read back from one.
class Win32Driver final : public window::testing::WindowDriver {
public:
    Win32Driver() { m_window.openAndStart(); }

    void click(Control control) override { m_window.click(control); }
    void type(Control field, const core::Text& text) override { m_window.type(field, text); }
    void leave(Control field) override
    {
        SetFocus(m_window.control(field));
        SetFocus(m_window.control(field == Control::SplitFolderField ? Control::SplitSourceField
                                                                     : Control::SplitFolderField));
        m_window.serve();
    }
    void step(Control field, int direction) override
    {
        HWND arrows = m_window.window->arrows(field);
        RECT rect{};
        GetClientRect(arrows, &rect);
        // The upper arrow in the upper half, the lower in the lower.
        const int y = direction > 0 ? rect.bottom / 4 : rect.bottom * 3 / 4;
        TestWin32Window::press(arrows, {rect.right / 2, y});
        m_window.serve();
    }
    void chooseEntry(int row) override
    {
        HWND list = m_window.control(Control::MergeList);
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        TestWin32Window::press(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        m_window.serve();
    }
    void answerNextDialog(std::vector<core::Text> paths) override
    {
        std::vector<std::wstring> wide;
        for (const core::Text& path : paths)
            wide.push_back(toWide(path));
        m_window.dialogs->answers.push_back(std::move(wide));
    }
    std::vector<std::string> dialogsAsked() override { return m_window.dialogs->asked; }

    core::Text text(Control control) override { return m_window.text(control); }
    bool isEnabled(Control control) override { return IsWindowEnabled(m_window.control(control)) != FALSE; }
    bool isChecked(Control control) override
    {
        return SendMessageW(m_window.control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    std::vector<core::Text> entries() override { return m_window.entries(); }
    int currentEntry() override
    {
        return static_cast<int>(SendMessageW(m_window.control(Control::MergeList), LB_GETCURSEL, 0, 0));
    }
    std::filesystem::path folder() override { return m_window.dir.path(); }

private:
    TestWin32Window m_window;
};

} // namespace qytxt::win32::testing
