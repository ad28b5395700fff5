#pragma once

#include "core/text.h"
#include "notices/ad_rotation.h"
#include "window/control_states.h"
#include "window/window_channel.h"

#include <chrono>
#include <memory>

namespace qytxt::window {

// The ad line: the caption the ad rotation puts on it, cut to the line's width, the ad a press
// opens and shows, and its cursor. Used on the window's thread only.
class AdDisplay {
public:
    AdDisplay(ControlStates& controls, std::shared_ptr<WindowChannel> channel, std::chrono::milliseconds pressDelay)
        : m_controls(controls), m_channel(std::move(channel)), m_pressDelay(pressDelay)
    {
    }

    // The caption and the ad a press acts on change together: a press opens the ad it sees.
    void show(const core::Text& caption, const notices::CurrentAd& ad);
    void setCursor(notices::AdCursor cursor);
    notices::AdCursor cursor() const { return m_cursor; }

    // Opens the ad's address, and shows its message after the press delay, the window serving its
    // events meanwhile. Nothing while the line shows no caption.
    void pressed();

private:
    ControlStates& m_controls;
    std::shared_ptr<WindowChannel> m_channel;
    std::chrono::milliseconds m_pressDelay;
    notices::CurrentAd m_ad;
    core::Text m_caption;      // the last caption shown, as the rotation gave it
    core::Text m_shownCaption; // the same, as the line shows it
    notices::AdCursor m_cursor = notices::AdCursor::Default;
};

} // namespace qytxt::window
