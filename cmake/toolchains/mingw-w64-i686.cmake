# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# 32-bit Windows. SSE2 arithmetic instead of the x87 unit: x87 keeps doubles in 80-bit
# registers, which rounds twice and breaks the exact number rules.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(REEFWISE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
