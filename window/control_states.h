#pragma once

#include "core/text.h"
#include "window/window_layout.h"
#include "window/window_view.h"

#include <array>

namespace qytxt::window {

// What every control holds (text or caption, enabled, checked), kept beside the window's controls:
// the rules and the jobs read it here, and every change made here is shown in the window. It starts
// as the layout table says.
class ControlStates {
public:
    explicit ControlStates(WindowView& view);

    const core::Text& text(Control control) const { return m_texts[index(control)]; }
    bool isEnabled(Control control) const { return m_enabled[index(control)]; }
    bool isChecked(Control control) const { return m_checked[index(control)]; }

    void setText(Control control, const core::Text& text);
    void setEnabled(Control control, bool enabled);
    void setChecked(Control control, bool checked);

    // A change the user made in the window, which shows it already. False when the control holds
    // that text already, as it does when the window reports back a text set here.
    bool takeChange(Control control, const core::Text& text);

    WindowView& view() { return m_view; }

private:
    static std::size_t index(Control control) { return static_cast<std::size_t>(control); }

    WindowView& m_view;
    std::array<core::Text, kControlCount> m_texts;
    std::array<bool, kControlCount> m_enabled{};
    std::array<bool, kControlCount> m_checked{};
};

} // namespace qytxt::window
