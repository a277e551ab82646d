// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "catalog/tank.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Where reefwise-report's tank catalogue comes from, and reading it by the catalogue's own
// rules.
namespace tool {

struct Catalogue {
    CTankArray tanks;
    std::string name; // as messages name it: the file's path, or "standard input"
};

// The catalogue --catalog names ("-" reads input to its end), or when none is named the
// first of CatalogueCandidates that is a regular file. Throws InputError when there is none,
// when it cannot be opened or read, and when memory runs out while it is read.
Catalogue LoadCatalogue(const std::optional<std::string>& given, std::FILE* input);

// Where the catalogue is looked for, in order, as the reefwise command looks: Reefwise.dat in
// the current folder; then in $XDG_DATA_HOME/reefwise, or ~/.local/share/reefwise when that
// is unset (a folder from the environment counts only when it is an absolute path); then
// the catalogue installed with the tool, in share/reefwise beside the bin folder it runs
// from. On Windows: the current folder, then the program's own folder.
std::vector<std::string> CatalogueCandidates();

} // namespace tool
