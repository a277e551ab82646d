// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <string>
#include <string_view>

// How reefwise-report writes values: names from a catalogue made safe for a terminal and for
// tab-separated lines, JSON strings and numbers, CSV fields. The names' bytes themselves are
// never changed, only written out differently.
namespace tool {

// A name as text: a backslash becomes "\\", a tab "\t", a line feed "\n", a carriage return
// "\r", and any other control character "\xHH" for each of its bytes: C0 (below 0x20), DEL
// (0x7f) and C1, which in a UTF-8 name is the character U+0080 to U+009F ("\xc2\x9b") and
// in any other name each byte 0x80 to 0x9f, and in a UTF-8 name the bidirectional controls
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069: "\xe2\x80\xae"). Everything
// else is copied, so the text holds no tab or line end, cannot command a terminal and
// cannot reorder what a terminal shows beside it.
std::string EscapedText(std::string_view bytes);

// A JSON string, quotes included, of the name as the window shows it: UTF-8 when its bytes
// are UTF-8, else Windows-1252. '"', '\' and the control characters (C0, DEL, C1) are
// escaped, and so are the bidirectional controls ("\u202e"), so the output is valid JSON
// whatever the bytes and shows in a terminal as plainly as text does.
void AppendJsonString(std::string& out, std::string_view bytes);

// The shortest decimal text that reads back as the same double ("24", "0.1", "1e+300").
void AppendShortest(std::string& out, double value);

// A JSON number: the shortest text, or null for a value that is not finite.
void AppendJsonNumber(std::string& out, double value);

// value with at most the given number of significant digits, as printf's "%.*g" writes it.
void AppendSignificant(std::string& out, double value, int digits);

// A CSV field (RFC 4180): quoted, with its quotes doubled, when it holds a quote, a comma or
// a line end; text should already be escaped (EscapedText) when it comes from a file.
void AppendCsvField(std::string& out, std::string_view text);

} // namespace tool
