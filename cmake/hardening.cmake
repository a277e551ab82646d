# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers

# The hardening a Linux distribution builds its packages with: fortified C library calls, a
# stack protector, position-independent executables, and relocations that are all resolved
# at start and then made read-only (relro, bind-now). The sanitizer and fuzz builds bring
# their own instrumentation and go without; other systems' linkers lack these flags.
if(NOT REEFWISE_SANITIZE AND NOT REEFWISE_FUZZ AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # The fortified calls need the optimiser, so a Debug build keeps the plain ones.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=3>)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
