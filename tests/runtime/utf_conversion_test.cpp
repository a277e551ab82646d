// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/utf_conversion.h"

#include <gtest/gtest.h>

namespace {

using runtime::Utf16FromUtf8;
using runtime::Utf8FromUtf16;

TEST(UtfConversion, WellFormedUtf8BecomesUtf16AndBackByteForByte)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "Reefwise.dat", u"Reefwise.dat"},
        {"latin, cyrillic and han", "Caf\xC3\xA9 \xD0\xA0\xD1\x8B\xD0\xB1\xD0\xB0 \xE9\xAD\x9A",
         u"Caf\u00E9 \u0420\u044B\u0431\u0430 \u9B5A"},
        {"beyond the basic plane", "\xF0\x9F\x90\x9F", u"\U0001F41F"},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << c.name;
    }
}

// Bytes of another encoding are refused whole, never read as other letters: a path in the
// code page must not open a file that happens to have the name they would be guessed as.
TEST(UtfConversion, IllFormedUtf8IsRefused)
{
    for (const char* bytes :
         {"Caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xC3", "\xE9\xAD", "\x80", "\xFF"}) {
        EXPECT_EQ(Utf16FromUtf8(bytes), std::nullopt) << testing::PrintToString(std::string(bytes));
        EXPECT_FALSE(runtime::IsWellFormedUtf8(bytes)) << testing::PrintToString(std::string(bytes));
    }
}

TEST(UtfConversion, UnpairedSurrogatesBecomeTheReplacementCharacter)
{
    EXPECT_EQ(Utf8FromUtf16(u"a\xD800z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Utf8FromUtf16(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // trail before lead
    EXPECT_EQ(Utf8FromUtf16(u"\xD83D"), "\xEF\xBF\xBD");                   // a lead at the end
}

} // namespace
