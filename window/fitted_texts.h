#pragma once

#include "core/message_window.h"
#include "core/text.h"
#include "window/window_view.h"

#include <functional>

// Texts cut to the room the window has for them: an ad text to the ad line, a message to the screen.
// Each is shown whole when it fits; otherwise as many of its first characters as fit, and "…".
namespace qytxt::window {

// `text` when `fits` takes it; otherwise the longest cut notices::shownText() makes of it (whole
// characters, then "…") that `fits` takes, "…" alone when none does. `fits` must take every
// shorter cut of a cut it takes; a cut never ends between the CR and the LF of a line end.
core::Text longestFitting(const core::Text& text, const std::function<bool(const core::Text&)>& fits);

// The ad text as the ad line shows it: on one line within the ad line's width.
core::Text adLineText(WindowView& view, const core::Text& text);

// A message as its box shows it: the box, its button included, within the screen's available area.
core::Text messageText(WindowView& view, const core::Text& text, const core::Text& title, core::MessageIcon icon);

} // namespace qytxt::window
