#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
# Usage: without_display_test.sh PROGRAM
# With no display named, or one that cannot be reached, the program exits 1 with one line
# on standard error that says how to run it without a desktop.
for display in "" ":65000"
do
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$1" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
     ! printf '%s' "$err" | grep -qF 'xvfb-run ./run'
  then
    printf 'with DISPLAY="%s": status %s, and on stderr:\n%s\n' "$display" "$status" "$err"
    exit 1
  fi
done
