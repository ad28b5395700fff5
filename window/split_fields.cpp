#include "window/split_fields.h"

#include "core/numbers.h"
#include "split/preview.h"

#include <algorithm>
#include <iterator>

namespace qytxt::window {

ChosenSplit chosenSplit(const ControlStates& controls)
{
    const bool byParts = controls.isChecked(Control::ByPartsRadio);
    return {byParts ? split::SplitMode::ByParts : split::SplitMode::BySize,
            controls.text(byParts ? Control::PartsField : Control::SizeField)};
}

split::SplitRequest splitRequest(const ControlStates& controls)
{
    split::SplitRequest request;
    request.sourcePath = controls.text(Control::SplitSourceField);
    request.outputFolder = controls.text(Control::SplitFolderField);
    const ChosenSplit chosen = chosenSplit(controls);
    request.mode = chosen.mode;
    request.numberText = chosen.numberText;
    return request;
}

std::u32string numberFieldCharactersOf(std::u32string_view text)
{
    std::u32string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), isNumberFieldCharacter);
    return kept;
}

int steppedValue(const core::Text& text, int direction, NumberRange range)
{
    const std::int64_t value = core::textToInteger(text);
    if (value < range.minimum)
        return range.minimum;
    if (value > range.maximum)
        return range.maximum;
    return static_cast<int>(std::clamp<std::int64_t>(value + direction, range.minimum, range.maximum));
}

std::vector<core::Text> lostFocusWrites(Control field, const core::Text& text)
{
    std::vector<core::Text> writes;
    if (field == Control::PartsField) {
        if (auto replacement = split::partsFieldReplacement(text))
            writes.push_back(*replacement);
        return writes;
    }
    core::Text current = text;
    if (auto tidied = split::tidySizeFieldText(current)) {
        current = *tidied;
        writes.push_back(current);
    }
    if (auto replacement = split::sizeFieldReplacement(current))
        writes.push_back(*replacement);
    return writes;
}

} // namespace qytxt::window
