#pragma once

// Resource identifiers, shared by the resource script and the code.
#define QYTXT_PROGRAM_ICON 1

#ifdef __cplusplus
namespace qytxt::win32 {
inline constexpr int kProgramIcon = QYTXT_PROGRAM_ICON;
}
#endif
