// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/library_fallbacks.h"
#include "runtime/number_text.h"
#include "tests/runtime/exactness_support.h"
#include "tests/runtime/number_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace exactness;

using reference::CLibraryStrToD;

// StrToD against glibc's strtod on one text: the same bits and the same end.
class AgreesWithCLibrary {
public:
    // Runs both converters on the same text. The reference first turns 'd' and 'D' into 'e' and
    // 'E' in a copy of its own, one character for one, so an offset in that copy is the same
    // offset here.
    void Check(const std::string& text)
    {
        std::ptrdiff_t expected_used = 0;
        const double expected = CLibraryStrToD(text, expected_used);
        const char* end = nullptr;
        const double actual = runtime::StrToD(text.c_str(), &end);
        // Compared as bits because == would take -0 for +0, and the sign of a zero result is part
        // of what must agree.
        m_values.Check(runtime::BitCast<std::uint64_t>(actual), runtime::BitCast<std::uint64_t>(expected), expected);
        m_used.Check(end - text.c_str(), expected_used, expected);
    }

private:
    MismatchLog m_values{"StrToD value"}, m_used{"StrToD end"};
};

// Builds number texts in three steps: draw a double, print it in some printf form, then disturb
// the spelling. The texts must stay clear of hexadecimal, "inf" and "nan", which strtod reads and
// StrToD does not, so no tail starts with 'x' and no value is infinite or NaN.
class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : m_random(seed) {}

    std::string Next()
    {
        const double value = RandomValue();
        std::string text = Print(value);
        // Vary has to run before the blanks and the tail are added: it takes text[0] for the sign
        // and the first 'e' for the printed exponent. A tail may still join the number, as "1.5e"
        // followed by "+1" reads as 1.5e+1.
        Vary(text);
        return Pick({"", "", "", "", " ", "  \t\n", "\v\f\r"}) + text +
               Pick({"", "", "", " cm", ",5", "e", "e+", "E-", "d", "D+", ".", "abc", "-", "+1", " 7", ";"});
    }

private:
    // n must not be zero.
    std::uint64_t Below(std::uint64_t n) { return m_random() % n; }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    // Repeating a choice in the list makes it likelier, which is how callers weight the empty
    // string.
    std::string Pick(std::initializer_list<const char*> choices) { return *(choices.begin() + Below(choices.size())); }

    double RandomValue()
    {
        switch (Below(4)) {
        case 0: {
            const double value = runtime::BitCast<double>(m_random());
            return std::isfinite(value) ? value : 1.5;
        }
        case 1:
            // Up to five digits over 10^0 to 10^7, for instance 2425 / 10^2 = 24.25.
            return static_cast<double>(Below(100000)) / std::pow(10.0, static_cast<double>(Below(8)));
        case 2:
            // The power of two runs from -1100 to 969, so the largest result stays below 2^1022
            // and is finite, while the low end reaches into the subnormals.
            return std::ldexp(static_cast<double>(Below(1ULL << 53)), static_cast<int>(Below(2070)) - 1100);
        default:
            return runtime::BitCast<double>(Below(1ULL << 53)); // subnormals and the smallest normals
        }
    }

    std::string Print(double value)
    {
        // The longest form is the one with 780 decimals, under 800 characters with sign and
        // exponent, so nothing is cut off.
        char text[1200];
        const int precision = static_cast<int>(Below(30));
        switch (Below(5)) {
        case 0:
            std::snprintf(text, sizeof text, "%.*e", precision, value);
            break;
        case 1:
            // Outside this range fixed notation would be a long run of digits or nothing but
            // zeros, so those values, zero included, take the %g form below.
            if (std::fabs(value) < 1e40 && std::fabs(value) > 1e-40) {
                std::snprintf(text, sizeof text, "%.*f", precision, value);
                break;
            }
            [[fallthrough]];
        case 2:
            std::snprintf(text, sizeof text, "%.*g", precision + 1, value);
            break;
        case 3:
            // Exact halfway points between neighbouring doubles, and their close neighbours:
            // the hardest texts to round. An 80-bit long double holds them exactly.
            std::snprintf(text, sizeof text, "%.780Le",
                          (static_cast<long double>(value) +
                           static_cast<long double>(std::nextafter(value, value < 0 ? -1e308 : 1e308))) /
                              2);
            {
                // The tie has at most 768 significant digits, so the 780 decimals end in zeros;
                // stripping them leaves its last non-zero digit at the end.
                std::string halfway = text;
                const auto e = halfway.find('e');
                std::string digits = halfway.substr(0, e);
                digits.erase(digits.find_last_not_of('0') + 1);
                // A third of the texts land above the tie in magnitude, a third below and a third
                // on it. For the tie between 1 and the next double, 1.000000000000000111...3125, a
                // further 1 rounds up, a dropped 5 rounds down to 1, and the tie itself goes to
                // the even neighbour, also 1.
                if (OneIn(3))
                    digits += std::string(Below(300), '0') + "1"; // just above the tie
                else if (OneIn(2))
                    digits.pop_back(); // just below the tie
                return digits + halfway.substr(e);
            }
        default:
            std::snprintf(text, sizeof text, "%.*e", 17 + static_cast<int>(Below(5)), value);
            break;
        }
        return text;
    }

    // The edits depend on their order. printf writes a sign after 'e', so e + 2 is the first
    // exponent digit, and the exponent edits finish before anything at the front shifts the offset
    // e.
    void Vary(std::string& text)
    {
        const auto e = text.find('e');
        if (e != std::string::npos) {
            if (OneIn(3))
                text[e] = Pick({"E", "d", "D"})[0];
            if (OneIn(4))
                text.insert(e + 2, std::string(Below(5), '0')); // e+0005
            if (OneIn(10))
                text.insert(e + 2, std::string(20 + Below(20), '9')); // exponent far out of range
            if (OneIn(10))
                text.erase(e + 1); // a marker with no exponent digits
        }
        if (text[0] != '-' && OneIn(4))
            text = "+" + text;
        // Zeros go in after the sign; ahead of it, "0-12" would read as just 0.
        const std::size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
        if (OneIn(5))
            text.insert(first, std::string(Below(30), '0'));
        if (text.compare(first, 2, "0.") == 0 && OneIn(3))
            text.erase(first, 1); // ".5"
        const auto point = text.find('.');
        // If the leading 0 went in the step above, ".5" becomes a lone ".", which is no number,
        // and both converters must then use nothing.
        if (point != std::string::npos && OneIn(6)) {
            std::size_t after = point + 1;
            while (after < text.size() && std::isdigit(static_cast<unsigned char>(text[after])))
                ++after;
            text.erase(point + 1, after - point - 1); // "5." when digits preceded the point
        }
        if (OneIn(30))
            text.insert(first, std::string(900, '0')); // leading zeros are not significant digits
    }

    // Each draw advances this one engine, so adding or removing a draw changes the texts that
    // follow.
    std::mt19937_64 m_random;
};

TEST(StrToDExactness, AgreesWithTheCLibraryOnRandomTexts)
{
    TextMaker maker(4242);
    AgreesWithCLibrary agrees;
    for (int i = 0; i < Count(400000); ++i) {
        const std::string text = maker.Next();
        agrees.Check(text);
    }
}

// Short decimals, the texts a catalogue holds, around the limits of a one-operation
// conversion: 15 to 20 significant digits, integers beside 2^53, powers of ten beside 10^22,
// trailing zeros that count as digits, leading zeros that do not.
TEST(StrToDExactness, ShortDecimalsAtTheExactLimits)
{
    // 10^22 is the last power of ten a double holds exactly, since 5^22 is below 2^53 and 5^23 is
    // not; hence the pairs at e22 and e23. 9007199254740993 is 2^53 + 1, a tie that rounds to the
    // even 9007199254740992.
    const char* const texts[] = {
        "0",
        "-0",
        "-0.0e5",
        "0e-400",
        "000",
        "-000.000",
        "1",
        "24.25",
        "21.5",
        "0.1",
        "-0.3",
        "123456789012345",
        "123456789012345e22",
        "123456789012345e23",
        "123456789012345e-22",
        "123456789012345e-23",
        "1234567890123456",
        "1234567890123456e22",
        "1234567890123456e-22",
        "9007199254740992",
        "9007199254740993",
        "9007199254740992e-22",
        "9007199254740993e-22",
        "9007199254740991e22",
        "18014398509481985",
        "1844674407370955161",
        "1844674407370955161e3",
        "18446744073709551615",
        "99999999999999999999",
        "9999999999999999999e-22",
        "18446744073709551616",
        "1844674407370955161.7", // 2^64 and 2^64 + 1: 0 and 1 mod 2^64
        "1e22",
        "1e23",
        "1d22",
        "1D23",
        "1e-22",
        "1e-23",
        "1E+22",
        "2.5e-22",
        "7e-22",
        "7e-23",
        "100000000000000000000000",
        "1000000000000000000000e1",
        "1.0000000000000000000000",
        "10000000000000000000000e-22",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "0.12345678901234567890",
        "000000000000000000000123.456",
        "1.5000000000000000000000000",
        "4503599627370497.5",
        "4503599627370496.5",
        "9007199254740993.0",
        "3.14159265358979",
        "2.718281828459045",
        "1.7976931348623157e22",
        "4.9e-22",
        "5e-324",
        "1e-320",
        "8.98846567431158e307",
        "0.000123d4",
        "-12.5D-3",
        "+7.",
        ".5",
        "-.25e1",
    };
    AgreesWithCLibrary agrees;
    for (const char* text : texts)
        agrees.Check(text);

    // Random digit strings of 1 to 21 digits, a point anywhere in them or none, and an
    // exponent that moves the value across the exact powers of ten.
    std::mt19937_64 random(2222);
    for (int i = 0; i < Count(300000); ++i) {
        const int count = 1 + static_cast<int>(random() % 21);
        std::string digits;
        for (int d = 0; d < count; ++d)
            digits += static_cast<char>('0' + random() % 10);
        if (random() % 4 == 0) { // trailing zeros in place of the last few digits
            // The min keeps the unsigned size from wrapping when more digits are to go than there
            // are. "1234567" less three digits plus two zeros gives "123400".
            digits.resize(digits.size() - std::min<std::size_t>(digits.size(), random() % 8));
            digits.append(random() % 8, '0');
        }
        // Without a digit the text could be a bare "." or "-".
        if (digits.empty())
            digits += '0';
        // One outcome more than there are places for a point, and that one means none: "25" gives
        // ".25", "2.5", "25." or "25".
        const std::size_t point = random() % (digits.size() + 2);
        if (point <= digits.size())
            digits.insert(point, 1, '.');
        std::string text = random() % 3 == 0 ? "-" : "";
        text += digits;
        if (random() % 2 == 0)
            text += "eEdD"[random() % 4] + std::to_string(static_cast<int>(random() % 61) - 30);
        agrees.Check(text);
    }
}

// Compares texts, not values: 1/3 shows as 0.333333333333333, which reads back as another double
// but shows the same. A double in the normal range preserves any 15-digit decimal, so this must
// hold.
TEST(NumberTextRoundTrip, ShownTextReadsBackToTheSameText)
{
    MismatchLog round_trip("General15 -> ParseNumberText -> General15");
    for (const double value : RandomBitPatterns(Count(300000), 99)) {
        // The largest double, for example, shows as 1.79769313486232e+308, which reads back as
        // infinity and is refused.
        if (std::fabs(value) < std::numeric_limits<double>::min() || std::fabs(value) > 1e308)
            continue; // subnormals hold fewer than 15 digits; the top rounds past the largest
        const std::string shown = General15(value);
        double pulled = 0;
        const bool accepted = runtime::ParseNumberText(shown, pulled);
        // "refused" equals no shown number, so a refusal counts as a mismatch.
        round_trip.Check(accepted ? General15(pulled) : std::string("refused"), shown, value);
    }
}

} // namespace
