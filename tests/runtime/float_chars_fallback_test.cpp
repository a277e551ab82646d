// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/float_chars_fallback.h"
#include "runtime/library_fallbacks.h"
#include "tests/runtime/random_doubles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

// The runtime's own exact conversions, which stand in for std::to_chars and std::from_chars
// where the standard library lacks them for floating point. Every build tests them, against
// fixed texts and against the C library's exact printf and strtod.
namespace {

using runtime::fallback::FromChars;
using runtime::fallback::ToCharsScientific;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kSmallest = std::numeric_limits<double>::denorm_min();

std::string Scientific(double value, int precision)
{
    char text[1100];
    const auto result = ToCharsScientific(text, text + sizeof text, value, precision);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(text, result.ptr);
}

std::string CLibraryScientific(double value, int precision)
{
    char text[1100];
    const int length = std::snprintf(text, sizeof text, "%.*e", precision, value);
    return std::string(text, static_cast<std::size_t>(length));
}

std::uint64_t Bits(double value) { return runtime::BitCast<std::uint64_t>(value); }

TEST(FallbackToChars, WritesTheExactValueRoundedHalfToEven)
{
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {0.1, 30, "1.000000000000000055511151231258e-01"},
        {1e23, 17, "9.99999999999999916e+22"},
        {0.125, 1, "1.2e-01"}, // exact ties go to the even digit, down here
        {0.375, 1, "3.8e-01"}, // and up here
        {2.5, 0, "2e+00"},
        {3.5, 0, "4e+00"},
        {9.5, 0, "1e+01"}, // the carry runs out of the first digit
        {0.99999999999999989, 3, "1.000e+00"},
        {-1.5, 2, "-1.50e+00"},
        {123456, -1, "1.234560e+05"}, // a negative precision means 6
        {1e-5, 0, "1e-05"},
        {1e100, 1, "1.0e+100"},
        {kSmallest, 2, "4.94e-324"},
        {kSmallest, 17, "4.94065645841246544e-324"},
        {DBL_MAX, 16, "1.7976931348623157e+308"},
        {DBL_MIN, 16, "2.2250738585072014e-308"},
        {0.0, 3, "0.000e+00"},
        {-0.0, 0, "-0e+00"},
        {kInf, 5, "inf"},
        {-kInf, 5, "-inf"},
        {kNaN, 5, "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scientific(c.value, c.precision), c.text) << c.value << " at " << c.precision;
}

TEST(FallbackToChars, ReportsATextThatDoesNotFit)
{
    char text[9];
    const auto fits = ToCharsScientific(text, text + 9, 1.5, 3);
    EXPECT_EQ(fits.ec, std::errc{});
    EXPECT_EQ(std::string(text, fits.ptr), "1.500e+00");
    for (const double value : {1.5, -kInf}) {
        const auto result = ToCharsScientific(text, text + 3, value, 3);
        EXPECT_EQ(result.ec, std::errc::value_too_large) << value;
        EXPECT_EQ(result.ptr, text + 3) << value;
    }
}

// Every digit of every double, the longest expansions (subnormals, 767 digits) included.
TEST(FallbackToChars, AgreesWithTheCLibraryAtEveryPrecision)
{
    std::mt19937 precisions(24);
    int mismatches = 0;
    for (const double value : exactness::RandomBitPatterns(20000, 2024)) {
        const int precision = precisions() % 8 == 0 ? 770 : static_cast<int>(precisions() % 40);
        const std::string expected = CLibraryScientific(value, precision);
        if (Scientific(value, precision) != expected && ++mismatches <= 5)
            ADD_FAILURE() << expected << " at " << precision << ": got " << Scientific(value, precision);
    }
    EXPECT_EQ(mismatches, 0);
}

// The exact significant digits of 2^-1075, half the smallest subnormal, as "2.47...": the
// digits of 2^-1074 halved; the exponent is -324.
std::string HalfTheSmallestSubnormal()
{
    const std::string smallest = CLibraryScientific(kSmallest, 760);
    std::string digits = smallest.substr(0, 1) + smallest.substr(2, smallest.find('e') - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string half;
    int carry = 0;
    for (const char c : digits + "0") {
        const int part = carry * 10 + (c - '0');
        half += static_cast<char>('0' + part / 2);
        carry = part % 2;
    }
    // 4.94...e-324 halved is 2.47...e-324: the first digit stays in place.
    return half.substr(0, 1) + "." + half.substr(1);
}

// The exact integer text of the largest double plus half its last unit (2^1024 - 2^970),
// where rounding goes to 2^1024, an overflow.
std::string PastTheLargestDouble()
{
    char max[400];
    char half_unit[400];
    std::snprintf(max, sizeof max, "%.0f", DBL_MAX);
    std::snprintf(half_unit, sizeof half_unit, "%.0f", std::ldexp(1.0, 970));
    std::string sum = max;
    const std::string addend = half_unit;
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::size_t at = sum.size() - 1 - i;
        const int digit = (sum[at] - '0') + (i < addend.size() ? addend[addend.size() - 1 - i] - '0' : 0) + carry;
        sum[at] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return sum;
}

constexpr std::size_t kWholeText = std::string::npos;

struct ParseCase {
    std::string text;
    std::errc ec;
    double value; // what value holds after the call; it starts as 42
    std::size_t used = kWholeText;
};

TEST(FallbackFromChars, ReadsTheGeneralFormatToTheNearestDouble)
{
    const std::string half = HalfTheSmallestSubnormal() + "e-324";
    const std::string above_half = HalfTheSmallestSubnormal() + "1e-324";
    const std::string tie = "1.00000000000000011102230246251565404236316680908203125"; // 1 + 2^-53
    const std::string past_max = PastTheLargestDouble();
    std::string below_past_max = past_max;
    --below_past_max.back(); // the exact text ends in an even digit, not a zero
    const std::errc ok{};
    const std::errc range = std::errc::result_out_of_range;
    const std::errc invalid = std::errc::invalid_argument;
    const ParseCase cases[] = {
        {"1", ok, 1},
        {"-0", ok, -0.0},
        {".5", ok, 0.5},
        {"5.", ok, 5},
        {"0.1", ok, 0.1},
        {"1e", ok, 1, 1}, // an exponent marker without digits is not read
        {"1e+", ok, 1, 1},
        {"1E-2x", ok, 0.01, 4},
        {"12.5e1 cm", ok, 125, 6},
        {"0e999999999999999999", ok, 0},
        {"+1", invalid, 42, 0},
        {"", invalid, 42, 0},
        {".", invalid, 42, 0},
        {"-", invalid, 42, 0},
        {"e5", invalid, 42, 0},
        {" 1", invalid, 42, 0},
        {"inf", ok, kInf},
        {"-Infinity", ok, -kInf},
        {"infinit", ok, kInf, 3},
        {"1e400", range, 42},
        {"-1e-400", range, 42},
        {tie, ok, 1},                                                      // a tie goes to the even one
        {tie + std::string(900, '0') + "1", ok, std::nextafter(1.0, 2.0)}, // a far tail decides
        {"1.00000000000000033306690738754696212708950042724609375", ok, 1 + std::ldexp(1.0, -51)}, // up to even
        {"1" + std::string(1000, '0') + "e-1000", ok, 1},
        {half, range, 42}, // half the smallest subnormal: to even, zero
        {above_half, ok, kSmallest},
        {"4.9406564584124654e-324", ok, kSmallest},
        {"2.2250738585072011e-308", ok, std::nextafter(DBL_MIN, 0.0)}, // the largest subnormal
        {"1.7976931348623157e308", ok, DBL_MAX},
        {past_max, range, 42},
        {below_past_max, ok, DBL_MAX},
    };
    for (const auto& c : cases) {
        double value = 42;
        const auto result = FromChars(c.text.data(), c.text.data() + c.text.size(), value);
        const std::string shown = c.text.substr(0, 60);
        EXPECT_EQ(result.ec, c.ec) << shown;
        EXPECT_EQ(Bits(value), Bits(c.value)) << shown << ": " << value;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - c.text.data()), c.used == kWholeText ? c.text.size() : c.used)
            << shown;
    }
}

TEST(FallbackFromChars, ReadsNotANumber)
{
    for (const std::string text : {"nan", "NaN", "-nan", "nan()", "nan(x_1)", "nan(", "nan(x"}) {
        double value = 42;
        const auto result = FromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, std::errc{}) << text;
        EXPECT_TRUE(std::isnan(value)) << text;
        const std::size_t word = text[0] == '-' ? 4 : 3;
        const std::size_t used = text.back() == ')' ? text.size() : word;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), used) << text;
    }
}

// Texts as printf writes them, at precisions from too few digits to far more than needed.
TEST(FallbackFromChars, AgreesWithTheCLibrary)
{
    std::mt19937 choices(53);
    int mismatches = 0;
    for (const double value : exactness::RandomBitPatterns(20000, 1953)) {
        char text[120];
        const int precision = static_cast<int>(choices() % 25);
        std::snprintf(text, sizeof text, choices() % 2 ? "%.*e" : "%.*g", precision, value);
        const double expected = std::strtod(text, nullptr);
        double actual = 42;
        const auto result = FromChars(text, text + std::strlen(text), actual);
        const bool out_of_range = std::isinf(expected) || (expected == 0 && value != 0);
        const bool agrees = out_of_range ? result.ec == std::errc::result_out_of_range && actual == 42
                                         : result.ec == std::errc{} && Bits(actual) == Bits(expected);
        if (!agrees && ++mismatches <= 5)
            ADD_FAILURE() << text << ": got " << actual;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
