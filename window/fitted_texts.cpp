#include "window/fitted_texts.h"

#include "notices/display_text.h"
#include "window/window_layout.h"

namespace qytxt::window {

core::Text longestFitting(const core::Text& text, const std::function<bool(const core::Text&)>& fits)
{
    if (fits(text))
        return text;
    // The cut after n characters grows with n; for n at or past the character count it is the whole
    // text, which does not fit. A text has no more characters than bytes.
    const auto cutAfter = [&](std::size_t characters) { return notices::shownText(text, characters); };
    std::size_t fitting = 0;
    std::size_t tooLong = text.size();
    while (tooLong - fitting > 1) {
        const std::size_t middle = fitting + (tooLong - fitting) / 2;
        if (fits(cutAfter(middle)))
            fitting = middle;
        else
            tooLong = middle;
    }
    core::Text cut = cutAfter(fitting);
    constexpr std::size_t kEllipsisBytes = 2;
    if (fitting > 0 && cut.size() > kEllipsisBytes && cut[cut.size() - kEllipsisBytes - 1] == '\r')
        cut = cutAfter(fitting - 1); // a lone CR would show as a line end of its own, or not at all
    return cut;
}

core::Text adLineText(WindowView& view, const core::Text& text)
{
    const int room = placeOf(Control::AdLine).width;
    return longestFitting(text, [&](const core::Text& shown) { return view.adTextWidth(shown) <= room; });
}

core::Text messageText(WindowView& view, const core::Text& text, const core::Text& title, core::MessageIcon icon)
{
    const PixelSize room = view.availableScreenSize();
    return longestFitting(text, [&](const core::Text& shown) {
        const PixelSize box = view.messageBoxSize(shown, title, icon);
        return box.width <= room.width && box.height <= room.height;
    });
}

} // namespace qytxt::window
