#pragma once

#include "core/text.h"
#include "split/split_job.h"
#include "window/control_states.h"
#include "window/window_layout.h"

#include <string>
#include <string_view>
#include <vector>

// The split panel's small rules, as pure functions over what its controls hold.
namespace qytxt::window {

struct ChosenSplit {
    split::SplitMode mode;
    core::Text numberText; // the text of the chosen mode's number field, as typed
};

// By parts when the by-parts radio is checked, else by size.
ChosenSplit chosenSplit(const ControlStates& controls);

// What the split button's job works from: the two paths and the chosen split.
split::SplitRequest splitRequest(const ControlStates& controls);

// The characters a number field takes when typed, pasted or committed by an input method: the
// digits 0 to 9 and "-". Keys without a character (Backspace, the arrows) are not filtered.
constexpr bool isNumberFieldCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U'-';
}

// What a number field takes of a text pasted or dropped into it: the characters typing lets
// through, in their order ("12abc" gives "12").
std::u32string numberFieldCharactersOf(std::u32string_view text);

// The value one step up (+1) or down (-1) from `text`, kept within `range`. A text outside the range,
// or no number at all, comes back to the nearest bound first.
int steppedValue(const core::Text& text, int direction, NumberRange range);

// What a number field's text is set to, in this order, when the field loses the focus: the size
// field first tidies its number ("007" becomes "7", "0" the empty text), then either field takes
// its start value in place of an unusable number. Nothing when the text stays.
std::vector<core::Text> lostFocusWrites(Control field, const core::Text& text);

} // namespace qytxt::window
