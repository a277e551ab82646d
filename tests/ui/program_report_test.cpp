// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The whole program on the in-memory window system, each test what a person does, step by
// step, and what they see. Calculating: the report, reading and showing the boxes' numbers, refused boxes and the
// unit switches.
#include "tests/ui/program_fixture.h"

namespace {

TEST_F(ProgramTest, CalculateWritesTheReport)
{
    struct Case {
        int waterType;
        bool metric;
        const char* length;
        const char* width;
        const char* height;
        std::string report;
    };
    const Case cases[] = {
        {0, false, "24", "12", "16",
         Report("Tropical Freshwater", "24.00 in. x 12.00 in. x 16.00 in.", "19.95 gal.", "165.99 lbs.", "49.87",
                "24.00 in.")},
        {2, true, "120", "50", "60",
         Report("Tropical Marine", "120.00 cm x 50.00 cm x 60.00 cm", "360.00 liters", "358.92 kg", "237.60",
                "49.21 cm")},
        {0, false, "-24", "12", "16",
         Report("Tropical Freshwater", "-24.00 in. x 12.00 in. x 16.00 in.", "-19.95 gal.", "-165.99 lbs.", "-49.87",
                "-24.00 in.")},
    };
    for (const Case& c : cases) {
        user.Then([&](UserDriver& u) {
            u.Pick(IDC_WATER_TYPE, c.waterType);
            if (c.metric)
                u.Click(IDC_UNITS_METRIC);
            TypeDimensions(u, c.length, c.width, c.height);
            u.Click(IDC_CALCULATE);
            EXPECT_EQ(u.Text(IDC_RESULTS), c.report);
            u.Click(IDC_CALCULATE); // a second Calculate replaces the report
            EXPECT_EQ(u.Text(IDC_RESULTS), c.report);
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
    }
}

TEST_F(ProgramTest, ThePullReadsOneNumberAndThePushShowsFifteenDigits)
{
    struct Case {
        const char* typed;
        const char* shown; // after Calculate
        bool refused;
    };
    const Case cases[] = {
        {"12", "12", false},
        {"  12.5\t", "12.5", false},
        {"1e3", "1000", false},
        {"0", "0", false},
        {"0.0", "0", false},
        {"000", "0", false},
        {"0e5", "0", false},
        {".5", "0.5", false},
        {"3.14159265358979323846", "3.14159265358979", false},
        {"1234567890123456789012345678901", "1.23456789012346e+030", false},
        {"24                             \t  ", "24", false}, // blanks past the 31 read
        {"0.00001", "1e-005", false},
        {"-0", "7", true},
        {"+0", "7", true},
        {".0", "7", true},
        {"", "7", true},
        {"abc", "7", true},
        {"12abc", "7", true},
        {"1,5", "7", true},
        {"12 cm", "7", true},
        // More than blanks past the 31 characters read: refused, never read as another number.
        {"1234567890123456789012345678901234567890", "7", true},
        {"0.0000000000000000000000000000001", "7", true},
        {"24                             abc", "7", true},
    };
    for (const Case& c : cases) {
        const std::size_t boxesBefore = windows.MessageBoxes().size();
        user.Then([&](UserDriver& u) {
            TypeDimensions(u, "7", "1", "1");
            u.Click(IDC_CALCULATE); // the state now holds 7
            u.SetText(IDC_LENGTH, c.typed);
            u.Click(IDC_CALCULATE);
        });
        if (c.refused)
            user.Then([](UserDriver& u) { u.Answer(IDOK); });
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(u.Text(IDC_LENGTH), c.shown) << '"' << c.typed << '"';
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
        ASSERT_EQ(windows.MessageBoxes().size() - boxesBefore, c.refused ? 1u : 0u) << '"' << c.typed << '"';
        if (c.refused) {
            EXPECT_EQ(windows.MessageBoxes().back().text, "Please enter a number.") << '"' << c.typed << '"';
        }
    }
}

// A box holds the system edit control's default of 32,767 characters. A paste that does not
// fit is refused whole and the box keeps its text: cut at the limit, "5", blanks and "7" was
// read as 5.
TEST_F(ProgramTest, APasteThatDoesNotFitTheBoxIsRefusedWhole)
{
    const std::string pastes[] = {"5" + std::string(32766, ' ') + "7", std::string(1 << 20, '9')};
    for (const std::string& paste : pastes) {
        user.Then([&](UserDriver& u) {
            TypeDimensions(u, "7", "1", "1");
            u.SetText(IDC_LENGTH, paste);
            EXPECT_EQ(u.Text(IDC_LENGTH), "7") << paste.size() << " characters";
            u.Click(IDC_CALCULATE);
            EXPECT_EQ(Calculator(u).m_dLength, 7.0);
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
    }
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

TEST_F(ProgramTest, ARefusedPullStopsAtTheFirstBadBoxInExchangeOrder)
{
    struct Case {
        const char* length;
        const char* width;
        const char* height;
        int focus;          // the refused box
        double expected[3]; // m_dLength, m_dWidth, m_dHeight after the pull
    };
    // The state holds 1, 2, 3 before; the exchange reads width, height, length.
    const Case cases[] = {
        {"10", "x", "x", IDC_WIDTH, {1, 2, 3}},
        {"x", "20", "30", IDC_LENGTH, {1, 20, 30}},
        {"10", "20", "x", IDC_HEIGHT, {1, 20, 3}},
    };
    for (const Case& c : cases) {
        const std::size_t boxesBefore = windows.MessageBoxes().size();
        user.Then([&](UserDriver& u) {
            TypeDimensions(u, "1", "2", "3");
            u.Click(IDC_CALCULATE);
            u.Pick(IDC_WATER_TYPE, 2);
            TypeDimensions(u, c.length, c.width, c.height);
            u.PressEnter(); // Exit, with validation
        });
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(windows.MessageBoxes().back().text, "Please enter a number.");
            EXPECT_EQ(windows.MessageBoxes().back().owner, u.Dialog());
            u.Answer(IDOK);
        });
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(u.FocusId(), c.focus);
            const std::string text = u.Text(c.focus);
            EXPECT_EQ(u.TextSelection(c.focus), (std::pair<int, int>{0, static_cast<int>(text.size())}));
            const CAquariumDlg& dlg = Calculator(u);
            EXPECT_EQ(dlg.m_dLength, c.expected[0]);
            EXPECT_EQ(dlg.m_dWidth, c.expected[1]);
            EXPECT_EQ(dlg.m_dHeight, c.expected[2]);
            EXPECT_EQ(dlg.m_nWaterType, 2);          // pulled before the boxes
            EXPECT_EQ(u.Text(IDC_LENGTH), c.length); // no push: the bad text stays
            u.PressEscape();                         // closes at once, without a pull or a message
        });
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(windows.MessageBoxes().size() - boxesBefore, 1u);
    }
}

TEST_F(ProgramTest, CalculateWithABadBoxReportsTheStateAndPushesItBack)
{
    user.Then([&](UserDriver& u) {
        TypeDimensions(u, "24", "12", "16");
        u.Click(IDC_CALCULATE);
        u.Pick(IDC_WATER_TYPE, 2);
        TypeDimensions(u, "48", "x", "21");
        u.Click(IDC_CALCULATE);
    });
    user.Then([](UserDriver& u) { u.Answer(IDOK); });
    user.Then([&](UserDriver& u) {
        // Width refused: width, height and length keep 12, 16 and 24.
        EXPECT_EQ(u.Text(IDC_RESULTS), Report("Tropical Marine", "24.00 in. x 12.00 in. x 16.00 in.", "19.95 gal.",
                                              "165.99 lbs.", "49.87", "6.00 in."));
        EXPECT_EQ(u.Text(IDC_LENGTH), "24");
        EXPECT_EQ(u.Text(IDC_WIDTH), "12");
        EXPECT_EQ(u.Text(IDC_HEIGHT), "16");
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, UnitSwitchesConvertTheDisplayedValues)
{
    struct Case {
        bool startMetric;
        const char* typed;
        const char* switched;  // after the switch to the other unit system
        const char* backAgain; // after the switch back
    };
    const Case cases[] = {
        {true, "3", "1.18110236220472", "2.99999999999999"},
        {true, "5", "1.96850393700787", "4.99999999999999"},
        {true, "60.96", "24", "60.96"},
        {false, "12.34", "31.3436", "12.34"},
        {false, "99999.99", "253999.9746", "99999.99"},
    };
    for (const Case& c : cases) {
        const int from = c.startMetric ? IDC_UNITS_METRIC : IDC_UNITS_IMPERIAL;
        const int to = c.startMetric ? IDC_UNITS_IMPERIAL : IDC_UNITS_METRIC;
        user.Then([&](UserDriver& u) {
            u.Click(from);
            u.SetText(IDC_LENGTH, c.typed);
            u.Click(to);
            EXPECT_EQ(u.Text(IDC_LENGTH), c.switched) << c.typed;
            u.Click(from);
            EXPECT_EQ(u.Text(IDC_LENGTH), c.backAgain) << c.typed;
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
    }
}

TEST_F(ProgramTest, AClickOnTheCheckedUnitButtonChangesNoText)
{
    user.Then([&](UserDriver& u) {
        TypeDimensions(u, "24.0", "12.50", "1e1");
        const int writes = windows.TextWrites(u.Control(IDC_LENGTH));
        u.Click(IDC_UNITS_IMPERIAL);
        EXPECT_EQ(u.Text(IDC_LENGTH), "24.0");
        EXPECT_EQ(u.Text(IDC_WIDTH), "12.50");
        EXPECT_EQ(u.Text(IDC_HEIGHT), "1e1");
        EXPECT_EQ(windows.TextWrites(u.Control(IDC_LENGTH)), writes);
        u.SetText(IDC_LENGTH, "x");
        u.Click(IDC_UNITS_IMPERIAL); // the pull complains; with no push the bad text stays
    });
    user.Then([](UserDriver& u) { u.Answer(IDOK); });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Text(IDC_LENGTH), "x");
        u.Click(IDC_UNITS_METRIC); // a real switch converts the state and replaces the bad text
    });
    user.Then([](UserDriver& u) { u.Answer(IDOK); });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Text(IDC_LENGTH), "60.96");
        EXPECT_EQ(u.Text(IDC_WIDTH), "31.75");
        EXPECT_EQ(u.Text(IDC_HEIGHT), "25.4");
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

} // namespace
