# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
# Orca runs this as it loads the test's settings. Its debug log is what the test reads as
# Orca speaks: each line goes out to the file as it is written, not a buffer at a time.
import orca.debug

if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
