// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The whole program on the in-memory window system, each test what a person does, step by
// step, and what they see. The catalogue as the window shows it: a missing or odd file, an empty one, names the list
// cannot take, and choosing a tank.
#include "tests/support/bounded_child.h"
#include "tests/ui/program_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

TEST_F(ProgramTest, MissingCatalogueIsReportedBeforeAnyWindowAndLeavesOnlyCustom)
{
    std::filesystem::remove("Reefwise.dat");
    user.Then([&](UserDriver& u) {
        ASSERT_TRUE(u.MessageBoxOpen());
        EXPECT_EQ(windows.WindowsCreated(), 0);
        u.PressF1(); // no main window yet: nothing to ask for help
        u.Answer(IDOK);
    });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Items(IDC_TANK_TYPE), std::vector<std::string>{"Custom..."});
        EXPECT_TRUE(windows.ListReservations(u.Control(IDC_TANK_TYPE)).empty());
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    const auto& box = windows.MessageBoxes()[0];
    EXPECT_EQ(box.text, "Can't open Reefwise.dat!");
    EXPECT_EQ(box.caption, "reefwise");
    EXPECT_EQ(box.owner, 0u);
    EXPECT_EQ(box.icon, MessageBoxIcon::Exclamation);
    EXPECT_EQ(box.buttons, platform::MessageBoxButtons::Ok);
    EXPECT_TRUE(ContextRequests().empty());
}

#ifndef _WIN32
// A FIFO would block the open before any window, and /dev/zero reads for ever: neither is a
// catalogue, and each is reported as one that cannot be opened. The run goes in a child that a
// timeout ends, so a program that blocks fails here instead of hanging the test.
TEST_F(ProgramTest, ACatalogueThatIsNoRegularFileIsReportedAsMissing)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node.js makes no FIFOs, and runs no child process to bound a blocked open";
#endif
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"FIFO", [] { ASSERT_EQ(mkfifo("Reefwise.dat", 0600), 0); }},
        {"link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "Reefwise.dat"); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove("Reefwise.dat");
        c.make();
        EXPECT_TRUE(ChildPassesWithin(5, [&] {
            user.Then([](UserDriver& u) { u.Answer(IDOK); });
            user.Then([](UserDriver& u) { u.PressEscape(); });
            return Run() == 0 && windows.MessageBoxes().size() == 1u &&
                   windows.MessageBoxes()[0].text == "Can't open Reefwise.dat!" && user.PendingSteps() == 0;
        })) << c.what;
    }
}
#endif

TEST_F(ProgramTest, EmptyCatalogueNeverDisablesTheBoxes)
{
    WriteFile("Reefwise.dat", "");
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Items(IDC_TANK_TYPE), std::vector<std::string>{"Custom..."});
        EXPECT_TRUE(windows.ListReservations(u.Control(IDC_TANK_TYPE)).empty());
        u.Pick(IDC_TANK_TYPE, 0);
        u.Click(IDC_UNITS_METRIC);
        for (int box : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT})
            EXPECT_TRUE(u.IsEnabled(box));
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

TEST_F(ProgramTest, ANameTheListCannotAddIsSkippedSilently)
{
    windows.SetListCapacity(3);
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Items(IDC_TANK_TYPE), (std::vector<std::string>{"Custom...", "Twenty Long", "Standard 20"}));
        u.Pick(IDC_TANK_TYPE, "Standard 20");
        EXPECT_EQ(u.Text(IDC_LENGTH), "24");
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

TEST_F(ProgramTest, ChoosingACatalogueTankLocksTheBoxesAndCustomUnlocksThem)
{
    auto expectBoxes = [](UserDriver& u, const char* length, const char* width, const char* height, bool enabled) {
        EXPECT_EQ(u.Text(IDC_LENGTH), length);
        EXPECT_EQ(u.Text(IDC_WIDTH), width);
        EXPECT_EQ(u.Text(IDC_HEIGHT), height);
        for (int box : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT})
            EXPECT_EQ(u.IsEnabled(box), enabled);
    };
    user.Then([&](UserDriver& u) {
        u.Click(IDC_CALCULATE);
        const std::string report = u.Text(IDC_RESULTS);
        u.Pick(IDC_TANK_TYPE, "Standard 20");
        EXPECT_EQ(Calculator(u).m_nTankType, 2);
        expectBoxes(u, "24", "12", "16", false);
        u.Click(IDC_UNITS_METRIC);
        expectBoxes(u, "60.96", "30.48", "40.64", false);
        u.Click(IDC_UNITS_IMPERIAL);
        expectBoxes(u, "24", "12", "16", false);
        u.Click(IDC_UNITS_METRIC);
        u.Pick(IDC_TANK_TYPE, "Custom...");
        expectBoxes(u, "60.96", "30.48", "40.64", true);
        u.Pick(IDC_TANK_TYPE, "Fifty Five"); // straight from the catalogue, converted once
        expectBoxes(u, "121.92", "33.02", "53.34", false);
        EXPECT_EQ(u.Text(IDC_RESULTS), report); // no selection or switch touches the report
        u.PressAlt('l');                        // the disabled Length box cannot take the focus
        EXPECT_NE(u.FocusId(), IDC_LENGTH);
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

// Choosing the Tank Type item that is already selected changes no selection: what was typed
// stays as typed, and a bad box raises nothing.
TEST_F(ProgramTest, ChoosingTheSelectedTankAgainChangesNothing)
{
    user.Then([&](UserDriver& u) {
        u.SetText(IDC_LENGTH, "24.0");
        u.SetText(IDC_WIDTH, "x");
        u.Pick(IDC_TANK_TYPE, "Custom...");
        EXPECT_EQ(u.Text(IDC_LENGTH), "24.0");
        EXPECT_EQ(u.Text(IDC_WIDTH), "x");
        u.SetText(IDC_WIDTH, "12");
        u.Pick(IDC_TANK_TYPE, "Standard 20"); // a change still is one
        EXPECT_EQ(u.Text(IDC_LENGTH), "24");
        EXPECT_FALSE(u.IsEnabled(IDC_LENGTH));
        u.Pick(IDC_TANK_TYPE, "Standard 20");
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

} // namespace
