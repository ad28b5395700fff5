#include "window/window_bridge.h"

#include "window/fitted_texts.h"
#include "window/window_model.h"

namespace qytxt::window {

void WindowBridge::showMessage(const core::Text& text, const core::Text& title, core::MessageIcon icon)
{
    m_channel->callAsync([=, this](std::function<void()> done) {
        WindowView& view = m_window.m_view;
        view.showMessage(messageText(view, text, title, icon), title, icon, std::move(done));
    });
}

void WindowBridge::setSplitButtonCaption(const core::Text& caption)
{
    m_channel->call([=, this] { m_window.m_controls.setText(Control::SplitButton, caption); });
}

void WindowBridge::setSplitButtonEnabled(bool enabled)
{
    m_channel->call([=, this] { m_window.m_controls.setEnabled(Control::SplitButton, enabled); });
}

core::Text WindowBridge::entryText(int index)
{
    core::Text text;
    m_channel->call([&] { text = m_window.mergeList().entryText(index); });
    return text;
}

int WindowBridge::entryCount()
{
    int count = 0;
    m_channel->call([&] { count = m_window.mergeList().entryCount(); });
    return count;
}

core::Text WindowBridge::outputPath()
{
    core::Text path;
    m_channel->call([&] { path = m_window.m_controls.text(Control::MergeOutputField); });
    return path;
}

void WindowBridge::setMergeButtonCaption(const core::Text& caption)
{
    m_channel->call([=, this] { m_window.m_controls.setText(Control::MergeButton, caption); });
}

void WindowBridge::setMergeButtonEnabled(bool enabled)
{
    m_channel->call([=, this] { m_window.m_controls.setEnabled(Control::MergeButton, enabled); });
}

void WindowBridge::openWebAddress(const core::Text& address)
{
    m_channel->call([=, this] { m_window.m_view.openWebAddress(address); });
}

void WindowBridge::requestDestroy()
{
    // Queued, so the close runs only after the handler that asked for it has returned.
    m_channel->post([this] { m_window.requestClose(); });
}

void WindowBridge::showAd(const core::Text& caption, const notices::CurrentAd& ad)
{
    m_channel->call([=, this] { m_window.m_ads.show(caption, ad); });
}

void WindowBridge::setAdCursor(notices::AdCursor cursor)
{
    m_channel->call([=, this] { m_window.m_ads.setCursor(cursor); });
}

notices::AdCursor WindowBridge::adCursor()
{
    auto cursor = notices::AdCursor::Default;
    m_channel->call([&] { cursor = m_window.m_ads.cursor(); });
    return cursor;
}

} // namespace qytxt::window
