# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# A browser build runs its tests under Node.js, on the host's own files (so a test reads the
# sources' fixtures and writes its scratch files where it does natively), and its exit
# status is main's. Node.js 18 and later have a fetch() of their own, which this emscripten
# would take for loading the .wasm file and which cannot load a plain path: it is switched
# off.
find_program(REEFWISE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${REEFWISE_NODE} --no-experimental-fetch)

set(REEFWISE_NODE_EXIT_GUARD ${PROJECT_SOURCE_DIR}/tests/support/node_exit_guard.js)

# Marks the tests that run under Node.js, each a test program of the same name: label web,
# and the link that makes them such, with the guard that fails a program whose main never
# returns.
function(reefwise_node_tests)
  foreach(test IN LISTS ARGN)
    target_link_options(${test} PRIVATE
      -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
      "SHELL:--pre-js ${REEFWISE_NODE_EXIT_GUARD}")
    set_property(TARGET ${test} APPEND PROPERTY LINK_DEPENDS ${REEFWISE_NODE_EXIT_GUARD})
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels "")
    endif()
    list(APPEND labels web)
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endforeach()
endfunction()
