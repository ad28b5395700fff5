#pragma once

#include "core/file_error.h"
#include "core/native_text.h"

namespace qytxt::core::windows {

// True when Windows takes the path for one of its devices: CON, NUL, AUX, PRN, COM1, LPT1 and the
// like, as the last name of any path and with any extension (con.txt is the console as CON is).
// Bytes written there never become a file.
bool namesDevice(const NativeText& path);

// Why Windows would not create a file under the last name of the path as it is written: a device's
// name (DeviceName); a character it keeps for itself (< > : " | ? * and control characters), or a
// trailing dot or blank, which it would silently drop (BadName); more than the 255 characters a
// name may have (NameTooLong). None for a name it takes.
FileError nameProblem(const NativeText& path);

} // namespace qytxt::core::windows
