#pragma once

#include "core/file_error.h"

namespace qytxt::core {

// What an errno value of a failed open, write or rename means to a user.
FileError fileErrorOf(int errorNumber);

} // namespace qytxt::core
