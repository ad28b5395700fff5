#pragma once

#include "core/text.h"
#include "window/window_layout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qytxt::window::testing {

// A window driven as its user drives it. Each toolkit's window implements it over its real controls,
// so that the rule tables (window_rules.h) check every window alike.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // A button, a picker or a radio button.
    virtual void click(Control control) = 0;
    // The field's whole text replaced by `text` (GBK), as typed.
    virtual void type(Control field, const core::Text& text) = 0;
    // The keyboard focus leaves the field for another control.
    virtual void leave(Control field) = 0;
    // A spin arrow of a number field: +1 up, -1 down.
    virtual void step(Control field, int direction) = 0;
    // The user clicks entry `row` of the merge list.
    virtual void chooseEntry(int row) = 0;
    // The next dialog (a file dialog or the folder browser) answers with `paths`; none is a cancel.
    virtual void answerNextDialog(std::vector<core::Text> paths) = 0;
    // The dialogs opened so far: "open:", "open-several:", "save:" or "folder:", each followed by the
    // name it opened with (the folder browser: its title), GBK.
    virtual std::vector<std::string> dialogsAsked() = 0;

    // What the window shows (GBK; lines of the info panel separated by "\r\n").
    virtual core::Text text(Control control) = 0;
    virtual bool isEnabled(Control control) = 0;
    virtual bool isChecked(Control control) = 0;
    virtual std::vector<core::Text> entries() = 0;
    virtual int currentEntry() = 0;

    // A folder of the test's own for the files the rules read.
    virtual std::filesystem::path folder() = 0;
};

} // namespace qytxt::window::testing
