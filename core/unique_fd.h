#pragma once

#include "core/unique_handle.h"

#include <unistd.h>

namespace qytxt::core {

struct FdTraits {
    using Handle = int;
    static constexpr int invalid() noexcept { return -1; }
    // False when the close failed, which is where a delayed write error shows.
    static bool close(int fd) noexcept { return ::close(fd) == 0; }
};

// Owns a POSIX file descriptor and closes it when it goes away.
using UniqueFd = UniqueHandle<FdTraits>;

} // namespace qytxt::core
