#include "window/ad_display.h"

#include "core/shared_texts.h"
#include "window/fitted_texts.h"

namespace qytxt::window {

void AdDisplay::show(const core::Text& caption, const notices::CurrentAd& ad)
{
    m_ad = ad;
    // A blink shows the same caption again and again, between blanks: it is measured once.
    if (!caption.empty() && caption != m_caption) {
        m_caption = caption;
        m_shownCaption = adLineText(m_controls.view(), caption);
    }
    m_controls.setText(Control::AdLine, caption.empty() ? caption : m_shownCaption);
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
        const core::Text title(core::texts::kMessageTitle);
        view->showMessage(messageText(*view, message, title, core::MessageIcon::None), title, core::MessageIcon::None,
                          [] {});
    });
}

} // namespace qytxt::window
