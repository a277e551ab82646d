# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(REEFWISE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
