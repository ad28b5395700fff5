#include "core/file_copy.h"

namespace qytxt::core {

// Windows copies whole files, never ranges between two open ones: the buffer does it.
std::int64_t copyInKernel(const File&, std::int64_t, File&, std::int64_t)
{
    return -1;
}

} // namespace qytxt::core
