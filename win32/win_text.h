#pragma once

#include "core/text.h"

#include <string>
#include <string_view>
#include <vector>

// The one crossing between the controls' UTF-16 and the system's GBK texts.
namespace qytxt::win32 {

// UTF-16 of a text for a control; bytes no character stands for become U+FFFD, so a caption is
// never lost whole for one bad byte.
std::wstring toWide(std::string_view text);

// GBK bytes of a control's text; the empty text when it holds a character the system's texts
// cannot carry (a lone surrogate).
core::Text toText(std::wstring_view text);
std::vector<core::Text> toTexts(const std::vector<std::wstring>& texts);

} // namespace qytxt::win32
