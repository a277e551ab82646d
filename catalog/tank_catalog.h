// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "catalog/tank.h"
#include "runtime/line_reader.h"
#include "runtime/types.h"

// The catalogue file's name. It is relative: the program reads it from the current
// directory, not from the directory that holds the executable.
inline constexpr char kTankCatalogFileName[] = "Reefwise.dat";

// Reads the catalogue file at path and appends its accepted records to tanks, in file
// order, without clearing it first. Each record line's values go through scratch.Set, and a
// copy of scratch is appended when Set accepts them; scratch ends holding the last accepted
// record, or as it was if no line was accepted. Returns FALSE, with tanks unchanged, when
// the file cannot be opened; otherwise TRUE, also for an empty file or one with no
// acceptable line. A read error part-way counts as the end of the file.
BOOL LoadTankCatalogFile(const char* path, CTankArray& tanks, CTank& scratch);

// The same rules over lines from any reader, to its end.
//
// A UTF-8 byte order mark where the reader starts (the start of the file) is skipped. Each
// line, or each 99-character piece of a longer one, is read on its own. Leading
// blanks (space, tab, vertical tab, form feed, carriage return) are dropped; what is then
// empty or begins with '#' is skipped. Any other line is a record: fields separated by
// commas, where a comma in the line's last place is no separator. A record needs five
// fields: name, length, width, height (inches) and a fifth value, converted as
// runtime::StrToD does, and is refused unless each size is one the window can show
// (IsCatalogueSize) and CTank::Set takes the values. A line with fewer fields is refused;
// with more, the fifth field runs to the end of the line, so its number stops at the next
// comma. Names keep the file's bytes.
void LoadTankCatalogLines(runtime::LineReader& reader, CTankArray& tanks, CTank& scratch);
