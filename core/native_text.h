#pragma once

#include "core/text.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Text as the operating system holds it in file names, program arguments and consoles: UTF-8
// bytes on Linux, UTF-16 on Windows (std::filesystem::path's own string type on either). The
// system's texts are GB18030, which spells every Unicode character, so a name crosses over
// unchanged both ways.
namespace qytxt::core {

using NativeText = std::filesystem::path::string_type;
using NativeTextView = std::basic_string_view<NativeText::value_type>;

// Nothing when `text` is no valid GB18030 (a lone lead byte, say).
std::optional<NativeText> toNativeText(std::string_view text);

// Nothing when the system's text spells no character (bytes that are no UTF-8 on Linux, a lone
// surrogate on Windows): such a name can be shown, never taken into the system's text.
std::optional<Text> fromNativeText(NativeTextView text);

// The system's text as bytes to show, for what fromNativeText() cannot take: as they are on Linux;
// UTF-8 on Windows, a lone surrogate written as the three bytes UTF-8 would give it, which no
// decoder accepts, so that it shows as what it is instead of as a "?".
std::string nativeBytes(NativeTextView text);

} // namespace qytxt::core
