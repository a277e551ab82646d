// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/output_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string bytes;
    std::string text; // EscapedText
    std::string json; // AppendJsonString
};

const TextCase kTextCases[] = {
    {"Plain", "20 gal. long", "20 gal. long", "\"20 gal. long\""},
    {"TerminalTitle", "T\x1b]0;pwned\x07", "T\\x1b]0;pwned\\x07", "\"T\\u001b]0;pwned\\u0007\""},
    {"TabAndLineEnds", "a\tb\rc\nd", "a\\tb\\rc\\nd", "\"a\\tb\\rc\\nd\""},
    {"BackslashAndQuote", "a\\b\"c", "a\\\\b\"c", "\"a\\\\b\\\"c\""},
    {"Del", "x\x7fy", "x\\x7fy", "\"x\\u007fy\""},
    {"C1InUtf8", "x\xc2\x9by", "x\\xc2\\x9by", "\"x\\u009by\""},
    // 0x82 and 0xAC inside the euro sign's UTF-8 are no controls.
    {"EuroInUtf8", "5 \xe2\x82\xac", "5 \xe2\x82\xac", "\"5 \xe2\x82\xac\""},
    {"NonBmpUtf8", "fish \xf0\x9f\x90\x9f", "fish \xf0\x9f\x90\x9f", "\"fish \xf0\x9f\x90\x9f\""},
    // Not UTF-8: the bytes are Windows-1252, as the window shows them; 0x80..0x9f are C1 bytes
    // to a terminal, and 0x81 is unassigned in 1252 (U+0081, a control).
    {"Windows1252", "caf\xe9 \x80", "caf\xe9 \\x80", "\"caf\xc3\xa9 \xe2\x82\xac\""},
    {"Windows1252Unassigned", "\x81x", "\\x81x", "\"\\u0081x\""},
    {"Empty", "", "", "\"\""},
    // Bidirectional controls would reorder what a terminal shows around them (a name could
    // seem to be another, or hide a field): escaped as their bytes, as the other controls.
    {"RightToLeftOverride", "abc\xe2\x80\xae.txt", "abc\\xe2\\x80\\xae.txt", "\"abc\\u202e.txt\""},
    {"MarksEmbeddingsOverridesAndIsolates",
     "\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8"
     "\xe2\x81\xa9\xd8\x9c",
     "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad\\xe2\\x81\\xa6"
     "\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9\\xd8\\x9c",
     "\"\\u200e\\u200f\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069\\u061c\""},
    // Their neighbours are ordinary characters: a hyphen, a narrow no-break space, U+2065.
    {"NeighboursOfBidiControls", "\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5", "\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5",
     "\"\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\""},
    // The same bytes in a name that is not UTF-8 are Windows-1252 letters, save the C1 byte.
    {"BidiBytesInWindows1252", "\xe2\x80\xae\xff", "\xe2\\x80\xae\xff", "\"\xc3\xa2\xe2\x82\xac\xc2\xae\xc3\xbf\""},
};

TEST(OutputText, EscapesNamesForTextAndJson)
{
    for (const TextCase& c : kTextCases) {
        EXPECT_EQ(tool::EscapedText(c.bytes), c.text) << c.name;
        std::string json;
        tool::AppendJsonString(json, c.bytes);
        EXPECT_EQ(json, c.json) << c.name;
    }
}

TEST(OutputText, NumbersReadBackExactly)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{24, "24"},        {0.1, "0.1"},       {19.948051948051948, "19.948051948051948"},
                 {1e300, "1e+300"}, {5e-324, "5e-324"}, {-0.0, "-0"},
                 {-1.5, "-1.5"}};
    for (const auto& c : cases) {
        std::string text;
        tool::AppendShortest(text, c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
    }
    std::string seventeen;
    tool::AppendSignificant(seventeen, 24.3, 17);
    EXPECT_EQ(seventeen, "24.300000000000001");
    std::string four;
    tool::AppendSignificant(four, 19.948051948051948, 4);
    EXPECT_EQ(four, "19.95");
}

TEST(OutputText, JsonHasNoWordForInfinity)
{
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
        std::string json;
        tool::AppendJsonNumber(json, value);
        EXPECT_EQ(json, "null");
    }
    std::string json;
    tool::AppendJsonNumber(json, 2.5);
    EXPECT_EQ(json, "2.5");
}

TEST(OutputText, CsvQuotesOnlyWhatNeedsIt)
{
    const struct {
        const char* text;
        const char* field;
    } cases[] = {{"Small", "Small"},
                 {"The \"big\" one", "\"The \"\"big\"\" one\""},
                 {"a,b", "\"a,b\""},
                 {"two\nlines", "\"two\nlines\""},
                 {"", ""}};
    for (const auto& c : cases) {
        std::string field;
        tool::AppendCsvField(field, c.text);
        EXPECT_EQ(field, c.field);
    }
}

} // namespace
