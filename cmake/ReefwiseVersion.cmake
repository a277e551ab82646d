# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# REEFWISE_VERSION: the version the program's version data carries (its ProductVersion
# string), and REEFWISE_FILE_VERSION its four-part FileVersion ("1, 0, 1, 1" as 1.0.1.1),
# for the packages.
file(STRINGS ${PROJECT_SOURCE_DIR}/res/reefwise_resources.cpp reefwise_version_line
     REGEX "\"ProductVersion\", \"\\\\\"[0-9.]+\\\\\"\"" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+\\.[0-9.]+" REEFWISE_VERSION "${reefwise_version_line}")
if(NOT REEFWISE_VERSION)
  message(FATAL_ERROR "No ProductVersion found in res/reefwise_resources.cpp")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/res/reefwise_resources.cpp reefwise_file_version_line
     REGEX "\"FileVersion\", \"[0-9]+, [0-9]+, [0-9]+, [0-9]+\"" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+, [0-9]+, [0-9]+, [0-9]+" REEFWISE_FILE_VERSION "${reefwise_file_version_line}")
string(REPLACE ", " "." REEFWISE_FILE_VERSION "${REEFWISE_FILE_VERSION}")
if(NOT REEFWISE_FILE_VERSION)
  message(FATAL_ERROR "No FileVersion found in res/reefwise_resources.cpp")
endif()
