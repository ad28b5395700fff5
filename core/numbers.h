#pragma once

#include "core/text.h"

#include <cstdint>
#include <string_view>

namespace qytxt::core {

// Reads a number as typed into a field: full-width digits count, leading white space and one sign
// are accepted, reading stops at the first non-digit, and the value wraps at 32 bits. No digits
// give 0.
std::int32_t textToInteger(std::string_view text);

Text integerToText(std::int64_t value);

// The bytes before the first zero byte.
Text byteSetToText(std::string_view bytes);

} // namespace qytxt::core
