#include "core/file_copy.h"

#include <cerrno>
#include <unistd.h>

namespace qytxt::core {

std::int64_t copyInKernel(const File& source, std::int64_t offset, File& target, std::int64_t length)
{
    for (;;) {
        off_t from = static_cast<off_t>(offset);
        const ssize_t got =
            ::copy_file_range(static_cast<int>(source.native()), &from, static_cast<int>(target.native()), nullptr,
                              static_cast<std::size_t>(length), 0);
        if (got >= 0)
            return got;
        if (errno != EINTR)
            return -1;
    }
}

} // namespace qytxt::core
