#include "core/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace qytxt::core {

void lowerThisThreadsPriority() noexcept
{
    // On Linux the nice value belongs to the thread named, not to the whole process.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
}

} // namespace qytxt::core
