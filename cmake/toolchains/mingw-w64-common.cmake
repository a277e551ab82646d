# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# Shared by the two Windows toolchain files, which set REEFWISE_MINGW_TRIPLE first: Debian's
# mingw-w64 cross compilers with posix threads (std::thread and friends need them), linked
# statically so the .exe imports only the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${REEFWISE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${REEFWISE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${REEFWISE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${REEFWISE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and tools run under Wine, each build folder with its own prefix (see cmake/Wine.cmake).
find_program(REEFWISE_WINE wine)
