// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/edge_text.h"

#include <gtest/gtest.h>

namespace {

using platform::DecodeSingleByte;
using platform::EncodeWindows1252;
using platform::IsValidUtf8;

TEST(EdgeText, DecodesValidUtf8AsUtf8AndAnythingElseAsWindows1252)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string shown;
    };
    const Case cases[] = {
        {"ascii", "Length:", u"Length:"},
        {"utf8 e acute", "caf\xC3\xA9", u"caf\u00E9"},
        {"utf8 euro", "\xE2\x82\xAC", u"\u20AC"},
        {"utf8 beyond the basic plane", "\xF0\x9F\x90\x9F", u"\U0001F41F"},
        {"1252 e acute", "caf\xE9", u"caf\u00E9"},
        {"1252 euro and quotes", "\x80\x93\x94", u"\u20AC\u201C\u201D"},
        // An unassigned 1252 byte stays a character of its own, so it survives a round trip.
        {"1252 unassigned", "\x81", u"\u0081"},
        // Overlong forms and encoded surrogates are not UTF-8: every byte is 1252.
        {"overlong slash", "\xC0\xAF", u"\u00C0\u00AF"},
        {"encoded surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        {"truncated sequence", "a\xC3", u"a\u00C3"},
        {"empty", "", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeSingleByte(c.bytes), c.shown) << c.name;
}

// Each bidirectional control stands in an isolate of its own, closed right after it, so it
// reorders nothing beside it: an override or embedding ends at the isolate's end, a mark
// sets the direction of nothing around it, and an isolate the text opens is closed first.
TEST(EdgeText, BidiControlsAreIsolatedOneByOne)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string shown;
    };
    const Case cases[] = {
        {"plain", u"Tank 40x20", u"Tank 40x20"},
        {"right-to-left letters stay as they are", u"\u05D0\u05D1 1", u"\u05D0\u05D1 1"},
        {"override", u"T\u202E40x20",
         u"T\u2068\u202E\u2069"
         u"40x20"},
        {"embeddings and pop", u"\u202A\u202B\u202C\u202D",
         u"\u2068\u202A\u2069\u2068\u202B\u2069\u2068\u202C\u2069\u2068\u202D\u2069"},
        {"marks", u"\u200E\u200F\u061C", u"\u2068\u200E\u2069\u2068\u200F\u2069\u2068\u061C\u2069"},
        {"isolates the text opens", u"\u2066a\u2067\u2068",
         u"\u2068\u2066\u2069\u2069a\u2068\u2067\u2069\u2069\u2068\u2068\u2069\u2069"},
        {"a pop of an isolate", u"a\u2069b", u"a\u2068\u2069\u2069b"},
        {"empty", u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsolateBidiControls(c.text), c.shown) << c.name;
}

TEST(EdgeText, TypedTextGoesBackAsWindows1252WithQuestionMarks)
{
    EXPECT_EQ(EncodeWindows1252(u"caf\u00E9 \u20AC5"), "caf\xE9 \x80"
                                                       "5");
    EXPECT_EQ(EncodeWindows1252(u"\u2603"), "?");              // a snowman has no 1252 byte
    EXPECT_EQ(EncodeWindows1252(u"a\U0001F41Fb"), "a?b");      // one character, one '?'
    EXPECT_EQ(EncodeWindows1252(u"\u0081\u009D"), "\x81\x9D"); // unassigned bytes come back
    EXPECT_EQ(EncodeWindows1252(u"\xD800x"), "?x");            // a lone surrogate
}

TEST(EdgeText, EveryWindows1252TextRoundTripsByteForByte)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    ASSERT_FALSE(IsValidUtf8(all));
    EXPECT_EQ(EncodeWindows1252(DecodeSingleByte(all)), all);
}

} // namespace
