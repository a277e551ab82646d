// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/resource_module.h"

#include <string>

namespace tool {

// The Windows resource script of the program file: each icon group of the module, by its id,
// from "<iconFolder>/icon<id>.ico", the manifest, and the
// version information exactly as the module holds it (fixed part, string tables in order,
// translations), for a 32-bit Windows application in English (United States).
//
// Throws std::invalid_argument for text a script cannot hold as it stands: a character
// outside printable ASCII, or a backslash, which the resource compiler reads as an escape.
std::string ResourceScript(const platform::ResourceModule& module, const std::string& iconFolder,
                           const std::string& manifest);

} // namespace tool
