# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# Windows builds run their tests and tools under Wine. Each build folder has its own Wine
# prefix, created once and kept. Wine's background processes (the server and the services
# it starts) outlive the program that started them and keep its standard streams open, so a
# test that started them would hold ctest's pipes for ever: the prefix is booted by a fixture
# with every standard stream closed, and the server is kept alive until the cleanup fixture
# stops it.
if(NOT REEFWISE_WINE)
  message(FATAL_ERROR "Windows builds run their tests under Wine; install wine (scripts/setup)")
endif()

set(REEFWISE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# A program under Wine runs in the booted prefix, on the prefix's display.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${REEFWISE_WINE_PREFIX} ${REEFWISE_WINE})

set(reefwise_wine_prefix_script ${CMAKE_CURRENT_LIST_DIR}/wine-prefix)
add_test(NAME wine_prefix_boot COMMAND ${reefwise_wine_prefix_script} boot ${REEFWISE_WINE_PREFIX})
add_test(NAME wine_prefix_stop COMMAND ${reefwise_wine_prefix_script} stop ${REEFWISE_WINE_PREFIX})
set_tests_properties(wine_prefix_boot PROPERTIES FIXTURES_SETUP wine LABELS win32 TIMEOUT 120)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine LABELS win32 TIMEOUT 60)

# Marks tests that run under Wine: label win32, and the booted prefix.
function(reefwise_wine_tests)
  foreach(test IN LISTS ARGN)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels "")
    endif()
    set_tests_properties(${test} PROPERTIES LABELS "${labels};win32" FIXTURES_REQUIRED wine)
  endforeach()
endfunction()
