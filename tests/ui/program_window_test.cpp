// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The whole program on the in-memory window system, each test what a person does, step by
// step, and what they see. The program's window as it opens, its system menu and names, the About box, the minimised
// window and the run itself.
#include "tests/ui/program_fixture.h"

namespace {

// Runs the whole program on in-memory windows and checks what a person sees and what the window
// system recorded. Where a test drives a dialog, it queues steps with Then before it starts the
// run; they play while the program waits in that dialog, and the last one closes the main dialog
// so that the run can return. A step that opens the About box is followed by one inside the box
// and one back in the main dialog. The records in windows add up over the runs of a test.
TEST_F(ProgramTest, OpensWithTheInitialStateCentredAndFocusedOnWaterType)
{
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Caption(), "Reefwise v1.01");
        EXPECT_EQ(u.FocusId(), IDC_WATER_TYPE);
        EXPECT_EQ(u.Items(IDC_WATER_TYPE),
                  (std::vector<std::string>{"Tropical Freshwater", "Cold Freshwater", "Tropical Marine"}));
        EXPECT_EQ(u.Text(IDC_WATER_TYPE), "Tropical Freshwater");
        EXPECT_EQ(u.Items(IDC_TANK_TYPE),
                  (std::vector<std::string>{"Custom...", "Twenty Long", "Standard 20", "Fifty Five"}));
        EXPECT_EQ(u.Text(IDC_TANK_TYPE), "Custom...");
        EXPECT_TRUE(u.IsChecked(IDC_UNITS_IMPERIAL));
        EXPECT_FALSE(u.IsChecked(IDC_UNITS_METRIC));
        for (int box : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT}) {
            EXPECT_EQ(u.Text(box), "0");
            EXPECT_TRUE(u.IsEnabled(box));
        }
        EXPECT_EQ(u.Text(IDC_RESULTS), "");
        EXPECT_TRUE(u.IsVisible(ID_HELP));
        EXPECT_TRUE(windows.IsVisible(u.Dialog()));
        EXPECT_EQ(windows.ListReservations(u.Control(IDC_TANK_TYPE)), std::vector<int>{3});

        const platform::Rect area = windows.GetWorkArea();
        const platform::Rect rect = windows.GetWindowRect(u.Dialog());
        // The work area's origin is left out, so this holds only while the area starts at 0,0; the
        // test of the minimised window's About box adds it.
        EXPECT_EQ(rect.left, (area.Width() - rect.Width()) / 2);
        EXPECT_EQ(rect.top, (area.Height() - rect.Height()) / 2);

        const auto menu = windows.SystemMenu(u.Dialog());
        // Stops here on a shorter menu, as size() - 2 is unsigned and would wrap to a huge index.
        ASSERT_GE(menu.size(), 2u);
        EXPECT_EQ(menu[menu.size() - 2], (SystemMenuItem{true, 0, ""}));
        EXPECT_EQ(menu.back(), (SystemMenuItem{false, IDM_ABOUTBOX, "&About Reefwise..."}));
        const platform::IconResource* icon = windows.Icon(u.Dialog(), true);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->id, IDR_MAINFRAME);
        EXPECT_EQ(windows.Icon(u.Dialog(), false), icon);
        EXPECT_TRUE(windows.MessageBoxes().empty());
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(windows.WindowsCreated(), 1);
}

TEST_F(ProgramTest, WithoutTheAboutItemsTextTheSystemMenuGetsNeitherSeparatorNorItem)
{
    const platform::ResourceModule& shipped = res::ReefwiseResources();
    struct Case {
        const char* name;
        const char* text; // string 101, or null when the table lacks it
    };
    const Case cases[] = {{"missing", nullptr}, {"empty", ""}};
    for (const Case& c : cases) {
        std::vector<platform::StringResource> strings;
        // Every string but 101 is copied, so the empty case has one entry with that number, not a
        // second beside the shipped one.
        for (const platform::StringResource& string : shipped.strings)
            if (string.id != IDS_ABOUTBOX)
                strings.push_back(string);
        if (c.text)
            strings.push_back({IDS_ABOUTBOX, c.text});
        platform::ResourceModule module = shipped;
        module.strings = strings;
        AfxSetResourceModule(module);
        std::vector<SystemMenuItem> menu;
        user.Then([&](UserDriver& u) {
            menu = windows.SystemMenu(u.Dialog());
            u.PressEscape();
        });
        EXPECT_EQ(AfxWinMain(windows, kModulePath), 0) << c.name;
        ASSERT_FALSE(menu.empty()) << c.name;
        // The window system's own menu, ending in Close, and nothing after it.
        EXPECT_FALSE(menu.back().separator) << c.name;
        EXPECT_EQ(menu.back().command, SC_CLOSE) << c.name;
    }
    // The module set above stays in force after the run, so the shipped one goes back for tests
    // that follow in this process.
    AfxSetResourceModule(shipped);
}

// The caption is the last part of the path without its extension; the help file keeps the
// directory and swaps the extension for .HLP, or gains it where there is none.
// /usr/lib/reefwise.bin gives reefwise and /usr/lib/reefwise.HLP.
TEST_F(ProgramTest, NamesComeFromTheProgramFile)
{
    struct Case {
        const char* modulePath;
        const char* caption;
        const char* helpFile;
    };
    const Case cases[] = {
        {"C:/APPS/TANKS.EXE", "TANKS", "C:/APPS/TANKS.HLP"},
        {"/opt/x/reefwise", "reefwise", "/opt/x/reefwise.HLP"},
        {"/opt/x.y/reefwise", "reefwise", "/opt/x.y/reefwise.HLP"}, // a "." in a directory is no extension
        {"/usr/lib/reefwise.bin", "reefwise", "/usr/lib/reefwise.HLP"},
    };
    // Without this file the run is expected to raise one message box, which the first step answers
    // and whose caption shows the program's name.
    std::filesystem::remove("Reefwise.dat");
    for (const Case& c : cases) {
        platform::headless::HeadlessWindowSystem runWindows;
        runWindows.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
        UserDriver u(runWindows);
        u.Then([](UserDriver& d) { d.Answer(IDOK); });
        u.Then([](UserDriver& d) {
            d.PressF1();
            d.PressEscape();
        });
        EXPECT_EQ(RunReefwise(runWindows, c.modulePath), 0);
        ASSERT_EQ(runWindows.MessageBoxes().size(), 1u);
        EXPECT_EQ(runWindows.MessageBoxes()[0].caption, c.caption) << c.modulePath;
        // F1 is pressed once, yet two requests are on record when the run ends; both must name the
        // same file.
        ASSERT_EQ(runWindows.HelpRequests().size(), 2u);
        for (const auto& request : runWindows.HelpRequests())
            EXPECT_EQ(request.file, c.helpFile) << c.modulePath;
    }
}

TEST_F(ProgramTest, TheAboutBoxOpensByButtonAndSystemMenuAndChangesNothing)
{
    struct Opening {
        const char* name;
        std::function<void(UserDriver&)> open;
        int focusAfter; // the main dialog's control that has the focus again once the box is gone
    };
    struct Closing {
        const char* name;
        std::function<void(UserDriver&)> close;
    };
    // The last two commands differ from 0x0010 only in the low four bits, which Windows keeps for
    // its own use in a system command. Cleared, 0x0011 and 0x001F both give 0x0010, so they must
    // open the box too.
    const Opening openings[] = {
        {"About button", [](UserDriver& u) { u.Click(ID_DEFAULT_HELP); }, ID_DEFAULT_HELP},
        {"Alt+A", [](UserDriver& u) { u.PressAlt('a'); },
         ID_DEFAULT_HELP}, // a button pressed by its letter has the focus
        {"system menu item", [](UserDriver& u) { u.ChooseSystemMenuItem(IDM_ABOUTBOX); }, IDC_WATER_TYPE},
        {"system command 0x0011", [](UserDriver& u) { u.SendSysCommand(0x0011); }, IDC_WATER_TYPE},
        {"system command 0x001F", [](UserDriver& u) { u.SendSysCommand(0x001F); }, IDC_WATER_TYPE},
    };
    const Closing closings[] = {
        {"OK", [](UserDriver& u) { u.Click(IDOK); }},
        {"Enter", [](UserDriver& u) { u.PressEnter(); }},
        {"Escape", [](UserDriver& u) { u.PressEscape(); }},
        {"close box", [](UserDriver& u) { u.CloseBox(); }},
    };
    for (const Opening& opening : openings) {
        for (const Closing& closing : closings) {
            // Set by the first step and read by the next two, so it lives outside them, for as
            // long as the run.
            platform::WindowHandle main = 0;
            user.Then([&](UserDriver& u) {
                main = u.Dialog();
                // The width is a text that is no number, so it shows whether opening or closing
                // the box touches the fields: it must come back as typed, and no message box may
                // complain of it.
                TypeDimensions(u, "24.0", "x", "16");
                u.Pick(IDC_WATER_TYPE, 1);
                opening.open(u);
            });
            user.Then([&](UserDriver& u) {
                SCOPED_TRACE(std::string(opening.name) + ", " + closing.name);
                EXPECT_EQ(u.Caption(), "About Reefwise");
                EXPECT_EQ(windows.ParentOrOwner(u.Dialog()), main);
                EXPECT_FALSE(windows.IsEnabled(main));
                EXPECT_EQ(u.FocusId(), IDOK);
                const platform::Rect box = windows.GetWindowRect(u.Dialog());
                const platform::Rect owner = windows.GetWindowRect(main);
                EXPECT_EQ(box.left, owner.left + (owner.Width() - box.Width()) / 2);
                EXPECT_EQ(box.top, owner.top + (owner.Height() - box.Height()) / 2);
                closing.close(u);
            });
            user.Then([&](UserDriver& u) {
                SCOPED_TRACE(std::string(opening.name) + ", " + closing.name);
                EXPECT_EQ(u.Dialog(), main);
                EXPECT_TRUE(windows.IsEnabled(main));
                EXPECT_EQ(windows.ActiveWindow(), main);
                EXPECT_EQ(u.FocusId(), opening.focusAfter);
                EXPECT_EQ(u.Text(IDC_LENGTH), "24.0");
                EXPECT_EQ(u.Text(IDC_WIDTH), "x");
                EXPECT_EQ(u.Text(IDC_WATER_TYPE), "Cold Freshwater");
                EXPECT_EQ(Calculator(u).m_nWaterType, 0); // nothing was pulled
                u.PressEscape();
            });
            EXPECT_EQ(Run(), 0);
        }
    }
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

TEST_F(ProgramTest, F1InTheAboutBoxAsksForItsContext)
{
    user.Then([](UserDriver& u) { u.Click(ID_DEFAULT_HELP); });
    user.Then([&](UserDriver& u) {
        u.PressF1();
        u.PressF1({.shift = true});
        u.Click(IDOK);
    });
    user.Then([](UserDriver& u) { u.PressEscape(); });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(ContextRequests().size(), 1u);
    EXPECT_EQ(ContextRequests()[0].data, 0x20064u);
}

// With the owner minimised, the work area takes its place for centring. The area is 800 by 600
// from 100,50, so a box 300 wide would have its left edge at 100 + (800 - 300) / 2 = 350. An
// origin other than 0,0 shows whether it is added.
TEST_F(ProgramTest, TheAboutBoxOfAMinimisedWindowIsCentredOnTheWorkArea)
{
    windows.SetWorkArea({100, 50, 900, 650});
    user.Then([&](UserDriver& u) {
        u.Minimize();
        EXPECT_TRUE(windows.IsMinimized(u.Dialog()));
        u.ChooseSystemMenuItem(IDM_ABOUTBOX);
    });
    user.Then([&](UserDriver& u) {
        const platform::Rect box = windows.GetWindowRect(u.Dialog());
        EXPECT_EQ(box.left, 100 + (800 - box.Width()) / 2);
        EXPECT_EQ(box.top, 50 + (600 - box.Height()) / 2);
        u.PressEscape();
    });
    user.Then([](UserDriver& u) {
        u.Restore();
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

// Each coordinate is (client - icon + 1) / 2 in whole numbers: 40 and 32 give 9 / 2 = 4, 36 and 32
// give 5 / 2 = 2. The rounding direction matters once the icon is larger than the client area.
TEST_F(ProgramTest, TheMinimisedIconIsDrawnInTheMiddleTruncatingTowardZero)
{
    struct Case {
        platform::Size client;
        platform::Size icon;
        int x, y;
    };
    const Case cases[] = {
        {{40, 40}, {32, 32}, 4, 4},
        {{30, 33}, {32, 32}, 0, 1},  // (30 - 32 + 1) / 2 is 0, not -1
        {{20, 36}, {32, 32}, -5, 2}, // (20 - 32 + 1) / 2 is -5, not -6
    };
    for (const Case& c : cases) {
        windows.SetMinimizedClientSize(c.client);
        windows.SetIconSize(c.icon);
        // Paints of earlier cases are still in the list, so this case's records start at this
        // index.
        const std::size_t before = windows.Paints().size();
        user.Then([&](UserDriver& u) {
            u.Repaint(); // not minimised: the usual drawing
            u.Minimize();
            u.Repaint();
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
        const auto& paints = windows.Paints();
        // Two repaints give three records: one for the open window, then the erased background and
        // the icon for the minimised one. It must hold before the lines below index them.
        ASSERT_EQ(paints.size() - before, 3u);
        EXPECT_EQ(paints[before].kind, PaintRecord::Kind::DefaultPaint);
        EXPECT_EQ(paints[before + 1].kind, PaintRecord::Kind::EraseIconBackground);
        EXPECT_EQ(paints[before + 2].kind, PaintRecord::Kind::DrawIcon);
        EXPECT_EQ(paints[before + 2].x, c.x);
        EXPECT_EQ(paints[before + 2].y, c.y);
        ASSERT_NE(paints[before + 2].icon, nullptr);
        EXPECT_EQ(paints[before + 2].icon->id, IDR_MAINFRAME);
    }
}

// The exit status is the framework entry's own: an application registered for a while whose
// ExitInstance says 3 ends the run with 3.
TEST_F(ProgramTest, TheExitStatusIsTheFrameworkEntrysOwn)
{
    // When InitInstance returns FALSE the framework skips the message loop and goes on to
    // ExitInstance, so no dialog opens and no step is queued.
    struct EndsWithThree final : CWinApp {
        BOOL InitInstance() override { return FALSE; }
        int ExitInstance() override { return 3; }
    } app;
    EXPECT_EQ(Run(), 3);
}

// Each run types 24 and calculates; the next must still open with 0 and empty results, so nothing
// of the dialog's state may outlive its run.
TEST_F(ProgramTest, EveryRunStartsAfreshInTheSameProcess)
{
    for (int run = 0; run < 3; ++run) {
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(u.Text(IDC_LENGTH), "0");
            EXPECT_EQ(u.Text(IDC_RESULTS), "");
            u.SetText(IDC_LENGTH, "24");
            u.Click(IDC_CALCULATE);
            u.Click(IDOK);
        });
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(windows.WindowsCreated(), 3);
}

} // namespace
