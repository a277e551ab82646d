// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/float_chars.h"
#include "runtime/number_text.h"
#include "tests/runtime/exactness_support.h"
#include "tests/runtime/number_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace exactness;

void CheckBothFormats(double value, MismatchLog& fixed, MismatchLog& general)
{
    fixed.Check(Fixed2(value), reference::Fixed2(value), value);
    general.Check(General15(value), reference::General15(value), value);
}

// Values at and next to the places where "%.2f" and "%.*g" round: thousandths, odd
// two-hundredths (the halfway points of the hundredths), their neighbours, negated.
std::vector<double> ValuesNearTies()
{
    std::vector<double> values;
    const auto add = [&](double v) {
        for (const double w : {v, std::nextafter(v, -1e300), std::nextafter(v, 1e300)}) {
            values.push_back(w);
            values.push_back(-w);
        }
    };
    for (int k = 0; k <= Count(20000); ++k) {
        add(k / 1000.0);
        add(k / 200.0);
    }
    // Sixteen significant digits ending in 5, at many scales: halfway for fifteen digits.
    std::mt19937_64 random(1616);
    for (int i = 0; i < Count(20000); ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%llu5e%d",
                      static_cast<unsigned long long>(random() % 900000000000000ULL + 100000000000000ULL),
                      static_cast<int>(random() % 600) - 320);
        add(std::strtod(text, nullptr));
    }
    return values;
}

TEST(FormatExactness, RandomBitPatternsMatchTheExactModel)
{
    MismatchLog fixed("%.2f"), general("%.*g");
    for (const double value : RandomBitPatterns(Count(400000), 20240601))
        CheckBothFormats(value, fixed, general);
}

TEST(FormatExactness, ValuesNearTiesMatchTheExactModel)
{
    MismatchLog fixed("%.2f"), general("%.*g");
    for (const double value : ValuesNearTies())
        CheckBothFormats(value, fixed, general);
}

// floor(x * 2^q / d) for x <= d, 2d < 2^64 and 2^q <= 2^63, by long division, which needs
// no integer wider than 64 bits (32-bit targets have none).
std::uint64_t ScaledQuotient(std::uint64_t x, int q, std::uint64_t d)
{
    std::uint64_t quotient = x / d;
    std::uint64_t remainder = x % d;
    for (int i = 0; i < q; ++i) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    return quotient;
}

// A double m * 2^-k (2^52 <= m < 2^53) whose exact expansion shows `pattern` from significant
// digit `position` (counted from 1) on, or nothing when k cannot place it. The expansion is
// N * 10^-k with N = m * 5^k; with q digits of N from `position` to its end and q <= k,
// N mod 10^q = 5^q * (m * 5^(k-q) mod 2^q), so the pattern fixes m modulo 2^q, and `salt`
// picks one residue of the window and one m of the residue class.
std::optional<double> DoubleWithDigits(int k, int position, const std::string& pattern, std::uint64_t salt)
{
    const int length = static_cast<int>(pattern.size());
    const int digits_of_n_low = static_cast<int>(std::floor(52 * std::log10(2.0) + k * std::log10(5.0))) + 1;
    for (int digits_of_n = digits_of_n_low; digits_of_n <= digits_of_n_low + 1; ++digits_of_n) {
        const int q = digits_of_n - position + 1;
        if (q > k || q > 52 || std::ldexp(1.0, q) < 4 * std::pow(10.0, length))
            continue;
        std::uint64_t power10 = 1; // below 2^q / 4, so below 2^50
        for (int i = 0; i < length; ++i)
            power10 *= 10;
        const std::uint64_t window_low = ScaledQuotient(std::stoull(pattern), q, power10) + 1;
        const std::uint64_t window_high = ScaledQuotient(std::stoull(pattern) + 1, q, power10);
        const std::uint64_t residue = window_low + salt % (window_high - window_low);
        std::uint64_t factor = 1; // 5^(k-q) mod 2^64
        for (int i = 0; i < k - q; ++i)
            factor *= 5;
        std::uint64_t inverse = factor; // Newton's iteration for the inverse mod 2^64
        for (int i = 0; i < 6; ++i)
            inverse *= 2 - factor * inverse;
        const std::uint64_t mask = (std::uint64_t{1} << q) - 1;
        const std::uint64_t base = residue * inverse & mask;
        const std::uint64_t step = std::uint64_t{1} << q;
        const std::uint64_t low = std::uint64_t{1} << 52;
        const std::uint64_t first_j = base >= low ? 0 : (low - base + step - 1) / step;
        const std::uint64_t last_j = ((low << 1) - 1 - base) / step;
        if (first_j > last_j)
            continue;
        const std::uint64_t m = base + (first_j + (salt >> 20) % (last_j - first_j + 1)) * step;
        const double value = std::ldexp(static_cast<double>(m), -k);
        int exponent = 0;
        const std::string exact = reference::ExactDigits(value, position + length - 1, exponent);
        if (exact.compare(static_cast<std::size_t>(position - 1), pattern.size(), pattern) == 0)
            return value;
    }
    return std::nullopt;
}

// Significant digits of the precision-24 scientific text, in the order they are written.
std::string QuickDigits(double magnitude)
{
    char text[64];
    const auto end = runtime::ToCharsScientific(text, text + sizeof text, magnitude, 24).ptr;
    std::string digits(text, end);
    digits.erase(1, 1);
    return digits.substr(0, 25);
}

std::vector<double> ValuesWithDigits(int position, const std::string& pattern, int count)
{
    std::vector<double> values;
    std::mt19937_64 random(static_cast<std::uint64_t>(position) * 1000003 + pattern.size());
    for (int attempt = 0; values.size() < static_cast<std::size_t>(count) && attempt < 50 * count; ++attempt)
        if (const auto value = DoubleWithDigits(40 + static_cast<int>(random() % 40), position, pattern, random()))
            values.push_back(*value);
    return values;
}

// The quick digits stand for the exact ones unless digits 19..25 come out all '0'. Each tail
// here puts the exact digits 18..26 right where that rule is decided.
TEST(FormatExactness, DigitTailsAtTheEighteenthDigit)
{
    struct Tail {
        const char* digits; // exact significant digits 18 to 26
        bool quick_ones_trusted;
    };
    const Tail tails[] = {
        {"499999999", false}, // rounding carries: the quick 18th digit reads 5
        {"499999994", true},  {"499999989", true},
        {"500000000", false}, // exact zeros: no carry, but no way to tell from the text
        {"500000010", true},  {"500000005", true},
        {"999999999", false}, // the carry runs on into the 17th digit
    };
    MismatchLog fixed("%.2f"), general("%.*g");
    for (const auto& tail : tails) {
        const std::vector<double> values = ValuesWithDigits(18, tail.digits, Count(2000));
        ASSERT_GT(values.size(), 0u) << tail.digits;
        for (const double value : values) {
            int exponent = 0;
            const std::string exact = reference::ExactDigits(value, 18, exponent);
            const std::string quick = QuickDigits(value);
            const bool quick_says_trusted = quick.find_first_not_of('0', 18) != std::string::npos;
            ASSERT_EQ(quick_says_trusted, tail.quick_ones_trusted) << tail.digits << " " << quick;
            if (quick_says_trusted) {
                ASSERT_EQ(quick.substr(0, 18), exact) << tail.digits;
            }
            CheckBothFormats(value, fixed, general);
        }
    }
}

// Rounds 18 digits to the 17-digit form and that to 15 digits (the value's digits only).
std::string FifteenFromEighteen(std::string digits)
{
    const bool up17 = digits[17] >= '5';
    digits.resize(17);
    if (up17)
        reference::Increment(digits);
    const bool up15 = digits[15] >= '5';
    digits.resize(15);
    if (up15)
        reference::Increment(digits);
    return digits;
}

TEST(FormatExactness, ACarryAcrossTheEighteenthDigitIsNotTrusted)
{
    // Exact digits 16.. are 4 9 4 9999999 9: the 17-digit form keeps 4 9 at 16 and 17, so
    // the 15-digit text rounds down; the quick text's carry would make it 5 0 and round up.
    const std::vector<double> values = ValuesWithDigits(16, "49499999999", Count(2000));
    ASSERT_GT(values.size(), 0u);
    for (const double value : values) {
        int exponent = 0;
        const std::string exact15 = FifteenFromEighteen(reference::ExactDigits(value, 18, exponent));
        ASSERT_NE(FifteenFromEighteen(QuickDigits(value).substr(0, 18)), exact15);
        std::string printed = General15(value);
        printed.erase(std::remove(printed.begin(), printed.end(), '.'), printed.end());
        printed.erase(0, printed.find_first_not_of('0'));
        const std::string kept = exact15.substr(0, exact15.find_last_not_of('0') + 1);
        EXPECT_EQ(printed.substr(0, kept.size()), kept) << General15(value);
        EXPECT_EQ(General15(value), reference::General15(value));
    }
}

// Where the C library's own "%.2f" and "%.15g" (which round the exact binary value, ties to
// even) must differ from ours: the 17-digit form rounded a 4 9..9 up to 5 0..0 at the
// deciding digit, or the exact value is a tie and the C library kept the even digit.
bool DiffersFromTheCLibrary(double value, int deciding_digit)
{
    int exponent = 0;
    const std::string exact = reference::ExactDigits(std::fabs(value), 40, exponent);
    const auto at = [&](int i) { return exact[static_cast<std::size_t>(i)]; };
    if (deciding_digit < 0 || deciding_digit > 16)
        return false;
    if (at(deciding_digit) == '4' && at(17) >= '5') {
        bool nines = true;
        for (int i = deciding_digit + 1; i <= 16; ++i)
            nines = nines && at(i) == '9';
        if (nines)
            return true;
    }
    if (at(deciding_digit) != '5' ||
        exact.find_first_not_of('0', static_cast<std::size_t>(deciding_digit) + 1) != std::string::npos)
        return false;
    const std::string whole = reference::ExactDigits(std::fabs(value), 770, exponent);
    const bool tie = whole.find_first_not_of('0', static_cast<std::size_t>(deciding_digit) + 1) == std::string::npos;
    const int kept_digit = deciding_digit == 0 ? 0 : at(deciding_digit - 1) - '0';
    return tie && kept_digit % 2 == 0;
}

std::string CLibrary(const char* format, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    std::string result = text;
    const auto e = result.find('e');
    if (e != std::string::npos && result.size() - e == 4) // e+15 -> e+015
        result.insert(e + 2, "0");
    return result;
}

TEST(FormatExactness, AgreesWithTheCLibraryExceptWhereTheRulesDiffer)
{
    std::vector<double> values = RandomBitPatterns(Count(100000), 777);
    const std::vector<double> near_ties = ValuesNearTies();
    values.insert(values.end(), near_ties.begin(), near_ties.end());
    MismatchLog fixed("%.2f against the C library"), general("%.15g against the C library");
    int differences = 0;
    for (const double value : values) {
        if (value == 0)
            continue;
        int exponent = 0;
        reference::ExactDigits(std::fabs(value), 1, exponent);
        const bool general_differs = DiffersFromTheCLibrary(value, 15);
        general.Check(General15(value) != CLibrary("%.15g", value), general_differs, value);
        if (std::fabs(value) < 1e14) {
            const bool fixed_differs = DiffersFromTheCLibrary(value, exponent + 3);
            fixed.Check(Fixed2(value) != CLibrary("%.2f", value), fixed_differs, value);
            differences += fixed_differs;
        }
        differences += general_differs;
    }
    EXPECT_GT(differences, 0) << "the sample never reached a place where the rules differ";
}

} // namespace
