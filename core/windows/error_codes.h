#pragma once

#include "core/file_error.h"

namespace qytxt::core::windows {

// What a Windows error code (GetLastError()) of a failed open, write or move means to a user.
FileError fileErrorOf(unsigned long errorNumber);

} // namespace qytxt::core::windows
