// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The whole program on the in-memory window system, each test what a person does, step by
// step, and what they see. The keyboard in the program's window: Tab, mnemonics, Enter and Escape, the arrow keys and
// where the focus goes.
#include "tests/ui/program_fixture.h"

namespace {

TEST_F(ProgramTest, TabVisitsTheTabStopsInTemplateOrderAndMnemonicsReachTheirControls)
{
    user.Then([&](UserDriver& u) {
        std::vector<int> visited;
        for (int i = 0; i < 10; ++i) {
            u.PressTab();
            visited.push_back(u.FocusId());
        }
        EXPECT_EQ(visited, (std::vector<int>{IDC_TANK_TYPE, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDOK, IDC_CALCULATE,
                                             ID_HELP, ID_DEFAULT_HELP, IDC_RESULTS, IDC_WATER_TYPE}));
        u.PressShiftTab();
        EXPECT_EQ(u.FocusId(), IDC_RESULTS);

        const std::pair<char, int> labels[] = {
            {'w', IDC_WATER_TYPE}, {'t', IDC_TANK_TYPE}, {'l', IDC_LENGTH}, {'d', IDC_WIDTH}, {'e', IDC_HEIGHT}};
        for (const auto& [letter, control] : labels) {
            u.PressAlt(letter);
            EXPECT_EQ(u.FocusId(), control) << "Alt+" << letter;
        }
        u.PressAlt('m'); // the metric button: checked, then clicked
        EXPECT_TRUE(u.IsChecked(IDC_UNITS_METRIC));
        EXPECT_FALSE(u.IsChecked(IDC_UNITS_IMPERIAL));
        EXPECT_EQ(Calculator(u).m_nUnits, 1);
        u.PressAlt('x');
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, EnterAndEscapeCloseOnlyAsTheyShould)
{
    struct Case {
        const char* name;
        std::function<void(UserDriver&)> act;
        bool closes;
    };
    const Case cases[] = {
        {"Enter in Length",
         [](UserDriver& u) {
             u.SetText(IDC_LENGTH, "24");
             u.PressEnter();
         },
         true},
        {"Exit button", [](UserDriver& u) { u.Click(IDOK); }, true},
        {"Enter on Calculate",
         [](UserDriver& u) {
             u.PressTab();
             u.Click(IDC_CALCULATE);
             u.PressEnter();
         },
         false},
        {"Enter in the results box",
         [](UserDriver& u) {
             u.Click(IDC_RESULTS);
             u.PressEnter();
         },
         false},
        {"Escape with bad text",
         [](UserDriver& u) {
             u.SetText(IDC_LENGTH, "x");
             u.PressEscape();
         },
         true},
        {"close box with bad text",
         [](UserDriver& u) {
             u.SetText(IDC_WIDTH, "x");
             u.CloseBox();
         },
         true},
        {"Alt+F4", [](UserDriver& u) { u.PressAltF4(); }, true},
        {"system menu Close", [](UserDriver& u) { u.ChooseSystemMenuItem(SC_CLOSE); }, true},
    };
    for (const Case& c : cases) {
        bool stillOpen = false;
        user.Then(c.act);
        if (!c.closes) {
            user.Then([&](UserDriver& u) {
                stillOpen = true;
                u.PressEscape();
            });
        }
        const std::size_t boxesBefore = windows.MessageBoxes().size();
        EXPECT_EQ(Run(), 0) << c.name;
        EXPECT_EQ(stillOpen, !c.closes) << c.name;
        EXPECT_EQ(windows.MessageBoxes().size(), boxesBefore) << c.name;
        ASSERT_FALSE(windows.HelpRequests().empty());
        EXPECT_EQ(windows.HelpRequests().back().command, HelpCommand::Quit) << c.name;
        EXPECT_EQ(windows.HelpRequests().back().data, 0u);
    }
}

TEST_F(ProgramTest, EnterWithABadBoxKeepsTheWindowOpen)
{
    user.Then([&](UserDriver& u) {
        u.SetText(IDC_LENGTH, "x");
        u.PressEnter();
    });
    user.Then([](UserDriver& u) { u.PressEnter(); }); // Enter answers the message box
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.FocusId(), IDC_LENGTH);
        EXPECT_EQ(u.TextSelection(IDC_LENGTH), (std::pair<int, int>{0, 1}));
        u.Type("24"); // replaces the selected bad text
        u.PressEnter();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(windows.MessageBoxes().size(), 1u);
}

// The unit buttons' group runs to the end of the template: the arrows check the other unit
// button, then go on to the push buttons, and back round to the results box; only a button
// that was not checked switches the units.
TEST_F(ProgramTest, TheArrowKeysOnTheUnitButtonsSwitchTheUnitsOnlyWhereTheyCheckAButton)
{
    using platform::key_dispatch::Key;
    user.Then([&](UserDriver& u) {
        u.SetText(IDC_LENGTH, "12");
        u.Click(IDC_UNITS_IMPERIAL);
        const struct {
            Key key;
            int focus;
            int units;
            const char* length;
        } steps[] = {
            {Key::Down, IDC_UNITS_METRIC, 1, "30.48"}, {Key::Down, IDOK, 1, "30.48"},
            {Key::Up, IDC_UNITS_METRIC, 1, "30.48"},   {Key::Left, IDC_UNITS_IMPERIAL, 0, "12"},
            {Key::Up, IDC_RESULTS, 0, "12"},
        };
        for (const auto& step : steps) {
            u.Press(step.key);
            EXPECT_EQ(u.FocusId(), step.focus);
            EXPECT_EQ(Calculator(u).m_nUnits, step.units);
            EXPECT_EQ(u.IsChecked(IDC_UNITS_METRIC), step.units == 1);
            EXPECT_EQ(u.Text(IDC_LENGTH), step.length);
        }
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

// A refused box during a Tank Type choice is given the focus back, then disabled with the
// rest for the catalogue tank: the focus goes back to the list the person was using, so the
// next Down chooses the next tank and switches no units.
TEST_F(ProgramTest, TheFocusOnABoxThatIsDisabledGoesBackToTheTankTypeList)
{
    using platform::key_dispatch::Key;
    user.Then([&](UserDriver& u) {
        u.PressAlt('d');
        u.Type("x");
        u.PressAlt('t');
        u.Press(Key::Down);
    });
    user.Then([&](UserDriver& u) {
        EXPECT_TRUE(u.MessageBoxOpen());
        u.PressEnter();
    });
    user.Then([&](UserDriver& u) {
        EXPECT_FALSE(u.IsEnabled(IDC_WIDTH));
        EXPECT_EQ(u.FocusId(), IDC_TANK_TYPE);
        u.Press(Key::Down);
        EXPECT_EQ(u.Text(IDC_TANK_TYPE), "Standard 20");
        EXPECT_TRUE(u.IsChecked(IDC_UNITS_IMPERIAL));
        EXPECT_EQ(Calculator(u).m_nUnits, 0);
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(windows.MessageBoxes().size(), 1u);
}

} // namespace
