// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// Slow, plain models of the number rules, built on the C library's exact printing, for the
// unit tests and the fuzz targets to compare the runtime library against.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace reference {

// The exact decimal expansion of a finite, non-zero magnitude: its first `count` significant
// digits, truncated, and the decimal exponent of the first. glibc prints every digit exactly;
// a rounding carry into the first `count` digits would leave the 23 digits after them all
// '0', and only then is the whole expansion (at most 767 digits) printed.
inline std::string ExactDigits(double magnitude, int count, int& exponent)
{
    const auto print = [&](int precision) {
        std::string text(static_cast<std::size_t>(precision) + 16, '\0');
        const int length = std::snprintf(text.data(), text.size(), "%.*e", precision, magnitude);
        text.resize(static_cast<std::size_t>(length));
        return text;
    };
    std::string text = print(count + 22);
    if (text.find_first_not_of('0', static_cast<std::size_t>(count) + 1) == text.find('e'))
        text = print(800);
    exponent = std::stoi(text.substr(text.find('e') + 1));
    return text.substr(0, 1) + text.substr(2, static_cast<std::size_t>(count - 1));
}

// Adds one to a string of decimal digits; true when the carry ran off the left end.
inline bool Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The 17-significant-digit form: 18 exact digits, the 17th rounded up on an 18th of 5 or more.
inline std::string SeventeenDigits(double magnitude, int& exponent)
{
    std::string digits = ExactDigits(magnitude, 18, exponent);
    const bool up = digits[17] >= '5';
    digits.pop_back();
    if (up && Increment(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
    return digits;
}

// "%.2f" written the long way: the 17-digit form laid out as a plain decimal with every
// place written, then rounded half up at the hundredths by string arithmetic.
inline std::string Fixed2(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const std::string sign = value < 0 ? "-" : "";
    if (value == 0)
        return "0.00";
    int exponent = 0;
    const std::string digits = SeventeenDigits(std::fabs(value), exponent);
    std::string integer;
    std::string fraction;
    if (exponent >= 0) {
        const std::string padded = digits + std::string(static_cast<std::size_t>(exponent) + 1, '0');
        integer = padded.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.size() > integer.size() ? digits.substr(integer.size()) : "";
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fraction += "000";
    std::string hundredths = integer + fraction.substr(0, 2);
    if (fraction[2] >= '5' && Increment(hundredths))
        hundredths.insert(hundredths.begin(), '1');
    return sign + hundredths.substr(0, hundredths.size() - 2) + "." + hundredths.substr(hundredths.size() - 2);
}

// "%.*g" at precision 15 written the long way, from the 17-digit form.
inline std::string General15(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return "0";
    const std::string sign = value < 0 ? "-" : "";
    int exponent = 0;
    std::string digits = SeventeenDigits(std::fabs(value), exponent);
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up && Increment(digits)) {
        digits = "1" + digits.substr(1);
        ++exponent;
    }
    std::string text;
    if (exponent >= -4 && exponent <= 14) {
        if (exponent >= 0)
            text = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                   digits.substr(static_cast<std::size_t>(exponent) + 1);
        else
            text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return sign + text;
    }
    text = digits.substr(0, 1) + "." + digits.substr(1);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + text + exponent_text;
}

// glibc's strtod reads the number syntax of StrToD apart from the 'd' exponent marker
// (besides words and hexadecimal, which the callers keep out of its way).
inline double CLibraryStrToD(const std::string& text, std::ptrdiff_t& used)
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
    // Where nothing is converted the C standard gives zero, which glibc returns as +0;
    // some C libraries keep the sign of a '-' they looked at.
    return used == 0 ? 0.0 : value;
}

} // namespace reference
