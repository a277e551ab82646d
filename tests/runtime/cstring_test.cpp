// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "cstring.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CStringFormat, WritesTheProgramsConversions)
{
    CString text;
    text.Format("Tank Dimensions: %.2f %s x %.2f %s\r\n", 24.0, "in.", 0.125, CString("cm"));
    EXPECT_EQ(text, "Tank Dimensions: 24.00 in. x 0.13 cm\r\n");
    text.Format("%.*g|%.*g", 15, 30.48, 15, 1e-5);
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
    report.Format("Calculation Results:\r\n");
    EXPECT_EQ(report, "Calculation Results:\r\n");
}

TEST(CStringFormat, MayTakeItsOwnTextAsAnArgument)
{
    // The argument points into the string being written; it must be read as it was.
    CString text = "abc";
    text.Format("%s-%s", text, text);
    EXPECT_EQ(text, "abc-abc");
    CString grown = "0123456789";
    for (int i = 0; i < 4; ++i)
        grown.AppendFormat("%.2f %s", 1.0, grown);  // reallocates while the argument is read
    EXPECT_EQ(grown.GetLength(), 10 * 16 + 5 * 15);
    EXPECT_EQ(grown.Left(25), "01234567891.00 0123456789");
}

TEST(CStringFormat, ThrowsOnAMismatchAndLeavesTheTextAlone)
{
    struct Mismatch {
        const char* why;
        void (*call)(CString&);
    };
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
        EXPECT_THROW(c.call(text), std::invalid_argument) << c.why;
        EXPECT_EQ(text, "kept") << c.why;
    }
}

} // namespace
