#pragma once

#include "core/text.h"

#include <string_view>

// The conversion of the two-byte full-width GBK forms of printable ASCII back to ASCII.
namespace qytxt::core {

// Full-width forms (and the ideographic space, wave dash, ☆ and ★) become ASCII; other two-byte
// characters stay; a lone lead byte at the end is dropped.
Text toHalfWidth(std::string_view text);

} // namespace qytxt::core
