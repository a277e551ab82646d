// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
// Any bytes as a text: StrToD against the C library's strtod where both read the same
// syntax, ParseNumberText never overreaching, and a shown value reading back as shown.
#include "runtime/number_text.h"
#include "tests/runtime/number_reference.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s for \"%s\"\n", what, text.c_str());
    std::abort();
}

bool IsConversionSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// strtod also reads words for infinity and not-a-number and hexadecimal numbers, which
// StrToD does not; everything else it reads alike once 'd' is an 'e'.
bool CLibraryReadsTheSame(const char* text)
{
    while (IsConversionSpace(*text))
        ++text;
    if (*text == '+' || *text == '-')
        ++text;
    if (std::strchr("iInN", *text) && *text)
        return false;
    return !(text[0] == '0' && (text[1] == 'x' || text[1] == 'X'));
}

void CheckAgainstCLibrary(const std::string& text, double value, const char* end)
{
    if (!CLibraryReadsTheSame(text.c_str()))
        return;
    std::ptrdiff_t expected_used = 0;
    const double expected = reference::CLibraryStrToD(text, expected_used);
    if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(value))
        Fail("StrToD value differs from strtod", text);
    if (expected_used != end - text.c_str())
        Fail("StrToD end differs from strtod", text);
}

std::string General15(double value)
{
    std::string text;
    runtime::AppendGeneral15(text, value);
    return text;
}

// A normal double's 15-digit text reads back to a double with the same text. (Subnormals
// hold fewer digits, and the text of the very largest rounds past the largest double.)
void CheckRoundTrip(double value, const std::string& text)
{
    if (!std::isfinite(value) || std::fabs(value) < DBL_MIN || std::fabs(value) > 1e308)
        return;
    const std::string shown = General15(value);
    double pulled = 0;
    if (!runtime::ParseNumberText(shown, pulled))
        Fail("shown text refused", text + " -> " + shown);
    if (General15(pulled) != shown)
        Fail("shown text reads back differently", text + " -> " + shown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* end = nullptr;
    const double value = runtime::StrToD(text.c_str(), &end);
    if (end < text.c_str() || end > text.c_str() + std::strlen(text.c_str()))
        Fail("StrToD end outside the text", text);
    if (end == text.c_str() && value != 0)
        Fail("StrToD read nothing but gave a value", text);
    CheckAgainstCLibrary(text, value, end);
    CheckRoundTrip(value, text);

    double parsed = -1.0;
    if (runtime::ParseNumberText(text, parsed)) {
        // Accepted text is a number within the first 31 characters, so StrToD reads the
        // same value from those characters, and up to its NUL only blanks come after them.
        const std::string box = text.substr(0, 31);
        const std::string_view typed(text.c_str()); // the box's text ends at a NUL
        const std::string_view rest = typed.substr(std::min<std::size_t>(typed.size(), 31));
        if (rest.find_first_not_of(" \t") != std::string_view::npos)
            Fail("ParseNumberText accepted more than blanks past the characters it reads", text);
        if (std::bit_cast<std::uint64_t>(runtime::StrToD(box.c_str(), nullptr)) != std::bit_cast<std::uint64_t>(parsed))
            Fail("ParseNumberText value differs from StrToD", text);
        CheckRoundTrip(parsed, text);
    } else if (parsed != -1.0) {
        Fail("ParseNumberText changed the value while refusing", text);
    }
    return 0;
}
