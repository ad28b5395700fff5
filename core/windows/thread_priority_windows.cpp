#include "core/thread_priority.h"

#include <windows.h>

namespace qytxt::core {

void lowerThisThreadsPriority() noexcept
{
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace qytxt::core
