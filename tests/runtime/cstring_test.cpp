// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/cstring.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Every way of changing a string, each applied to one of two strings that share their
// text: the changed one gets the new text, the other keeps the old.
TEST(CStringValue, ChangingACopyLeavesTheOtherAlone)
{
    // The shared text starts with two blanks so that TrimLeft has something to remove. Some
    // changes take the string itself as an argument, so they read the text they are replacing.
    const struct {
        const char* what;
        std::function<void(CString&)> change;
        const char* expected;
    } changes[] = {
        {"assign text", [](CString& s) { s = "other"; }, "other"},
        {"assign a string", [](CString& s) { s = CString("other"); }, "other"},
        {"append text", [](CString& s) { s += " more"; }, "  shared more"},
        {"append a string", [](CString& s) { s += CString("!"); }, "  shared!"},
        {"append a character", [](CString& s) { s += '?'; }, "  shared?"},
        {"append itself", [](CString& s) { s += s; }, "  shared  shared"},
        {"trim", [](CString& s) { s.TrimLeft(); }, "shared"},
        {"format", [](CString& s) { s.Format("%s|%s", s, s); }, "  shared|  shared"},
        {"append a format", [](CString& s) { s.AppendFormat("%.2f", 1.0); }, "  shared1.00"},
        {"empty", [](CString& s) { s.Empty(); }, ""},
    };
    for (const auto& c : changes) {
        // Both directions are tried, since the string that was copied from must be as free to
        // change as the copy.
        for (bool changeTheCopy : {true, false}) {
            CString original("  shared");
            CString copy = original;
            c.change(changeTheCopy ? copy : original);
            EXPECT_EQ(changeTheCopy ? copy : original, c.expected) << c.what;
            EXPECT_EQ(changeTheCopy ? original : copy, "  shared") << c.what;
        }
    }
}

TEST(CStringValue, EmptyInEveryForm)
{
    CString blanks(" \t\r\n");
    blanks.TrimLeft();
    CString emptied("text");
    emptied.Empty();
    CString appended;
    appended += "";
    // Each entry becomes empty by another way: built so, cut down to nothing, emptied, or given
    // nothing to append. All must end up the same to a caller.
    const CString empties[] = {
        CString(), CString(""), CString(nullptr), CString("abc", 0),     CString(std::string_view()),
        blanks,    emptied,     appended,         CString("abc").Mid(3), CString("abc").Left(0)};
    for (const CString& e : empties) {
        EXPECT_TRUE(e.IsEmpty());
        EXPECT_EQ(e.GetLength(), 0);
        // Even an empty string converts to a real, terminated text, so callers can pass it on
        // without a null check.
        ASSERT_NE(static_cast<const char*>(e), nullptr);
        EXPECT_STREQ(e, "");
        EXPECT_EQ(e, CString());
    }
}

TEST(CStringValue, PiecesClampToTheText)
{
    const CString text("abcdef");
    // A start below zero is raised to 0 without shortening the count: Mid(-4, 2) gives "ab", not
    // an empty piece. A count past the end is cut, so Mid(4, 9) gives the two characters left, and
    // a negative count gives nothing.
    const struct {
        CString piece;
        const char* expected;
    } cases[] = {
        {text.Mid(2), "cdef"}, {text.Mid(2, 3), "cde"}, {text.Mid(-4, 2), "ab"}, {text.Mid(4, 9), "ef"},
        {text.Mid(9), ""},     {text.Mid(1, -1), ""},   {text.Left(3), "abc"},   {text.Left(99), "abcdef"},
        {text.Left(-1), ""},   {text.Mid(0), "abcdef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.piece, c.expected);
}

TEST(CStringValue, KeepsEmbeddedNulsAndComparesAllCharacters)
{
    // The length has to be given, because a literal read as plain text would end at the first nul.
    const CString withNul("a\0b", 3);
    EXPECT_EQ(withNul.GetLength(), 3);
    EXPECT_EQ(withNul.GetAt(2), 'b');
    // The index equal to the length is allowed and reads the terminator.
    EXPECT_EQ(withNul.GetAt(3), '\0');
    // A comparison that stopped at the nul would find these two equal. Over all characters "a" is
    // a mere beginning of the longer text and so sorts before it.
    EXPECT_FALSE(withNul == CString("a"));
    EXPECT_TRUE(CString("a") < withNul);
    EXPECT_EQ(withNul.str(), std::string("a\0b", 3));
}

// Appending piece by piece, as the report is built, and assigning a string to itself.
TEST(CStringValue, GrowsAndSurvivesSelfAssignment)
{
    CString text;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        text += static_cast<char>('a' + i % 26);
        expected += static_cast<char>('a' + i % 26);
    }
    EXPECT_EQ(text.str(), expected);
    CString& alias = text;
    // The alias names the same object, so the text must not be dropped before it is read.
    text = alias;
    EXPECT_EQ(text.str(), expected);
    // The source is the last ten of the 1000 characters, "cdefghijkl", and lies in the very buffer
    // being assigned to.
    text = static_cast<const char*>(alias) + 990; // its own characters, overlapping
    EXPECT_EQ(text, expected.substr(990).c_str());
}

TEST(CStringFormat, WritesTheProgramsConversions)
{
    CString text;
    text.Format("Tank Dimensions: %.2f %s x %.2f %s\r\n", 24.0, "in.", 0.125, CString("cm"));
    // 0.125 is exact in binary and so a true tie at two decimals; it must round away from zero to
    // 0.13, not to the even 0.12.
    EXPECT_EQ(text, "Tank Dimensions: 24.00 in. x 0.13 cm\r\n");
    text.Format("%.*g|%.*g", 15, 30.48, 15, 1e-5);
    // The exponent has three digits, where the C library on many platforms writes 1e-05. The
    // precision 15 comes from the arguments, ahead of each number.
    EXPECT_EQ(text, "30.48|1e-005");
    text.Format("100%% of %s%%", "");
    EXPECT_EQ(text, "100% of %");
    text.Format("no conversion");
    EXPECT_EQ(text, "no conversion");
}

TEST(CStringFormat, FormatReplacesAndAppendFormatAppends)
{
    CString report;
    report.Format("Calculation Results:\r\n");
    report.AppendFormat("Volume: %.2f %s\r\n", 19.948051948051948, "gal.");
    EXPECT_EQ(report, "Calculation Results:\r\nVolume: 19.95 gal.\r\n");
    // Replaces the whole report, so the appended volume line must be gone.
    report.Format("Calculation Results:\r\n");
    EXPECT_EQ(report, "Calculation Results:\r\n");
}

TEST(CStringFormat, MayTakeItsOwnTextAsAnArgument)
{
    // The argument points into the string being written; it must be read as it was.
    CString text = "abc";
    // Both arguments are the old text, so the result must not be written over it while they are
    // still being read.
    text.Format("%s-%s", text, text);
    EXPECT_EQ(text, "abc-abc");
    CString grown = "0123456789";
    for (int i = 0; i < 4; ++i)
        grown.AppendFormat("%.2f %s", 1.0, grown); // reallocates while the argument is read
    // Each round doubles the text and adds the five characters of "1.00 ": 10, 25, 55, 115, 235,
    // which is 10 * 16 + 5 * 15.
    EXPECT_EQ(grown.GetLength(), 10 * 16 + 5 * 15);
    EXPECT_EQ(grown.Left(25), "01234567891.00 0123456789");
}

TEST(CStringFormat, ThrowsOnAMismatchAndLeavesTheTextAlone)
{
    struct Mismatch {
        const char* why;
        void (*call)(CString&);
    };
    // Types must match exactly: the int 2 is not converted for %.2f. The last case fails only at
    // its second conversion, so it shows that nothing is appended until the whole format has been
    // worked through.
    const Mismatch cases[] = {
        {"double for %s", [](CString& s) { s.Format("%s", 1.5); }},
        {"text for %.2f", [](CString& s) { s.Format("%.2f", "1.5"); }},
        {"int for %.2f", [](CString& s) { s.Format("%.2f", 2); }},
        {"missing argument", [](CString& s) { s.Format("%.2f %.2f", 1.0); }},
        {"extra argument", [](CString& s) { s.Format("%.2f", 1.0, 2.0); }},
        {"precision other than 15", [](CString& s) { s.Format("%.*g", 6, 1.0); }},
        {"missing precision", [](CString& s) { s.Format("%.*g", 1.0); }},
        {"other conversion", [](CString& s) { s.Format("%d", 1); }},
        {"lone percent at the end", [](CString& s) { s.Format("50%"); }},
        {"append after a good conversion", [](CString& s) { s.AppendFormat("%.2f %x", 1.0); }},
    };
    for (const auto& c : cases) {
        CString text = "kept";
        // The exception is the first half of the promise; the line below checks the other, that
        // the old text is still there.
        EXPECT_THROW(c.call(text), std::invalid_argument) << c.why;
        EXPECT_EQ(text, "kept") << c.why;
    }
}

} // namespace
