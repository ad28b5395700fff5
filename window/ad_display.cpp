#include "window/ad_display.h"

#include "core/shared_texts.h"

namespace qytxt::window {

void AdDisplay::show(const core::Text& caption, const notices::CurrentAd& ad)
{
    m_ad = ad;
    m_controls.setText(Control::AdLine, caption);
}

void AdDisplay::setCursor(notices::AdCursor cursor)
{
    m_cursor = cursor;
    m_controls.view().setAdCursor(cursor);
}

void AdDisplay::pressed()
{
    const auto press = notices::adPress(m_controls.text(Control::AdLine), m_ad);
    if (!press)
        return;
    if (press->address)
        m_controls.view().openWebAddress(*press->address);
    if (press->message.empty())
        return;
    m_channel->postAfter(m_pressDelay, [view = &m_controls.view(), message = press->message] {
        view->showMessage(message, core::Text(core::texts::kMessageTitle), core::MessageIcon::None, [] {});
    });
}

} // namespace qytxt::window
