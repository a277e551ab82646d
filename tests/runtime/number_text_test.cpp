// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/library_fallbacks.h"
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Fixed2(double value)
{
    std::string text;
    runtime::AppendFixed2(text, value);
    return text;
}

std::string General15(double value)
{
    std::string text;
    runtime::AppendGeneral15(text, value);
    return text;
}

struct FormatCase {
    double value;
    const char* text;
};

TEST(AppendFixed2, PrintsTwoDecimalsRoundedFromTheSeventeenDigitForm)
{
    const FormatCase cases[] = {
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {24.0, "24.00"},
        {19.948051948051948, "19.95"},
        {-165.99, "-165.99"},
        // Halfway in the 17-digit form: away from zero, whatever the binary value is.
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {0.105, "0.11"}, // 0.10499999999999999611 -> 17 digits 0.10500000000000000
        {2.675, "2.67"}, // 2.67499999999999982236 -> 17 digits 2.6749999999999998
        {0.995, "1.00"}, // the carry runs into the integer part
        {9.995, "9.99"},
        {99.996, "100.00"},
        {0.005, "0.01"}, // rounding from the very first significant digit
        {0.0049, "0.00"},
        {-0.001, "-0.00"}, // below zero keeps its sign
        {1e-300, "0.00"},
        {std::numeric_limits<double>::denorm_min(), "0.00"},
        {1234567.891, "1234567.89"},
        // From 10^15 on, places past the seventeenth significant digit print as zeros.
        {1234567890123456.75, "1234567890123456.80"},
        {1e15, "1000000000000000.00"},
        {123456789012345678.0, "123456789012345680.00"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
        {-kNaN, "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed2(c.value), c.text) << "value " << c.value;
}

TEST(AppendFixed2, PrintsEveryIntegerDigitOfTheLargestValues)
{
    EXPECT_EQ(Fixed2(1e308), "1" + std::string(308, '0') + ".00");
    EXPECT_EQ(Fixed2(-std::numeric_limits<double>::max()), "-17976931348623157" + std::string(292, '0') + ".00");
}

TEST(AppendFixed2, AppendsToWhatIsThere)
{
    std::string text = "Volume: ";
    runtime::AppendFixed2(text, 19.95);
    EXPECT_EQ(text, "Volume: 19.95");
}

TEST(AppendGeneral15, PrintsFifteenSignificantDigits)
{
    const FormatCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.0, "12"},
        {30.48, "30.48"},
        {-30.48, "-30.48"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {1000.0, "1000"},
        {3.14159265358979323846, "3.14159265358979"},
        // Unit round trips: the errors stay past the fifteenth digit, or show in it.
        {12 * 2.54 * 0.39370078740157477, "12"},
        {3 * 0.39370078740157477, "1.18110236220472"},
        {1.18110236220472 * 2.54, "2.99999999999999"},
        // Where fixed notation ends: the exponent after rounding to 15 digits decides.
        {0.0001, "0.0001"},
        {0.00012345678901234567, "0.000123456789012346"},
        {0.00001, "1e-005"},
        {0.00009999999999999999, "0.0001"},
        {99999999999999.0, "99999999999999"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1e+015"},
        {1e15, "1e+015"},
        {1234567890123456.0, "1.23456789012346e+015"},
        {-1234567890123456.0, "-1.23456789012346e+015"},
        {9.999999999999999, "10"},
        {1e100, "1e+100"},
        {1e308, "1e+308"},
        {std::numeric_limits<double>::max(), "1.79769313486232e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072e-308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General15(c.value), c.text) << "value " << c.value;
}

struct ConversionCase {
    const char* text;
    double value;
    int used; // characters converted from the start of the text; -1 for all of them
};

TEST(StrToD, ConvertsTheLongestLeadingNumber)
{
    const ConversionCase cases[] = {
        {"12", 12.0, 2},
        {"  \t\n\v\f\r12.5", 12.5, 11},
        {"-7.25", -7.25, 5},
        {"+7.25", 7.25, 5},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"1e3", 1000.0, 3},
        {"1E+3", 1000.0, 4},
        {"25d-1", 2.5, 5},
        {"25D2", 2500.0, 4},
        {"0e5", 0.0, 3},
        {"000012", 12.0, 6},
        {"1.5e0005", 1.5e5, 8},
        // An exponent marker without digits is not part of the number.
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"1d-x", 1.0, 1},
        {"12 cm", 12.0, 2},
        {"1,5", 1.0, 1},
        {"12abc", 12.0, 2},
        {"1.2.3", 1.2, 3},
        // Only decimal notation: a hexadecimal text is its leading 0, words are no number.
        {"0x1A", 0.0, 1},
        {"inf", 0.0, 0},
        {"nan", 0.0, 0},
        {"infinity", 0.0, 0},
        // No number at all: nothing is used, not even the blanks.
        {"", 0.0, 0},
        {"   ", 0.0, 0},
        {"-", 0.0, 0},
        {"+.", 0.0, 0},
        {".e5", 0.0, 0},
        {"abc", 0.0, 0},
        // Correct rounding where a naive digit loop goes wrong.
        {"0.1", 0.1, 3},
        {"2.2250738585072011e-308", 2.2250738585072011e-308, 23},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(), 23},
        {"1.7976931348623157e308", std::numeric_limits<double>::max(), 22},
        // Overflow and underflow by the value, whatever the exponent's length.
        {"1e400", kInf, 5},
        {"-1e400", -kInf, 6},
        {"1e-400", 0.0, 6},
        {"1.8e308", kInf, 7},
        {"2e-324", 0.0, 6},
        {"3e-324", std::numeric_limits<double>::denorm_min(), 6},
        {"1e99999999999999999999999999999", kInf, -1},
        {"0e99999999999999999999999999999", 0.0, -1},
        {"1e-99999999999999999999999999999", 0.0, -1},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        const double value = runtime::StrToD(c.text, &end);
        EXPECT_EQ(runtime::BitCast<std::uint64_t>(value), runtime::BitCast<std::uint64_t>(c.value))
            << '"' << c.text << "\" gave " << value;
        const auto used = c.used < 0 ? static_cast<std::ptrdiff_t>(std::strlen(c.text)) : c.used;
        EXPECT_EQ(end - c.text, used) << '"' << c.text << '"';
    }
}

TEST(StrToD, KeepsTheSignOfZero)
{
    EXPECT_TRUE(std::signbit(runtime::StrToD("-0", nullptr)));
    EXPECT_TRUE(std::signbit(runtime::StrToD("-1e-999", nullptr)));
    EXPECT_FALSE(std::signbit(runtime::StrToD("0.000", nullptr)));
}

TEST(StrToD, ReadsDigitsWithoutLimit)
{
    // A thousand digits, then a 1 that must not be lost: the exact value lies just above the
    // halfway point between 1 and the next double, so it rounds up.
    const std::string halfway_above =
        "1.00000000000000011102230246251565404236316680908203125" + std::string(1000, '0') + "1";
    EXPECT_EQ(runtime::StrToD(halfway_above.c_str(), nullptr), std::nextafter(1.0, 2.0));
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125" + std::string(1000, '0');
    EXPECT_EQ(runtime::StrToD(halfway.c_str(), nullptr), 1.0); // ties to even

    const std::string many_integer_digits = std::string(5000, '9') + "e-4990";
    EXPECT_EQ(runtime::StrToD(many_integer_digits.c_str(), nullptr), 1e10);
    const std::string many_leading_zeros = "0." + std::string(5000, '0') + "25e5003";
    EXPECT_EQ(runtime::StrToD(many_leading_zeros.c_str(), nullptr), 250.0);
}

struct ParseCase {
    const char* text;
    bool accepted;
    double value;
};

TEST(ParseNumberText, AcceptsOneDecimalNumberBetweenBlanks)
{
    const ParseCase cases[] = {
        {"12", true, 12.0},
        {"  12.5\t", true, 12.5},
        {"\t 7 \t ", true, 7.0},
        {"1e3", true, 1000.0},
        {"-3.5", true, -3.5},
        {"+4", true, 4.0},
        {".5", true, 0.5},
        {"0", true, 0.0},
        {"0.0", true, 0.0},
        {"000", true, 0.0},
        {"0e5", true, 0.0},
        {"3.14159265358979323846", true, 3.14159265358979323846},
        // A zero is refused unless it is written starting with the digit 0.
        {"-0", false, 0},
        {"+0", false, 0},
        {".0", false, 0},
        {"1e-400", false, 0}, // underflows to zero
        // Overflows to infinity: the box would show "inf", which no pull reads back.
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1,5", false, 0},
        {"12 cm", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"12\n", false, 0}, // only spaces and tabs may follow
    };
    for (const auto& c : cases) {
        double value = -99.0;
        EXPECT_EQ(runtime::ParseNumberText(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : -99.0) << '"' << c.text << '"';
    }
}

// Only the first 31 characters are read as the number. Anything but blanks past them would
// be left out of the value, so such a text is refused rather than read as a wrong number.
TEST(ParseNumberText, ReadsTheFirst31CharactersAndRefusesMoreThanBlanksPastThem)
{
    const std::string blanks29(29, ' ');
    const struct {
        std::string text;
        bool accepted;
        double value;
    } cases[] = {
        {"1234567890123456789012345678901234567890", false, 0}, // not read as 1.23e30
        {"0.0000000000000000000000000000001", false, 0},        // not read as 0
        {"24" + blanks29 + "abc", false, 0},                    // not read as 24
        {std::string(30, ' ') + "7xyz", false, 0},
        {std::string(31, ' ') + "7", false, 0},
        // 31 characters exactly, and blanks past them, read as now.
        {"1234567890123456789012345678901", true, 1234567890123456789012345678901.0},
        {"24" + blanks29 + "   \t ", true, 24.0},
        {"1234567890123456789012345678901" + std::string(40, ' '), true, 1234567890123456789012345678901.0},
        {std::string(30, ' ') + "7" + std::string(3000, '\t'), true, 7.0},
        // The box's text ends at a NUL, whatever follows it.
        {"24" + blanks29 + std::string(1, '\0') + "abc", true, 24.0},
    };
    for (const auto& c : cases) {
        double value = -99.0;
        EXPECT_EQ(runtime::ParseNumberText(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : -99.0) << '"' << c.text << '"';
    }
}

TEST(ParseNumberText, StopsAtAnEmbeddedNul)
{
    double value = 0;
    EXPECT_TRUE(runtime::ParseNumberText(std::string_view("12\0abc", 6), value));
    EXPECT_EQ(value, 12.0);
    EXPECT_FALSE(runtime::ParseNumberText(std::string_view("\0"
                                                           "12",
                                                           3),
                                          value));
}

TEST(NumberText, PushedTextPullsBackToTheSameText)
{
    // A dimension box shows a value, and pulling that text must not change what it shows.
    for (const double value : {12.0, 30.48, 1.0 / 3.0, 1e-5, 1234567890123456.0, -2.5e-300}) {
        const std::string shown = General15(value);
        double pulled = 0;
        ASSERT_TRUE(runtime::ParseNumberText(shown, pulled)) << shown;
        EXPECT_EQ(General15(pulled), shown);
    }
}

} // namespace
