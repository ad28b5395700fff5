#pragma once

#include "core/native_text.h"

namespace qytxt::core::windows {

// True when Windows takes the path for one of its devices: CON, NUL, AUX, PRN, COM1, LPT1 and the
// like, as the last name of any path and with any extension (con.txt is the console as CON is).
// Bytes written there never become a file.
bool namesDevice(const NativeText& path);

} // namespace qytxt::core::windows
