#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# at_dpi.sh DPI PREFIX WINE PROGRAM [ARGUMENT...]   runs PROGRAM under WINE in the booted
#                                                  PREFIX with the screen at DPI dots per inch
#
# The resolution is the prefix's, read by each program as it starts: it is set for this
# run and put back to the 96 the prefix boots with afterwards, so the tests that run later
# see the usual screen. REEFWISE_DPI tells the program what it was started at.
set -u
dpi=$1
prefix=$2
wine=$3
shift 3
here=$(dirname "$0")
WINEPREFIX=$prefix
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
key='HKCU\Control Panel\Desktop'
set_dpi() { "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1; }
set_dpi "$dpi" || { echo "at_dpi.sh: cannot set the resolution to $dpi" >&2; exit 1; }
trap 'set_dpi 96' EXIT
REEFWISE_DPI=$dpi "$here/../../cmake/wine-run" "$prefix" "$wine" "$@"
