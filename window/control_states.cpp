#include "window/control_states.h"

namespace qytxt::window {

ControlStates::ControlStates(WindowView& view) : m_view(view)
{
    for (const ControlPlace& place : kWindowLayout) {
        m_texts[index(place.control)] = core::Text(place.caption);
        m_enabled[index(place.control)] = place.enabled;
        m_checked[index(place.control)] = place.checked;
    }
}

void ControlStates::setText(Control control, const core::Text& text)
{
    m_texts[index(control)] = text;
    m_view.setText(control, text);
}

void ControlStates::setEnabled(Control control, bool enabled)
{
    m_enabled[index(control)] = enabled;
    m_view.setEnabled(control, enabled);
}

void ControlStates::setChecked(Control control, bool checked)
{
    m_checked[index(control)] = checked;
    m_view.setChecked(control, checked);
}

bool ControlStates::takeChange(Control control, const core::Text& text)
{
    if (m_texts[index(control)] == text)
        return false;
    m_texts[index(control)] = text;
    return true;
}

} // namespace qytxt::window
