#pragma once

#include "gbk_text.h"
#include "notices/notice_source.h"
#include "recording_view.h"
#include "temp_dir.h"
#include "test_notice_source.h"
#include "window/window_model.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace qytxt::window::testing {

using qytxt::testing::gbk;
using qytxt::testing::gbkPath;
using qytxt::testing::TempDir;

// The window's rules over a recording view, in a folder of their own; the test's thread is the
// window's. Set the services up before open().
class TestWindow {
public:
    ~TestWindow() { close(); }

    void open()
    {
        WindowServices services;
        services.noticeSources = [this]() -> std::unique_ptr<notices::NoticeSource> {
            if (onSourceCreated)
                onSourceCreated();
            if (noticeAddresses)
                return std::make_unique<notices::HttpNoticeSource>(*noticeAddresses);
            return std::make_unique<StringNoticeSource>(online, page, gate);
        };
        services.adTimings = adTimings;
        services.countSource = countSource;
        services.startThread = [this](std::function<void()> body) {
            if (refuseThreads)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        };
        model = std::make_unique<WindowModel>(view, view, std::move(services));
        view.attach(model.get());
        model->shown();
    }
    // Opens the window and serves it until its start has finished.
    void openAndStart()
    {
        open();
        ASSERT_TRUE(view.runUntil([this] { return model->isStarted(); }));
    }
    // Closes it as the close box does and gives its threads the time main() gives them.
    void close(std::chrono::milliseconds grace = std::chrono::seconds(5))
    {
        if (!model)
            return;
        if (!model->isClosed())
            view.closeWindow();
        EXPECT_TRUE(model->workers().waitAll(grace));
    }

    // A file in the folder, as the system holds its path.
    core::Text path(std::string_view name) const { return gbkPath(dir.file(name)); }
    const core::Text& text(Control control) const { return view.texts[static_cast<std::size_t>(control)]; }
    bool isEnabled(Control control) const { return view.enabled[static_cast<std::size_t>(control)]; }
    // What the user types: the field shows it, and the window reports it.
    void type(Control field, const core::Text& text)
    {
        view.texts[static_cast<std::size_t>(field)] = text;
        model->textChanged(field, text);
    }

    TempDir dir;
    RecordingView view;
    std::unique_ptr<WindowModel> model;

    bool online = false;
    core::Text page;
    notices::AdTimings adTimings;
    std::shared_ptr<NoticeGate> gate;                        // when set, holds the sources' connectivity tests
    std::optional<notices::NoticeAddresses> noticeAddresses; // when set, the sources go there by HTTP
    std::function<void()> onSourceCreated;
    std::atomic<bool> refuseThreads{false}; // the system refuses every new thread while set
    SourceCounter countSource;              // empty: the window's own
};

// The rule tables' driver over the window's rules themselves.
class ModelDriver final : public WindowDriver {
public:
    ModelDriver() { m_window.openAndStart(); }

    void click(Control control) override
    {
        m_window.model->clicked(control);
        m_window.view.runPending();
    }
    void type(Control field, const core::Text& text) override
    {
        m_window.type(field, text);
        m_window.view.runPending();
    }
    void leave(Control field) override { m_window.model->focusLost(field); }
    void step(Control field, int direction) override { m_window.model->stepped(field, direction); }
    void chooseEntry(int row) override
    {
        m_window.view.listCurrent = row;
        m_window.model->mergeEntryChosen(row);
    }
    void answerNextDialog(std::vector<core::Text> paths) override { m_window.view.answers.push_back(std::move(paths)); }
    std::vector<std::string> dialogsAsked() override { return m_window.view.asked; }

    core::Text text(Control control) override { return m_window.text(control); }
    bool isEnabled(Control control) override { return m_window.isEnabled(control); }
    bool isChecked(Control control) override { return m_window.view.checked[static_cast<std::size_t>(control)]; }
    std::vector<core::Text> entries() override
    {
        EXPECT_EQ(m_window.view.listEntries, m_window.model->mergeList().entries());
        return m_window.view.listEntries;
    }
    int currentEntry() override
    {
        EXPECT_EQ(m_window.view.listCurrent, m_window.model->mergeList().currentEntry());
        return m_window.view.listCurrent;
    }
    std::filesystem::path folder() override { return m_window.dir.path(); }

private:
    TestWindow m_window;
};

} // namespace qytxt::window::testing
