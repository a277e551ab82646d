// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/float_chars_fallback.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace runtime::fallback {

namespace {

// A non-negative integer of up to kLimbs x 32 bits, least significant limb first. The
// largest one either conversion makes is below 2^2800: a double's exact decimal digits
// (m x 5^1074 < 2^2547), or 801 decimal digits scaled against 5^1126 for the nearest double.
class BigInteger {
public:
    static constexpr int kLimbs = 100;

    explicit BigInteger(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            m_limbs[m_size++] = static_cast<std::uint32_t>(value);
    }

    bool IsZero() const { return m_size == 0; }

    int BitLength() const
    {
        if (m_size == 0)
            return 0;
        return (m_size - 1) * 32 + (32 - std::countl_zero(m_limbs[m_size - 1]));
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0)
    {
        std::uint64_t carry = addend;
        for (int i = 0; i < m_size; ++i) {
            const std::uint64_t product = std::uint64_t{m_limbs[i]} * factor + carry;
            m_limbs[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            Push(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOfFive(int exponent)
    {
        constexpr std::uint32_t kFiveToThe13 = 1220703125;
        for (; exponent >= 13; exponent -= 13)
            MultiplyAdd(kFiveToThe13);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 5;
        MultiplyAdd(rest);
    }

    void ShiftLeft(int bits)
    {
        if (m_size == 0 || bits == 0)
            return;
        const int limbs = bits / 32;
        const int shift = bits % 32;
        assert(m_size + limbs + 1 <= kLimbs);
        if (shift != 0) {
            Push(0);
            for (int i = m_size - 1; i > 0; --i)
                m_limbs[i] = m_limbs[i] << shift | m_limbs[i - 1] >> (32 - shift);
            m_limbs[0] <<= shift;
            Trim();
        }
        if (limbs != 0) {
            std::memmove(m_limbs + limbs, m_limbs, static_cast<std::size_t>(m_size) * sizeof m_limbs[0]);
            std::fill(m_limbs, m_limbs + limbs, 0u);
            m_size += limbs;
        }
    }

    void ShiftRightOne()
    {
        for (int i = 0; i < m_size; ++i)
            m_limbs[i] = m_limbs[i] >> 1 | (i + 1 < m_size ? m_limbs[i + 1] << 31 : 0);
        Trim();
    }

    // Subtracts other, which must not be larger.
    void Subtract(const BigInteger& other)
    {
        std::int64_t borrow = 0;
        for (int i = 0; i < m_size; ++i) {
            std::int64_t difference = std::int64_t{m_limbs[i]} - borrow - (i < other.m_size ? other.m_limbs[i] : 0);
            borrow = difference < 0;
            m_limbs[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        assert(borrow == 0);
        Trim();
    }

    // Divides by divisor and returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (int i = m_size - 1; i >= 0; --i) {
            const std::uint64_t part = remainder << 32 | m_limbs[i];
            m_limbs[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    friend int Compare(const BigInteger& a, const BigInteger& b)
    {
        if (a.m_size != b.m_size)
            return a.m_size < b.m_size ? -1 : 1;
        for (int i = a.m_size - 1; i >= 0; --i)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

private:
    void Push(std::uint32_t limb)
    {
        assert(m_size < kLimbs);
        m_limbs[m_size++] = limb;
    }

    void Trim()
    {
        while (m_size > 0 && m_limbs[m_size - 1] == 0)
            --m_size;
    }

    std::uint32_t m_limbs[kLimbs];
    int m_size = 0;
};

constexpr int kMantissaBits = 53;
constexpr int kMinUnitExponent = -1074; // the smallest subnormal is 2^-1074
constexpr int kMaxExponent = 1023;

// ---- To text ----

// A double's exact decimal expansion holds at most 767 significant digits.
constexpr int kMaxExactDigits = 768;

struct ExactDecimal {
    char digits[kMaxExactDigits];
    int count;
    int exponent; // of the first digit
};

// The exact decimal value of a finite, non-zero magnitude: m x 2^e is m x 2^e when e >= 0,
// and (m x 5^-e) x 10^e when not.
ExactDecimal ExactDigitsOf(double magnitude)
{
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    // fraction is in [0.5, 1): scaled to an integer of up to 53 bits, exactly.
    int unit_exponent = std::max(binary_exponent - kMantissaBits, kMinUnitExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, binary_exponent - unit_exponent));
    BigInteger number(mantissa);
    int decimal_shift = 0;
    if (unit_exponent >= 0) {
        number.ShiftLeft(unit_exponent);
    } else {
        number.MultiplyByPowerOfFive(-unit_exponent);
        decimal_shift = unit_exponent;
    }
    // Nine digits at a time from the right, then turned around.
    ExactDecimal exact;
    char reversed[kMaxExactDigits + 9];
    int count = 0;
    while (!number.IsZero()) {
        std::uint32_t chunk = number.DivideBy(1000000000);
        const bool last = number.IsZero();
        for (int i = 0; i < 9 && (!last || chunk != 0); ++i, chunk /= 10)
            reversed[count++] = static_cast<char>('0' + chunk % 10);
    }
    std::reverse_copy(reversed, reversed + count, exact.digits);
    exact.count = count;
    exact.exponent = count - 1 + decimal_shift;
    // Trailing zeros say nothing the exponent does not.
    while (exact.count > 1 && exact.digits[exact.count - 1] == '0')
        --exact.count;
    return exact;
}

// Rounds the digits to `kept` significant ones, half to even on the exact tail. A carry out
// of the first digit makes them 1 followed by zeros, one place up.
void RoundToDigits(ExactDecimal& exact, int kept)
{
    if (exact.count <= kept)
        return;
    const char first_dropped = exact.digits[kept];
    const bool more_after =
        std::any_of(exact.digits + kept + 1, exact.digits + exact.count, [](char c) { return c != '0'; });
    const bool odd = kept > 0 && (exact.digits[kept - 1] - '0') % 2 == 1;
    const bool up = first_dropped > '5' || (first_dropped == '5' && (more_after || odd));
    exact.count = kept;
    if (!up)
        return;
    int i = kept - 1;
    for (; i >= 0 && exact.digits[i] == '9'; --i)
        exact.digits[i] = '0';
    if (i >= 0) {
        ++exact.digits[i];
    } else {
        exact.digits[0] = '1';
        ++exact.exponent;
    }
}

std::to_chars_result CopyOut(char* first, char* last, const char* text, std::size_t length)
{
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

// ---- From text ----

// Digits past this many only tell whether the tail is zero; one sticky '1' after them stands
// for a tail that is not. A halfway point between two doubles has fewer than 770
// significant digits, so the kept digits round as the whole text would.
constexpr int kKeptDigits = 800;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with word, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (Lower(p[i]) != word[i])
            return false;
    return true;
}

// "inf", "infinity", "nan" or "nan(letters, digits, _)" at p; returns its end, or nullptr.
const char* ReadWord(const char* p, const char* last, double& magnitude)
{
    if (StartsWithWord(p, last, "infinity")) {
        magnitude = std::numeric_limits<double>::infinity();
        return p + 8;
    }
    if (StartsWithWord(p, last, "inf")) {
        magnitude = std::numeric_limits<double>::infinity();
        return p + 3;
    }
    if (!StartsWithWord(p, last, "nan"))
        return nullptr;
    magnitude = std::numeric_limits<double>::quiet_NaN();
    p += 3;
    if (p != last && *p == '(') {
        const char* q = p + 1;
        while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_'))
            ++q;
        if (q != last && *q == ')')
            return q + 1;
    }
    return p;
}

// The significant digits of a decimal text and where its point goes: the value is
// 0.digits x 10^scale.
struct DecimalText {
    char digits[kKeptDigits + 1];
    int count = 0;
    std::int64_t scale = 0;
    const char* end = nullptr; // nullptr when no digit starts the text
};

DecimalText ReadDecimal(const char* p, const char* last)
{
    // An exponent this large already over- or underflows whatever digits precede it, and
    // clamping it keeps the sum with the digit count far from integer overflow.
    constexpr std::int64_t kExponentClamp = 1'000'000'000'000;
    DecimalText text;
    bool any_digit = false;
    bool dropped_nonzero = false;
    const auto take = [&](char c) {
        if (text.count < kKeptDigits)
            text.digits[text.count++] = c;
        else if (c != '0')
            dropped_nonzero = true;
    };
    for (; p != last && IsDigit(*p); ++p) {
        any_digit = true;
        if (text.count > 0 || *p != '0') {
            take(*p);
            ++text.scale;
        }
    }
    if (p != last && *p == '.') {
        for (++p; p != last && IsDigit(*p); ++p) {
            any_digit = true;
            if (text.count > 0 || *p != '0')
                take(*p);
            else
                --text.scale;
        }
    }
    if (!any_digit)
        return text;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negative = q != last && *q == '-';
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        if (q != last && IsDigit(*q)) {
            std::int64_t written = 0;
            for (; q != last && IsDigit(*q); ++q)
                written = std::min(written * 10 + (*q - '0'), kExponentClamp);
            text.scale += negative ? -written : written;
            p = q;
        }
    }
    if (dropped_nonzero)
        text.digits[text.count++] = '1';
    text.end = p;
    return text;
}

// The double nearest 0.digits x 10^scale, ties to even; an infinity above the largest
// double's rounding range, zero below half the smallest subnormal.
double NearestDouble(const DecimalText& text)
{
    if (text.count == 0 || text.scale < -330)
        return 0.0; // below 10^-330: far under half of 2^-1074
    if (text.scale > 310)
        return std::numeric_limits<double>::infinity(); // at least 10^309
    // value = integer x 10^power = (numerator / denominator) x 2^power
    BigInteger numerator(0);
    for (int i = 0; i < text.count;) {
        // Nine digits at a time: 10^9 < 2^32.
        std::uint32_t factor = 1;
        std::uint32_t chunk = 0;
        for (const int end = std::min(i + 9, text.count); i < end; ++i, factor *= 10)
            chunk = chunk * 10 + static_cast<std::uint32_t>(text.digits[i] - '0');
        numerator.MultiplyAdd(factor, chunk);
    }
    BigInteger denominator(1);
    const int power = static_cast<int>(text.scale) - text.count;
    if (power >= 0)
        numerator.MultiplyByPowerOfFive(power);
    else
        denominator.MultiplyByPowerOfFive(-power);

    // Scale by 2^shift so that quotient = floor(numerator x 2^shift / denominator) has
    // exactly 54 bits: 53 for the mantissa and one to round on, the remainder sticky.
    int shift = kMantissaBits - (numerator.BitLength() - denominator.BitLength());
    if (shift >= 0)
        numerator.ShiftLeft(shift);
    else
        denominator.ShiftLeft(-shift);
    BigInteger top = denominator;
    top.ShiftLeft(kMantissaBits);
    if (Compare(numerator, top) < 0) {
        numerator.ShiftLeft(1);
        ++shift;
    }
    std::uint64_t quotient = 0;
    for (int bit = kMantissaBits; bit >= 0; --bit) {
        if (Compare(numerator, top) >= 0) {
            numerator.Subtract(top);
            quotient |= std::uint64_t{1} << bit;
        }
        top.ShiftRightOne();
    }
    const bool sticky = !numerator.IsZero();

    // value ~ quotient x 2^exponent, quotient in [2^53, 2^54): its last unit is kept where
    // the double's mantissa ends, or at 2^-1074 for a subnormal.
    const int exponent = power - shift;
    if (exponent + kMantissaBits > kMaxExponent)
        return std::numeric_limits<double>::infinity();
    const int unit = std::max(exponent + 1, kMinUnitExponent);
    const int dropped = unit - exponent;
    if (dropped > kMantissaBits + 1)
        return 0.0; // below half the smallest subnormal
    std::uint64_t kept = quotient >> dropped;
    const std::uint64_t rest = quotient & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0)))
        ++kept;
    // kept <= 2^53 is exact as a double; a carry to 2^1024 makes ldexp's infinity.
    return std::ldexp(static_cast<double>(kept), unit);
}

} // namespace

std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision)
{
    if (precision < 0)
        precision = 6;
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return CopyOut(first, last, negative ? "-nan" : "nan", negative ? 4 : 3);
    if (std::isinf(value))
        return CopyOut(first, last, negative ? "-inf" : "inf", negative ? 4 : 3);

    ExactDecimal exact{};
    if (value == 0) {
        exact.digits[0] = '0';
        exact.count = 1;
        exact.exponent = 0;
    } else {
        exact = ExactDigitsOf(std::fabs(value));
        RoundToDigits(exact, precision + 1);
    }
    const int exponent = exact.exponent;
    const int exponent_digits = std::abs(exponent) >= 100 ? 3 : 2;
    const std::size_t length = (negative ? 1 : 0) + 1 + (precision > 0 ? 1 + static_cast<std::size_t>(precision) : 0) +
                               2 + static_cast<std::size_t>(exponent_digits);
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    char* out = first;
    if (negative)
        *out++ = '-';
    *out++ = exact.digits[0];
    if (precision > 0) {
        *out++ = '.';
        const int written = std::min(exact.count - 1, precision);
        std::memcpy(out, exact.digits + 1, static_cast<std::size_t>(written));
        std::memset(out + written, '0', static_cast<std::size_t>(precision - written));
        out += precision;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    int magnitude = std::abs(exponent);
    for (int i = exponent_digits - 1; i >= 0; --i, magnitude /= 10)
        out[i] = static_cast<char>('0' + magnitude % 10);
    out += exponent_digits;
    return {out, std::errc{}};
}

std::from_chars_result FromChars(const char* first, const char* last, double& value)
{
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    double magnitude = 0.0;
    if (const char* end = ReadWord(p, last, magnitude)) {
        value = negative ? -magnitude : magnitude;
        return {end, std::errc{}};
    }
    const DecimalText text = ReadDecimal(p, last);
    if (!text.end)
        return {first, std::errc::invalid_argument};
    magnitude = NearestDouble(text);
    if (std::isinf(magnitude) || (magnitude == 0 && text.count > 0))
        return {text.end, std::errc::result_out_of_range};
    value = negative ? -magnitude : magnitude;
    return {text.end, std::errc{}};
}

} // namespace runtime::fallback
