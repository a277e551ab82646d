# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# The browser: Debian's emscripten (emcc and em++, clang 14 and libc++ 13), by way of the
# toolchain file it ships. C++ exceptions are caught in JavaScript (-fexceptions): the
# WebAssembly exception instructions do not unwind through the stack switches of Asyncify.
set(REEFWISE_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where Debian's emscripten lives")
include(${REEFWISE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# The linker's JavaScript passes load Debian's acorn from the folder Debian's Node.js looks
# in by itself; a Node.js from elsewhere has to be told.
set(reefwise_node_modules /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${reefwise_node_modules})
