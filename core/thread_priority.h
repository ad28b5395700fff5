#pragma once

namespace qytxt::core {

// Lets every thread of normal priority go before the calling thread when both want the processor:
// work nobody waits for at once runs so. A failure costs only that head start.
void lowerThisThreadsPriority() noexcept;

} // namespace qytxt::core
