#pragma once

#include "merge/merge_window.h"
#include "notices/notice_window.h"
#include "split/split_window.h"
#include "window/window_channel.h"

#include <memory>

namespace qytxt::window {

class WindowModel;

// The window as the jobs and the notices see it from their own threads: every call is carried out on
// the window's thread, in the order issued, and returns once done. Once the window has closed every
// call returns at once: messages count as answered with OK, reads give nothing.
class WindowBridge final : public split::SplitWindow, public merge::MergeWindow, public notices::NoticeWindow {
public:
    // `window` is used only on the window's thread, while the channel is open.
    WindowBridge(std::shared_ptr<WindowChannel> channel, WindowModel& window)
        : m_channel(std::move(channel)), m_window(window)
    {
    }

    void showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon) override;

    void setSplitButtonCaption(const core::Text& caption) override;
    void setSplitButtonEnabled(bool enabled) override;

    core::Text entryText(int index) override;
    int entryCount() override;
    core::Text outputPath() override;
    void setMergeButtonCaption(const core::Text& caption) override;
    void setMergeButtonEnabled(bool enabled) override;

    void openWebAddress(const core::Text& address) override;
    void requestDestroy() override;
    void showAd(const core::Text& caption, const notices::CurrentAd& ad) override;
    void setAdCursor(notices::AdCursor cursor) override;
    notices::AdCursor adCursor() override;

private:
    std::shared_ptr<WindowChannel> m_channel;
    WindowModel& m_window;
};

} // namespace qytxt::window
