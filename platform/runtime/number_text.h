// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <string>
#include <string_view>

// The runtime library's number rules: the two printf-style conversions the program prints
// with, and the text-to-number conversion it reads with. They keep no state and ignore the
// C locale: the decimal point is always '.'.
namespace runtime {

// Appends "%.2f" of value: fixed point, two decimals. The digits come from the value's
// 17-significant-digit form (18 exact digits, the 17th rounded up when the 18th is 5 or
// more); the hundredths are then rounded half away from zero from those digits, so
// 0.125 -> "0.13" and 2.675 -> "2.67". Only a value below zero gets a "-" ("-0.00" for
// -0.001, "0.00" for -0.0). Infinities print "inf" and "-inf", not-a-number "nan".
void AppendFixed2(std::string& out, double value);

// Appends "%.*g" with precision 15: 15 significant digits taken from the same 17-digit form,
// trailing zeros and a bare point dropped, exponent notation (at least three exponent digits,
// "1e-005", "1e+015") when the decimal exponent is below -4 or above 14. Zero of either sign
// prints "0"; infinities "inf" and "-inf", not-a-number "nan".
void AppendGeneral15(std::string& out, double value);

// Text to double: skips leading white space (space, \t, \n, \v, \f, \r), then reads an
// optional sign, digits with an optional '.', and an optional exponent introduced by e, E,
// d or D. The result is the double nearest the decimal value (ties to even); too large
// becomes an infinity, too small zero, each with the number's sign. No words for infinity
// or not-a-number and no hexadecimal. When no number starts the text the result is 0 and
// *end is text. *end (when end is not null) points just past what was converted.
double StrToD(const char* text, const char** end);

// The dimension boxes' rule for reading typed text as a number. The text ends at a NUL, and
// its first 31 characters are read: blanks (space, tab) around one decimal number allowed,
// anything else after the number refused, a zero refused unless its first character is the
// digit '0' (so "", "-0", ".0" and underflow are refused). Past those 31 characters only
// blanks may follow, so that no character left unread could change the value. A number too
// large for a double is refused too: its infinity would show as "inf", which the next
// reading of the box could only refuse. Returns false when refused and leaves value alone.
bool ParseNumberText(std::string_view text, double& value);

} // namespace runtime
