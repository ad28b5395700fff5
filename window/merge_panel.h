#pragma once

#include "core/text.h"
#include "merge/merge_list.h"
#include "window/control_states.h"
#include "window/file_dialog.h"

#include <vector>

namespace qytxt::window {

// The merge panel: the merge list with its six buttons, and the output picker. Used on the window's
// thread only.
class MergePanel {
public:
    MergePanel(ControlStates& controls, FileDialog& dialog) : m_controls(controls), m_dialog(dialog) {}

    const merge::MergeList& list() const { return m_list; }

    // The list button `button` was clicked.
    void buttonClicked(Control button);
    // The user made entry `index` current in the list box.
    void entryChosen(int index);
    // Inserts `paths` before entry `index`, or at the end for an index outside the list; the last
    // one becomes current.
    void insert(int index, const std::vector<core::Text>& paths);
    void pickOutput();

private:
    void add(bool after);
    void show();

    ControlStates& m_controls;
    FileDialog& m_dialog;
    merge::MergeList m_list;
    bool m_showing = false; // the list box reports back what show() puts in it
};

} // namespace qytxt::window
