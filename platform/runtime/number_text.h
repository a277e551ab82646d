// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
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
inline double StrToD(const char* text, const char** end);

// The dimension boxes' rule for reading typed text as a number. The text ends at a NUL, and
// its first 31 characters are read: blanks (space, tab) around one decimal number allowed,
// anything else after the number refused, a zero refused unless its first character is the
// digit '0' (so "", "-0", ".0" and underflow are refused). Past those 31 characters only
// blanks may follow, so that no character left unread could change the value. A number too
// large for a double is refused too: its infinity would show as "inf", which the next
// reading of the box could only refuse. Returns false when refused and leaves value alone.
bool ParseNumberText(std::string_view text, double& value);

// StrToD's short path is here, inline, so that a caller reading many numbers, such as the
// catalogue loader, runs it without a call; any other text goes to the exact conversion in
// the library.
namespace detail {

// Every integer up to 2^53 is a double, and so is every power of ten up to 10^22
// (5^22 < 2^53); 19 digits always fit in 64 bits.
inline constexpr int kExactIntegerDigits = 19;
inline constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
inline constexpr int kLargestExactPowerOfTen = 22;
inline constexpr double kExactPowersOfTen[kLargestExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// One rounding per operation holds only where doubles are evaluated as doubles, not in a
// wider format.
static_assert(FLT_EVAL_METHOD == 0);

constexpr bool IsConversionSpace(char c)
{
    // \t, \n, \v, \f and \r are the codes 9 to 13.
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

constexpr bool IsExponentMarker(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Appends the digits from p to value and moves p past them. value wraps past 2^64; callers
// count the digits.
inline void ReadDigits(const char*& p, std::uint64_t& value)
{
    for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
        value = value * 10 + digit;
}

// The number at p (just past any sign) when it has the short form every catalogue number
// has: digits with an optional '.', no exponent marker after them, at most
// kExactIntegerDigits digits in all (leading zeros counted) and worth at most 2^53 without
// the point. Its value is then integer / 10^(digits after the point), one IEEE operation
// on two exact doubles: the correctly rounded result, and the very operation
// ConvertDecimal ends in for such a text. Returns false, with magnitude and end untouched,
// for any other text.
inline bool ConvertShortDecimal(const char* p, double& magnitude, const char*& end)
{
    static_assert(kExactIntegerDigits <= kLargestExactPowerOfTen);
    const char* const start = p;
    std::uint64_t integer = 0;
    ReadDigits(p, integer);
    std::ptrdiff_t digits = p - start;
    std::ptrdiff_t fraction_digits = 0;
    if (*p == '.') {
        const char* const fraction_start = ++p;
        ReadDigits(p, integer);
        fraction_digits = p - fraction_start;
        digits += fraction_digits;
    }
    if (digits == 0 || digits > kExactIntegerDigits || integer > kLargestExactInteger || IsExponentMarker(*p))
        return false;
    // A whole number needs no division: dividing by 10^0 = 1 gives the same double, only
    // some twenty cycles later.
    magnitude = static_cast<double>(integer);
    if (fraction_digits > 0)
        magnitude /= kExactPowersOfTen[fraction_digits];
    end = p;
    return true;
}

// Any text from p, just past the blanks and sign of text: the exact conversion.
double ConvertDecimal(const char* text, const char* p, bool negative, const char** end);

} // namespace detail

inline double StrToD(const char* text, const char** end)
{
    const char* p = text;
    while (detail::IsConversionSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    double magnitude = 0.0;
    const char* number_end = nullptr;
    if (!detail::ConvertShortDecimal(p, magnitude, number_end))
        return detail::ConvertDecimal(text, p, negative, end);
    if (end)
        *end = number_end;
    return negative ? -magnitude : magnitude;
}

} // namespace runtime
