#pragma once

#include "merge/merge_texts.h"
#include "split/split_texts.h"
#include "window/window_texts.h"

#include <string_view>

// The window's controls and where each lies, in client pixels: the one place to read or change the
// window's layout, shared by every toolkit's window.
namespace qytxt::window {

// Every control, in the order the window makes them: group boxes first, so that they lie behind the
// controls drawn over them.
enum class Control {
    SplitGroup,
    SplitSettingsGroup,
    SplitDetailsGroup,
    MergeGroup,
    MergeSettingsGroup,
    SourceLabel,
    SplitSourceField,
    SourcePicker,
    SplitFolderLabel,
    SplitFolderField,
    FolderPicker,
    ByPartsRadio,
    BySizeRadio,
    PartsLabel,
    PartsField,
    SizeLabel,
    SizeField,
    InfoPanel,
    SplitButton,
    MergeList,
    AddBeforeButton,
    AddAfterButton,
    DeleteEntryButton,
    DeleteAllButton,
    MoveUpButton,
    MoveDownButton,
    MergeOutputLabel,
    MergeOutputField,
    OutputPicker,
    MergeButton,
    AdLine,
};
inline constexpr int kControlCount = static_cast<int>(Control::AdLine) + 1;

enum class ControlKind {
    GroupBox,
    Label,       // one line, left-aligned, vertically centred
    PathField,   // free text, left-aligned
    NumberField, // centred, typing filtered, spin arrows against its right edge
    Button,
    RadioButton, // the two radio buttons form one group
    InfoPanel,   // several lines, wrapped
    ListBox,     // single selection, unsorted
    AdLine,      // one centred blue line that takes left-button presses
};

struct ControlPlace {
    Control control;
    std::string_view name; // what the toolkit's window calls the control (Qt: its object name)
    ControlKind kind;
    int x, y, width, height;
    std::string_view caption; // caption or initial text, GBK
    bool enabled = true;
    bool checked = false;
};

inline constexpr int kClientWidth = 532;
inline constexpr int kClientHeight = 546;

inline constexpr ControlPlace kWindowLayout[] = {
    {Control::SplitGroup, "splitGroup", ControlKind::GroupBox, 17, 12, 495, 258, texts::kSplitGroup},
    {Control::SplitSettingsGroup, "splitSettingsGroup", ControlKind::GroupBox, 25, 35, 477, 89,
     texts::kSplitSettingsGroup},
    {Control::SplitDetailsGroup, "splitDetailsGroup", ControlKind::GroupBox, 25, 127, 477, 135,
     texts::kSplitDetailsGroup},
    {Control::MergeGroup, "mergeGroup", ControlKind::GroupBox, 17, 278, 495, 251, texts::kMergeGroup},
    {Control::MergeSettingsGroup, "mergeSettingsGroup", ControlKind::GroupBox, 26, 298, 477, 221,
     texts::kMergeSettingsGroup},

    {Control::SourceLabel, "sourceLabel", ControlKind::Label, 44, 63, 52, 14, texts::kSourceLabel},
    {Control::SplitSourceField, "splitSourceField", ControlKind::PathField, 94, 57, 363, 27, ""},
    {Control::SourcePicker, "sourcePicker", ControlKind::Button, 463, 58, 20, 22, texts::kPicker},
    {Control::SplitFolderLabel, "splitFolderLabel", ControlKind::Label, 44, 94, 52, 14, texts::kFolderLabel},
    {Control::SplitFolderField, "splitFolderField", ControlKind::PathField, 94, 88, 363, 27, ""},
    {Control::FolderPicker, "folderPicker", ControlKind::Button, 463, 90, 20, 22, texts::kPicker},
    {Control::ByPartsRadio, "byPartsRadio", ControlKind::RadioButton, 39, 158, 85, 19, texts::kByParts, true, true},
    {Control::BySizeRadio, "bySizeRadio", ControlKind::RadioButton, 128, 158, 85, 18, texts::kBySize},
    {Control::PartsLabel, "partsLabel", ControlKind::Label, 41, 186, 110, 14, texts::kPartsLabel},
    {Control::PartsField, "partsField", ControlKind::NumberField, 154, 179, 40, 26, split::texts::kDefaultParts},
    {Control::SizeLabel, "sizeLabel", ControlKind::Label, 41, 218, 110, 14, texts::kSizeLabel},
    {Control::SizeField, "sizeField", ControlKind::NumberField, 154, 212, 40, 26, split::texts::kDefaultSize, false},
    {Control::InfoPanel, "infoPanel", ControlKind::InfoPanel, 222, 137, 211, 122, ""},
    {Control::SplitButton, "splitButton", ControlKind::Button, 437, 140, 61, 113, split::texts::kCaptionIdle},

    {Control::MergeList, "mergeList", ControlKind::ListBox, 29, 319, 397, 152, ""},
    {Control::AddBeforeButton, "addBeforeButton", ControlKind::Button, 429, 316, 70, 25, texts::kAddBefore},
    {Control::AddAfterButton, "addAfterButton", ControlKind::Button, 429, 341, 70, 25, texts::kAddAfter},
    {Control::DeleteEntryButton, "deleteEntryButton", ControlKind::Button, 429, 367, 70, 25, texts::kDeleteEntry},
    {Control::DeleteAllButton, "deleteAllButton", ControlKind::Button, 429, 394, 70, 25, texts::kDeleteAll},
    {Control::MoveUpButton, "moveUpButton", ControlKind::Button, 429, 419, 70, 25, texts::kMoveUp},
    {Control::MoveDownButton, "moveDownButton", ControlKind::Button, 429, 445, 70, 25, texts::kMoveDown},
    {Control::MergeOutputLabel, "mergeOutputLabel", ControlKind::Label, 32, 488, 49, 14, texts::kFolderLabel},
    {Control::MergeOutputField, "mergeOutputField", ControlKind::PathField, 83, 483, 279, 27, ""},
    {Control::OutputPicker, "outputPicker", ControlKind::Button, 365, 486, 20, 22, texts::kPicker},
    {Control::MergeButton, "mergeButton", ControlKind::Button, 393, 473, 105, 42, merge::texts::kCaptionIdle},

    // As wide as the client area, so that its centred text sits in the window's middle.
    {Control::AdLine, "adLine", ControlKind::AdLine, 0, 532, kClientWidth, 14, ""},
};

constexpr const ControlPlace& placeOf(Control control)
{
    return kWindowLayout[static_cast<int>(control)];
}

constexpr bool layoutFollowsControlOrder()
{
    int index = 0;
    for (const ControlPlace& place : kWindowLayout)
        if (static_cast<int>(place.control) != index++)
            return false;
    return index == kControlCount;
}
static_assert(layoutFollowsControlOrder(), "one row per control, in the order of Control");

// The spin arrows of a number field lie directly against its right edge, as tall as the field.
inline constexpr int kArrowsWidth = 18;

// What a number field's arrows step through.
struct NumberRange {
    int minimum, maximum;
};
constexpr NumberRange numberRangeOf(Control field)
{
    return field == Control::PartsField ? NumberRange{2, 10000} : NumberRange{1, 1000000};
}

struct Colour {
    int red, green, blue;
};
inline constexpr Colour kAdLineColour = {0, 0, 255};

} // namespace qytxt::window
