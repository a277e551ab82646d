// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "exactness_support.h"
#include "number_reference.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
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

// glibc's strtod reads the same syntax apart from the 'd' exponent marker; the texts here
// hold no words, no hexadecimal and no 'x'.
double CLibraryStrToD(const std::string& text, std::ptrdiff_t& used)
{
    std::string mapped = text;
    for (char& c : mapped) {
        if (c == 'd')
            c = 'e';
        else if (c == 'D')
            c = 'E';
    }
    char* end = nullptr;
    const double value = std::strtod(mapped.c_str(), &end);
    used = end - mapped.c_str();
    return value;
}

class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : m_random(seed) {}

    std::string Next()
    {
        const double value = RandomValue();
        std::string text = Print(value);
        Vary(text);
        return Pick({"", "", "", "", " ", "  \t\n", "\v\f\r"}) + text +
               Pick({"", "", "", " cm", ",5", "e", "e+", "E-", "d", "D+", ".", "abc", "-", "+1", " 7", ";"});
    }

private:
    std::uint64_t Below(std::uint64_t n) { return m_random() % n; }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    std::string Pick(std::initializer_list<const char*> choices)
    {
        return *(choices.begin() + Below(choices.size()));
    }

    double RandomValue()
    {
        switch (Below(4)) {
        case 0: {
            const double value = std::bit_cast<double>(m_random());
            return std::isfinite(value) ? value : 1.5;
        }
        case 1:
            return static_cast<double>(Below(100000)) / std::pow(10.0, static_cast<double>(Below(8)));
        case 2:
            return std::ldexp(static_cast<double>(Below(1ULL << 53)), static_cast<int>(Below(2070)) - 1100);
        default:
            return std::bit_cast<double>(Below(1ULL << 53));  // subnormals and the smallest normals
        }
    }

    std::string Print(double value)
    {
        char text[1200];
        const int precision = static_cast<int>(Below(30));
        switch (Below(5)) {
        case 0:
            std::snprintf(text, sizeof text, "%.*e", precision, value);
            break;
        case 1:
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
                           static_cast<long double>(std::nextafter(value, value < 0 ? -1e308 : 1e308))) / 2);
            {
                std::string halfway = text;
                const auto e = halfway.find('e');
                std::string digits = halfway.substr(0, e);
                digits.erase(digits.find_last_not_of('0') + 1);
                if (OneIn(3))
                    digits += std::string(Below(300), '0') + "1";  // just above the tie
                else if (OneIn(2))
                    digits.pop_back();  // just below the tie
                return digits + halfway.substr(e);
            }
        default:
            std::snprintf(text, sizeof text, "%.*e", 17 + static_cast<int>(Below(5)), value);
            break;
        }
        return text;
    }

    void Vary(std::string& text)
    {
        const auto e = text.find('e');
        if (e != std::string::npos) {
            if (OneIn(3))
                text[e] = Pick({"E", "d", "D"})[0];
            if (OneIn(4))
                text.insert(e + 2, std::string(Below(5), '0'));  // e+0005
            if (OneIn(10))
                text.insert(e + 2, std::string(20 + Below(20), '9'));  // exponent far out of range
            if (OneIn(10))
                text.erase(e + 1);  // a marker with no exponent digits
        }
        if (text[0] != '-' && OneIn(4))
            text = "+" + text;
        const std::size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
        if (OneIn(5))
            text.insert(first, std::string(Below(30), '0'));
        if (text.compare(first, 2, "0.") == 0 && OneIn(3))
            text.erase(first, 1);  // ".5"
        const auto point = text.find('.');
        if (point != std::string::npos && OneIn(6)) {
            std::size_t after = point + 1;
            while (after < text.size() && std::isdigit(static_cast<unsigned char>(text[after])))
                ++after;
            text.erase(point + 1, after - point - 1);  // "5." when digits preceded the point
        }
        if (OneIn(30))
            text.insert(first, std::string(900, '0'));  // leading zeros are not significant digits
    }

    std::mt19937_64 m_random;
};

TEST(StrToDExactness, AgreesWithTheCLibraryOnRandomTexts)
{
    TextMaker maker(4242);
    MismatchLog values("StrToD value"), used("StrToD end");
    for (int i = 0; i < Count(400000); ++i) {
        const std::string text = maker.Next();
        std::ptrdiff_t expected_used = 0;
        const double expected = CLibraryStrToD(text, expected_used);
        const char* end = nullptr;
        const double actual = runtime::StrToD(text.c_str(), &end);
        values.Check(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected), expected);
        used.Check(end - text.c_str(), expected_used, expected);
    }
}

TEST(NumberTextRoundTrip, ShownTextReadsBackToTheSameText)
{
    MismatchLog round_trip("General15 -> ParseNumberText -> General15");
    for (const double value : RandomBitPatterns(Count(300000), 99)) {
        if (std::fabs(value) < std::numeric_limits<double>::min() || std::fabs(value) > 1e308)
            continue;  // subnormals hold fewer than 15 digits; the top rounds past the largest
        const std::string shown = General15(value);
        double pulled = 0;
        const bool accepted = runtime::ParseNumberText(shown, pulled);
        round_trip.Check(accepted ? General15(pulled) : std::string("refused"), shown, value);
    }
}

} // namespace
