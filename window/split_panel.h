#pragma once

#include "core/text.h"
#include "window/control_states.h"
#include "window/file_dialog.h"
#include "window/split_preview.h"

namespace qytxt::window {

// The split panel: its fields, the mode switch, the source and folder pickers, and the preview they
// keep up to date. Used on the window's thread only.
class SplitPanel {
public:
    SplitPanel(ControlStates& controls, FileDialog& dialog, SplitPreview& preview)
        : m_controls(controls), m_dialog(dialog), m_preview(preview)
    {
    }

    // A field's text has changed, typed or written.
    void fieldChanged(Control field);
    void radioClicked(Control radio);
    void focusLost(Control field);
    void stepped(Control field, int direction);

    void pickSource();
    void pickFolder();
    // Takes `path` as the source picker takes a chosen one: the source, then its folder.
    void setSource(const core::Text& path);

private:
    // Writing a field counts as a change of it, even to the text it holds.
    void writeField(Control field, const core::Text& text);

    ControlStates& m_controls;
    FileDialog& m_dialog;
    SplitPreview& m_preview;
};

} // namespace qytxt::window
