# Cross-builds the Windows side with mingw-w64 (x86_64, posix threads) and
# runs the results under Wine.
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOLP_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOLP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable each: no libstdc++, libgcc or winpthread DLLs
# to carry along.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest starts the test programs through Wine. The caller provides the prefix
# (WINEPREFIX) and a display.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
