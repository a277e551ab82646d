#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
# Usage: check_format.sh CLANG_FORMAT   (from the project's root)
# Fails, naming them, when any tracked C++ file differs from what clang-format writes.
set -eu
clang_format=$1
"$clang_format" --version | grep -q 'version 14\.' ||
  { echo "format_check wants clang-format 14, as Debian 12 ships it: $("$clang_format" --version)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# One run over all files; its warnings name the file and line of each difference.
# shellcheck disable=SC2086 # the file list is split on purpose; tracked names hold no blanks
if ! report=$("$clang_format" --dry-run --Werror $files 2>&1); then
  printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/not formatted: \1/p' | sort -u
  exit 1
fi
