// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstddef>
#include <string_view>

// What a line of the catalogue can hold, as the loader reads it: how much of a line is read
// at once, which names come back as themselves and which sizes the window can show. The
// loader reads by these rules, and whoever writes a line that must load back asks them here.

// A line is read this many characters at a time; the rest of a longer line is read as lines
// of its own.
inline constexpr std::size_t kCatalogueLineLength = 99;

// What some editors write first in a file saved as UTF-8; the loader skips it there, and
// only there.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Centimetres per inch: a record's sizes are inches, shown times this under metric units.
inline constexpr double kCentimetresPerInch = 2.54;

// The largest size, in centimetres, that a dimension box writes ("%.*g", 15 digits) as text
// it reads back. The text of a larger double may round up past the largest double, which
// reads as too large and is refused, so a locked box holding it could never be read.
inline constexpr double kLargestShownCentimetres = 1.79769313486231e308;

// A length, width or height in inches that a record may hold: greater than zero and, in
// centimetres, at most kLargestShownCentimetres, so the boxes show it under either units as
// a number they read back. A not-a-number fails the first test.
inline bool IsCatalogueSize(double inches)
{
    return inches > 0.0 && inches * kCentimetresPerInch <= kLargestShownCentimetres;
}

// Why a name, written first on a record line, would not load back as that name wherever
// the line stands in the file.
enum class CatalogueNameFault {
    None,
    Empty,         // a record with an empty name is refused
    Comma,         // the first comma ends the name
    LineEnd,       // a line feed ends the line; a carriage return reads as one to an editor
    CtrlZ,         // a Ctrl-Z ends the file
    Nul,           // the line's text ends at a NUL
    LeadingBlank,  // blanks before a line's text are dropped
    Comment,       // a line whose text begins with '#' is a comment
    ByteOrderMark, // on the file's first line a UTF-8 byte order mark is skipped
};
CatalogueNameFault NameFaultOf(std::string_view name);
