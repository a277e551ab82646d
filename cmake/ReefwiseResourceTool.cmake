# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# reefwise_resource_tool(COMMAND_VAR DEPENDS_VAR): how a custom command runs
# reefwise-resources (tools/resources/), which writes the program's resources as files, and
# what it then depends on.
#
# The tool runs while building, so it must be a program of the machine that builds. A native
# build has it as a target of its own. A cross build (the Windows presets) builds it from the
# same source tree as a project of its own, configured for the building machine alone (no Qt,
# no tests), as an external project that is brought up to date on every build: a change to
# the resources or the tool rebuilds it before anything reads what it writes, which a copy
# made once at configure time would not.
include_guard(GLOBAL)

function(reefwise_resource_tool command_var depends_var)
  if(NOT CMAKE_CROSSCOMPILING)
    set(${command_var} reefwise-resources PARENT_SCOPE)
    set(${depends_var} reefwise-resources PARENT_SCOPE)
    return()
  endif()
  set(host ${CMAKE_BINARY_DIR}/host-tools)
  set(tool ${host}/build/tools/resources/reefwise-resources)
  if(CMAKE_HOST_WIN32)
    string(APPEND tool .exe)
  endif()
  if(NOT TARGET reefwise_host_tools)
    include(ExternalProject)
    ExternalProject_Add(reefwise_host_tools
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      PREFIX ${host}
      BINARY_DIR ${host}/build
      # The host's own compilers: no toolchain file, whatever the outer build was given.
      CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_BUILD_TYPE=Release
                 -DREEFWISE_WITH_QT=OFF -DREEFWISE_TESTS=OFF -DREEFWISE_BENCH=OFF
      BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target reefwise-resources
      BUILD_BYPRODUCTS ${tool}
      BUILD_ALWAYS TRUE
      INSTALL_COMMAND "")
  endif()
  set(${command_var} ${tool} PARENT_SCOPE)
  set(${depends_var} ${tool} reefwise_host_tools PARENT_SCOPE)
endfunction()
