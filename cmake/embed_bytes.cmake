# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
#   cmake -DINPUT=FILE -DOUTPUT=FILE -P embed_bytes.cmake
# Writes INPUT's bytes as a comma-separated list, sixteen to a line, to be included inside a
# C++ array's braces.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "....." 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "${bytes}\n")
