# Cross-builds the Windows programs with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix):
#
#     cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQYTXT_BUILD_GUI=OFF
#
# The posix thread model gives std::thread and std::mutex. Everything is linked statically, so an
# .exe needs no DLL beside it. Tests run under Wine, through scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QYTXT_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QYTXT_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QYTXT_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QYTXT_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QYTXT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# GCC cannot align the Windows stack for the 32-byte AVX values it spills there, and an aligned move
# of a misaligned one faults: the assembler writes every vector move as an unaligned one, which
# costs nothing on a processor that has AVX.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
