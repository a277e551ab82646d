// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "tools/computation.h"
#include "tools/request.h"

#include <string>

// What reefwise-report prints, in each format. The machine formats keep one schema for every
// shape: JSON objects with the same keys, a size a shape has no being null, and CSV with one
// fixed header, its columns the JSON fields, so rows of any shapes go into one file. The
// manual page gives the schema, stable: a change of it would come only with a new major
// version of Reefwise.
namespace tool {

// The seven-line report (its lines ending in LF, or CR LF when crlf), one JSON object, or a
// CSV header and row.
std::string WriteReport(const TankReport& report, Format format, bool crlf);

// One tank a line (tab-separated), a JSON array of objects, or a CSV header and a row a tank.
std::string WriteListing(const Listing& listing, Format format);

} // namespace tool
