// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/number_text.h"

#include "runtime/float_chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace runtime {

using namespace detail;

namespace {

constexpr int kFormDigits = 17;

// A finite, non-zero magnitude as d0.d1...d16 x 10^exponent, d0 never '0'.
struct SeventeenDigitForm {
    char digits[kFormDigits];
    int exponent;
};

// Adds one unit in the last place of digits[0..count) and reports whether the carry ran out
// of the left end (all nines), in which case every digit is left '0'.
bool IncrementDigits(char* digits, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// Rounds digits[0..count) up by one unit when round_digit is 5 or more. A carry out of the
// left end turns the digits into 1 followed by zeros and raises the exponent by one.
void RoundUpAt(char* digits, int count, char round_digit, int& exponent)
{
    if (round_digit >= '5' && IncrementDigits(digits, count)) {
        digits[0] = '1';
        ++exponent;
    }
}

// Reads the exponent of a scientific text: "...e+05", "...e-308".
int ScientificExponent(const char* e_marker, const char* end)
{
    int exponent = 0;
    std::from_chars(e_marker + 2, end, exponent);
    return e_marker[1] == '-' ? -exponent : exponent;
}

// The leading 18 significant digits of magnitude's exact decimal expansion, truncated.
//
// The scientific text at precision 24 (25 significant digits) is correctly rounded, so it equals the
// exact expansion truncated to 25 digits, plus possibly one unit in the 25th. Such a carry
// reaches the 18th digit only by turning digits 19..25 into zeros; when any of them is not
// '0', the first 18 digits are the exact ones. Otherwise (exact short values such as 24.0 or
// 0.125 land here too) the expansion is taken in full: 768 significant digits hold every
// double exactly.
void ExactLeadingDigits(double magnitude, char (&digits)[18], int& exponent)
{
    constexpr int kQuickPrecision = 24;
    constexpr int kExactPrecision = 767;
    char text[kExactPrecision + 16];
    auto result = ToCharsScientific(text, text + sizeof text, magnitude, kQuickPrecision);
    // text is "d.ddd...e+XX": significant digit i (from 0) sits at text[i + 1] for i >= 1.
    const bool carry_possible = std::all_of(text + 19, text + 26, [](char c) { return c == '0'; });
    if (carry_possible)
        result = ToCharsScientific(text, text + sizeof text, magnitude, kExactPrecision);
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, 17);
    const int precision = carry_possible ? kExactPrecision : kQuickPrecision;
    exponent = ScientificExponent(text + 2 + precision, result.ptr);
}

SeventeenDigitForm MakeSeventeenDigitForm(double magnitude)
{
    char exact[18];
    SeventeenDigitForm form;
    ExactLeadingDigits(magnitude, exact, form.exponent);
    std::memcpy(form.digits, exact, kFormDigits);
    RoundUpAt(form.digits, kFormDigits, exact[17], form.exponent);
    return form;
}

// Writes "nan", "inf" or "-inf" for a value that is not finite and reports whether it did.
bool AppendNonFinite(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "nan";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

void AppendExponent(std::string& out, int exponent)
{
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    char text[8];
    const auto end = std::to_chars(text, text + sizeof text, exponent < 0 ? -exponent : exponent).ptr;
    out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, 3 - (end - text))), '0');
    out.append(text, end);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

void AppendFixed2(std::string& out, double value)
{
    if (AppendNonFinite(out, value))
        return;
    if (value < 0)
        out += '-';
    if (value == 0) {
        out += "0.00";
        return;
    }
    const SeventeenDigitForm form = MakeSeventeenDigitForm(std::fabs(value));

    // scaled holds the value times 100, rounded: one digit per place from 10^exponent down to
    // the hundredths, after room for a carry and for the "0." of a value below one. The largest
    // double has 309 integer digits.
    constexpr int kCarryRoom = 1;
    char scaled[kCarryRoom + 2 + 309 + 2];
    char* const first = scaled + kCarryRoom + 2;
    const int places = form.exponent + 3;
    const int kept = std::clamp(places, 0, kFormDigits);
    std::memcpy(first, form.digits, static_cast<std::size_t>(kept));
    char* last = first + kept;
    if (places > kFormDigits) {
        std::memset(last, '0', static_cast<std::size_t>(places - kFormDigits));
        last += places - kFormDigits;
    }
    // The digit after the hundredths decides; when the value is below 0.001 it is a zero.
    const char round_digit = places >= 0 && places < kFormDigits ? form.digits[places] : '0';
    char* begin = first;
    if (round_digit >= '5' && IncrementDigits(first, kept))
        *--begin = '1';
    while (last - begin < 3)
        *--begin = '0';
    out.append(begin, last - 2);
    out += '.';
    out.append(last - 2, last);
}

void AppendGeneral15(std::string& out, double value)
{
    constexpr int kPrecision = 15;
    if (AppendNonFinite(out, value))
        return;
    if (value == 0) {
        out += '0';
        return;
    }
    if (value < 0)
        out += '-';
    SeventeenDigitForm form = MakeSeventeenDigitForm(std::fabs(value));
    RoundUpAt(form.digits, kPrecision, form.digits[kPrecision], form.exponent);
    const char* const digits = form.digits;
    int count = kPrecision;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const int exponent = form.exponent;
    if (exponent < -4 || exponent >= kPrecision) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        AppendExponent(out, exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else {
        const int integer_digits = exponent + 1;
        out.append(digits, static_cast<std::size_t>(std::min(count, integer_digits)));
        if (count > integer_digits) {
            out += '.';
            out.append(digits + integer_digits, static_cast<std::size_t>(count - integer_digits));
        } else {
            out.append(static_cast<std::size_t>(integer_digits - count), '0');
        }
    }
}

double detail::ConvertDecimal(const char* text, const char* p, bool negative, const char** end)
{
    // Digits past this many only tell whether the tail is zero; one sticky '1' stands for a
    // non-zero tail. A halfway point between two doubles has fewer than 770 significant
    // digits, so the kept digits decide the rounding exactly as the whole text would.
    constexpr int kKeptDigits = 800;
    // An exponent this large already over- or underflows whatever digits precede it, and
    // clamping it keeps the sum with the digit count far from integer overflow.
    constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

    char number[kKeptDigits + 32];
    number[0] = '0';
    number[1] = '.';
    char* const digits = number + 2;
    int kept = 0;
    bool dropped_nonzero = false;
    bool any_digit = false;
    // The value is 0.(significant digits) x 10^scale x 10^(written exponent).
    std::int64_t scale = 0;
    // The first kExactIntegerDigits significant digits as an integer, for the short path.
    std::uint64_t leading = 0;
    const auto take = [&](char c) {
        if (kept < kExactIntegerDigits)
            leading = leading * 10 + static_cast<unsigned>(c - '0');
        if (kept < kKeptDigits)
            digits[kept++] = c;
        else if (c != '0')
            dropped_nonzero = true;
    };
    for (; IsDigit(*p); ++p) {
        any_digit = true;
        if (kept > 0 || *p != '0') {
            take(*p);
            ++scale;
        }
    }
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p) {
            any_digit = true;
            if (kept > 0 || *p != '0')
                take(*p);
            else
                --scale;
        }
    }
    if (!any_digit) {
        if (end)
            *end = text;
        return 0.0;
    }
    if (IsExponentMarker(*p)) {
        const char* q = p + 1;
        const bool negative_exponent = *q == '-';
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q)) {
            std::int64_t written = 0;
            for (; IsDigit(*q); ++q)
                written = std::min(written * 10 + (*q - '0'), kExponentClamp);
            scale += negative_exponent ? -written : written;
            p = q;
        }
    }
    if (end)
        *end = p;

    double magnitude = 0.0;
    // Short texts that ConvertShortDecimal leaves here for their exponent: with all kept
    // digits in leading and the value leading x 10^power, both operands below are exact
    // doubles, so the one IEEE multiplication or division rounds the exact decimal value
    // once, to nearest.
    const std::int64_t power = scale - kept;
    if (kept > 0 && kept <= kExactIntegerDigits && leading <= kLargestExactInteger &&
        power >= -kLargestExactPowerOfTen && power <= kLargestExactPowerOfTen) {
        const double integer = static_cast<double>(leading);
        magnitude = power >= 0 ? integer * kExactPowersOfTen[power] : integer / kExactPowersOfTen[-power];
    } else if (kept == 0 || scale < -324) {
        // 0.d... x 10^scale lies in [10^(scale-1), 10^scale): above 10^309 it overflows,
        // below 10^-324 (under half the smallest subnormal) it rounds to zero.
        magnitude = 0.0;
    } else if (scale > 310) {
        magnitude = std::numeric_limits<double>::infinity();
    } else {
        if (dropped_nonzero)
            digits[kept++] = '1';
        char* tail = digits + kept;
        *tail++ = 'e';
        tail = std::to_chars(tail, number + sizeof number, scale).ptr;
        if (FromChars(number, tail, magnitude).ec == std::errc::result_out_of_range)
            magnitude = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

bool ParseNumberText(std::string_view text, double& value)
{
    constexpr std::size_t kReadLength = 31;
    // An embedded NUL ends the text, as it ends the box's text.
    text = text.substr(0, text.find('\0'));
    // Characters past the ones read would be left out of the value: only blanks may stand
    // there, so a long text is never read as some other number.
    if (text.size() > kReadLength && !std::all_of(text.begin() + kReadLength, text.end(), IsBlank))
        return false;
    char box[kReadLength + 1] = {};
    if (!text.empty())
        std::memcpy(box, text.data(), std::min(text.size(), kReadLength));
    const char* p = box;
    while (IsBlank(*p))
        ++p;
    const char first = *p;
    const char* end = p;
    const double number = StrToD(p, &end);
    if ((number == 0 && first != '0') || std::isinf(number))
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    value = number;
    return true;
}

} // namespace runtime
