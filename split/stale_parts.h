#pragma once

#include "core/file_error.h"
#include "core/text.h"

#include <cstdint>

namespace qytxt::split {

struct StalePartRemoval {
    std::int64_t removed = 0;
    std::int64_t failed = 0;
    core::Text firstFailed; // the lowest-numbered part that could not be removed
    core::FileError firstError = core::FileError::None;
};

// Removes from the part folder the part files of `title` numbered above `kept`, which an earlier
// split into more parts left behind: only regular files named exactly as a split names its parts,
// nothing else in the folder.
StalePartRemoval removeStaleParts(const core::Text& partFolder, const core::Text& title, std::int64_t kept);

} // namespace qytxt::split
