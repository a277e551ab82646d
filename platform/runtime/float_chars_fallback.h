// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// Exact conversions of doubles to and from decimal text, for a standard library without
// std::to_chars and std::from_chars for floating point. They work on the exact binary and
// decimal values with integers of a few thousand bits, so every result is correctly
// rounded; they are slower than a library's, which is used wherever there is one
// (float_chars.h). Every build compiles them, so their tests compare them with the C
// library's exact printing and reading on every build.

#include <charconv>

namespace runtime::fallback {

// As std::to_chars with std::chars_format::scientific: "d.ddde+XX" with precision digits
// after the point (none and no point at precision 0; a negative precision means 6), the
// exact value rounded half to even, an exponent of at least two digits, "-" for a negative
// sign (also of -0.0); "inf", "-inf", "nan" and "-nan" for the values that are not finite.
// Returns {last, std::errc::value_too_large} when the text does not fit.
std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision);

// As std::from_chars with std::chars_format::general: an optional '-', then digits with an
// optional '.' (at least one digit) and an optional exponent (e or E, an optional sign,
// digits), or "inf", "infinity", "nan" or "nan(...)" in any case. The result is the
// double nearest the decimal value, ties to even. std::errc::invalid_argument when no
// number starts the text; std::errc::result_out_of_range, value left alone, when the
// nearest double is an infinity or a zero the digits are not.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

} // namespace runtime::fallback
