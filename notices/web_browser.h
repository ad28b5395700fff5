#pragma once

#include "core/text.h"

namespace qytxt::notices {

// Opens a web address in the user's default browser, through the system's own service: the shell's
// "open" on Windows, xdg-open on Linux. Only what webAddressToOpen lets through is opened, in the
// form it gives. False when the address is refused or the browser cannot be started.
bool openInBrowser(const core::Text& address);

} // namespace qytxt::notices
