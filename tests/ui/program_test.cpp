// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The whole program on the in-memory window system: each test is what a person does, step
// by step, and what they see.
#include "app/aquarium_app.h"
#include "res/reefwise_resources.h"
#include "res/resource_ids.h"
#include "tests/support/bounded_child.h"
#include "tests/ui/headless_fixture.h"
#include "ui/aquarium_dlg.h"

#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using platform::HelpCommand;
using platform::KeyModifiers;
using platform::MessageBoxIcon;
using platform::headless::PaintRecord;
using platform::headless::SystemMenuItem;
using platform::headless::UserDriver;

namespace {

// The last path component supplies the program's name, so message boxes carry the caption
// "reefwise". The same path supplies the name of the help file below, so the two constants have to
// change together.
constexpr char kModulePath[] = "/opt/x/reefwise";
// The help file name is the module path with its extension, here none, replaced by ".HLP":
// "/opt/x/reefwise" becomes "/opt/x/reefwise.HLP".
constexpr char kHelpFile[] = "/opt/x/reefwise.HLP";
// The "#" line is a comment and yields no tank, so three tanks load. They follow "Custom..." in
// the list, which gives "Twenty Long" index 1, "Standard 20" index 2 and "Fifty Five" index 3.
// Tests rely on both the order and the inch dimensions, so a change here reaches many
// expectations.
constexpr char kCatalog[] = "# name, length, width, height, gallons\n"
                            "Twenty Long,30,12,12,20\n"
                            "Standard 20,24,12,16,20\n"
                            "Fifty Five,48,13,21,55\n";

// The calculator object behind the dialog the user faces.
CAquariumDlg& Calculator(UserDriver& u)
{
    // The cast gives null when the window in front is of another class, such as the About box. A
    // step that wants the calculator's members must therefore run while the calculator itself is
    // the front dialog.
    auto* dlg = dynamic_cast<CAquariumDlg*>(CWnd::FromHandle(u.Dialog()));
    if (!dlg)
        throw std::logic_error("the calculator window is not the dialog in front");
    return *dlg;
}

// Builds the exact text expected in the results box from numbers already formatted with their
// units. Only " watts" is added here, because heating is given in watts under both unit systems.
std::string Report(const char* water, const char* dims, const char* volume, const char* weight, const char* heating,
                   const char* fish)
{
    // Lines are separated by "\r\n", the line break a multi-line edit control needs, and the last
    // line ends with one too. The comparison is on the whole string, so a missing final break
    // would fail.
    return std::string("Calculation Results:\r\nWater Type: ") + water + "\r\nTank Dimensions: " + dims +
           "\r\nVolume: " + volume + "\r\nWater weight: " + weight + "\r\nApproximate heating required: " + heating +
           " watts\r\nApproximate total length of fish allowed: " + fish + "\r\n";
}

// Shared ground for the tests: each one queues steps with user.Then, then calls Run, which plays
// them against the program. A step that opens a modal box ends there, and the next step faces the
// box. The records in windows (message boxes, help requests, paints, windows created) add up over
// several runs in one test, so loops take a count before the run and compare the difference.
class ProgramTest : public HeadlessTest {
protected:
    // Puts a good catalogue in the current directory before the test body starts. Tests about a
    // missing, empty or odd catalogue remove or overwrite it before they call Run.
    ProgramTest() { WriteFile("Reefwise.dat", kCatalog); }

    // Runs the program to its end and returns the exit status. Steps must be queued first, and
    // since many of them capture locals by reference, Run has to be called while those locals are
    // still in scope.
    int Run(const char* modulePath = kModulePath) { return RunReefwise(windows, modulePath); }

    // Changes only the text in the boxes. The dialog's members keep their old values until
    // something such as Calculate pulls the boxes, which is what lets tests set the text and the
    // state apart.
    void TypeDimensions(UserDriver& u, const char* length, const char* width, const char* height)
    {
        u.SetText(IDC_LENGTH, length);
        u.SetText(IDC_WIDTH, width);
        u.SetText(IDC_HEIGHT, height);
    }

    // The help requests, without the HELP_QUIT that every close sends.
    std::vector<platform::headless::HelpRecord> ContextRequests() const
    {
        // Collected afresh on each call, so a result that was kept does not grow with later
        // requests. The requests of earlier runs in the same test are included.
        std::vector<platform::headless::HelpRecord> requests;
        for (const auto& r : windows.HelpRequests())
            if (r.command == HelpCommand::Context)
                requests.push_back(r);
        return requests;
    }
};

TEST_F(ProgramTest, OpensWithTheInitialStateCentredAndFocusedOnWaterType)
{
    // All the checks on the opening state sit inside one step because the window exists only while
    // Run is going; afterwards only the records can be examined.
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
        // The list is told once to expect 3 items: the catalogue's tanks, without "Custom...".
        EXPECT_EQ(windows.ListReservations(u.Control(IDC_TANK_TYPE)), std::vector<int>{3});

        const platform::Rect area = windows.GetWorkArea();
        const platform::Rect rect = windows.GetWindowRect(u.Dialog());
        // The formula adds no origin, so it holds for a work area that starts at 0, 0. The test of
        // the minimised window below uses a shifted area and adds its left and top.
        EXPECT_EQ(rect.left, (area.Width() - rect.Width()) / 2);
        EXPECT_EQ(rect.top, (area.Height() - rect.Height()) / 2);

        const auto menu = windows.SystemMenu(u.Dialog());
        // The size is asserted first because the next line indexes from the end. The separator and
        // the About item must be the last two entries, after the system's own items.
        ASSERT_GE(menu.size(), 2u);
        EXPECT_EQ(menu[menu.size() - 2], (SystemMenuItem{true, 0, ""}));
        EXPECT_EQ(menu.back(), (SystemMenuItem{false, IDM_ABOUTBOX, "&About Reefwise..."}));
        const platform::IconResource* icon = windows.Icon(u.Dialog(), true);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->id, IDR_MAINFRAME);
        // Both icon slots of the window must hold the very same resource object, so the pointers
        // are compared, not just the ids.
        EXPECT_EQ(windows.Icon(u.Dialog(), false), icon);
        EXPECT_TRUE(windows.MessageBoxes().empty());
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    // The count stays at 1 for the dialog with all its controls, so it also shows that no second
    // top-level window was opened.
    EXPECT_EQ(windows.WindowsCreated(), 1);
}

TEST_F(ProgramTest, TabVisitsTheTabStopsInTemplateOrderAndMnemonicsReachTheirControls)
{
    user.Then([&](UserDriver& u) {
        std::vector<int> visited;
        // Ten presses make one full round: the focus starts on Water Type and the tenth Tab brings
        // it back there. The unit buttons do not appear in the round; the keyboard reaches them by
        // their letters.
        for (int i = 0; i < 10; ++i) {
            u.PressTab();
            visited.push_back(u.FocusId());
        }
        EXPECT_EQ(visited, (std::vector<int>{IDC_TANK_TYPE, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDOK, IDC_CALCULATE,
                                             ID_HELP, ID_DEFAULT_HELP, IDC_RESULTS, IDC_WATER_TYPE}));
        // From the first stop, going backwards wraps round to the last one, the results box.
        u.PressShiftTab();
        EXPECT_EQ(u.FocusId(), IDC_RESULTS);

        // Each letter is expected to move the focus to the control that its label describes, since
        // a label cannot take the focus itself.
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
        // Alt+X must close the dialog here, since no further step is queued that could do it.
        u.PressAlt('x');
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, MissingCatalogueIsReportedBeforeAnyWindowAndLeavesOnlyCustom)
{
    // Undoes the fixture's constructor, which has already written the file.
    std::filesystem::remove("Reefwise.dat");
    user.Then([&](UserDriver& u) {
        // The first step runs while the start-up message is open. ASSERT leaves the step at once
        // if there is no box, since Answer would then have nothing to answer.
        ASSERT_TRUE(u.MessageBoxOpen());
        EXPECT_EQ(windows.WindowsCreated(), 0);
        u.PressF1(); // no main window yet: nothing to ask for help
        u.Answer(IDOK);
    });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Items(IDC_TANK_TYPE), std::vector<std::string>{"Custom..."});
        // With no tanks loaded the program asks for no reservation at all, rather than for one of
        // 0 items.
        EXPECT_TRUE(windows.ListReservations(u.Control(IDC_TANK_TYPE)).empty());
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    const auto& box = windows.MessageBoxes()[0];
    EXPECT_EQ(box.text, "Can't open Reefwise.dat!");
    EXPECT_EQ(box.caption, "reefwise");
    // No window exists yet when the message appears, so the box has no owner.
    EXPECT_EQ(box.owner, 0u);
    EXPECT_EQ(box.icon, MessageBoxIcon::Exclamation);
    EXPECT_EQ(box.buttons, platform::MessageBoxButtons::Ok);
    // Checked after the run, so it covers the F1 pressed at the message box. The quit request sent
    // on closing is filtered out by ContextRequests.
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
    // Each case pairs a label for the failure output with a function that puts the odd file in
    // place of the catalogue.
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"FIFO", [] { ASSERT_EQ(mkfifo("Reefwise.dat", 0600), 0); }},
        {"link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "Reefwise.dat"); }},
    };
    for (const auto& c : cases) {
        // mkfifo and create_symlink both fail if the name is taken, so the fixture's file, and on
        // the second pass the FIFO, must go first. Removing a symbolic link removes the link, not
        // its target.
        std::filesystem::remove("Reefwise.dat");
        c.make();
        // The steps are queued and played inside the child, and its records stay in its own
        // memory. That is why the checks are folded into one bool, and why the message count can
        // be compared with 1 on both passes without a count taken before. The check for no pending
        // steps proves that the dialog did open and was closed after the message.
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
    // The file exists and opens, so unlike the missing catalogue this one raises no message; the
    // list simply holds "Custom..." alone.
    WriteFile("Reefwise.dat", "");
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Items(IDC_TANK_TYPE), std::vector<std::string>{"Custom..."});
        EXPECT_TRUE(windows.ListReservations(u.Control(IDC_TANK_TYPE)).empty());
        // Index 0 is "Custom...". Picking it and then switching the units exercises two actions
        // that could set the enabled state of the boxes, and all three must remain open to typing.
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
    // The limit counts "Custom..." too, so two tanks fit and the third, "Fifty Five", is the one
    // refused.
    windows.SetListCapacity(3);
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Items(IDC_TANK_TYPE), (std::vector<std::string>{"Custom...", "Twenty Long", "Standard 20"}));
        // A tank that did fit must still bring its own numbers, here a length of 24, although the
        // list is shorter than the catalogue.
        u.Pick(IDC_TANK_TYPE, "Standard 20");
        EXPECT_EQ(u.Text(IDC_LENGTH), "24");
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

TEST_F(ProgramTest, WithoutTheAboutItemsTextTheSystemMenuGetsNeitherSeparatorNorItem)
{
    // Kept so that the shipped resources can be copied for each case and put back at the end.
    const platform::ResourceModule& shipped = res::ReefwiseResources();
    struct Case {
        const char* name;
        const char* text; // string 101, or null when the table lacks it
    };
    const Case cases[] = {{"missing", nullptr}, {"empty", ""}};
    for (const Case& c : cases) {
        // The table is rebuilt without the About text and then, for the "empty" case, gets it back
        // as an empty string. A text that is absent and a text of no characters are thus tested
        // apart but must give the same menu.
        std::vector<platform::StringResource> strings;
        for (const platform::StringResource& string : shipped.strings)
            if (string.id != IDS_ABOUTBOX)
                strings.push_back(string);
        if (c.text)
            strings.push_back({IDS_ABOUTBOX, c.text});
        platform::ResourceModule module = shipped;
        module.strings = strings;
        AfxSetResourceModule(module);
        // Declared outside the step because the menu is read while the dialog is open but checked
        // after it has gone.
        std::vector<SystemMenuItem> menu;
        user.Then([&](UserDriver& u) {
            menu = windows.SystemMenu(u.Dialog());
            u.PressEscape();
        });
        EXPECT_EQ(AfxWinMain(windows, kModulePath), 0) << c.name;
        // Guards the calls to back(), which are undefined on an empty vector.
        ASSERT_FALSE(menu.empty()) << c.name;
        // The window system's own menu, ending in Close, and nothing after it.
        EXPECT_FALSE(menu.back().separator) << c.name;
        EXPECT_EQ(menu.back().command, SC_CLOSE) << c.name;
    }
    // The module set in the loop would otherwise stay in force for tests that run later in the
    // same process.
    AfxSetResourceModule(shipped);
}

TEST_F(ProgramTest, NamesComeFromTheProgramFile)
{
    struct Case {
        const char* modulePath;
        const char* caption;
        const char* helpFile;
    };
    // The caption is the last path component without its extension, and the help file is the full
    // path with the extension replaced: "C:/APPS/TANKS.EXE" gives "TANKS" and "C:/APPS/TANKS.HLP".
    // Case is kept as given.
    const Case cases[] = {
        {"C:/APPS/TANKS.EXE", "TANKS", "C:/APPS/TANKS.HLP"},
        {"/opt/x/reefwise", "reefwise", "/opt/x/reefwise.HLP"},
        {"/opt/x.y/reefwise", "reefwise", "/opt/x.y/reefwise.HLP"}, // a "." in a directory is no extension
        {"/usr/lib/reefwise.bin", "reefwise", "/usr/lib/reefwise.HLP"},
    };
    // Without the catalogue each run opens with a message box, and that box's caption is where the
    // program's name can be read.
    std::filesystem::remove("Reefwise.dat");
    for (const Case& c : cases) {
        // A window system of its own for each case keeps the records separate, so the counts below
        // can be absolute. It needs its own failure handler and its own driver, as the fixture's
        // user acts on a different one.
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
        // Two requests are expected: the one for F1 and the quit request sent on closing. Both
        // must name the same help file.
        ASSERT_EQ(runWindows.HelpRequests().size(), 2u);
        for (const auto& request : runWindows.HelpRequests())
            EXPECT_EQ(request.file, c.helpFile) << c.modulePath;
    }
}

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
    // In the first case 24 x 12 x 16 is 4608 cubic inches; divided by 231 that is 19.95 gallons,
    // and 2.5 watts a gallon gives 49.87. The fish length fits the surface, 24 x 12 = 288 square
    // inches, divided by 12. In the metric case 120 x 50 x 60 / 1000 is 360 liters. The last case
    // shows that a negative length is accepted and its sign carried through the results.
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
            // The switch has to come before the typing. A switch converts what the boxes hold, so
            // 120 typed first would be turned from inches into 304.8 cm.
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
    // Zero is accepted when the text starts with the digit 0, as in "0.0" or "0e5", and refused
    // when it starts with a sign or a point, as in "-0" or ".0", although ".5" is fine. Accepted
    // numbers come back with at most fifteen significant digits and a three-digit exponent, so
    // "0.00001" returns as "1e-005". A refused text returns as "7", the value the state held
    // before.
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
        // The records grow with every case, so only the difference tells whether this case raised
        // a message.
        const std::size_t boxesBefore = windows.MessageBoxes().size();
        user.Then([&](UserDriver& u) {
            TypeDimensions(u, "7", "1", "1");
            u.Click(IDC_CALCULATE); // the state now holds 7
            u.SetText(IDC_LENGTH, c.typed);
            u.Click(IDC_CALCULATE);
        });
        // The answer is queued only where a message is expected; in the other cases the step would
        // find no box to answer.
        if (c.refused)
            user.Then([](UserDriver& u) { u.Answer(IDOK); });
        user.Then([&](UserDriver& u) {
            // Calculate pushes the state back into the boxes even after a refused pull, so the
            // typed text is replaced in both outcomes: by its own value, or by the 7 kept from
            // before.
            EXPECT_EQ(u.Text(IDC_LENGTH), c.shown) << '"' << c.typed << '"';
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
        // ASSERT, because the next check calls back() and would otherwise read the message of an
        // earlier case, or of none.
        ASSERT_EQ(windows.MessageBoxes().size() - boxesBefore, c.refused ? 1u : 0u) << '"' << c.typed << '"';
        if (c.refused) {
            EXPECT_EQ(windows.MessageBoxes().back().text, "Please enter a number.") << '"' << c.typed << '"';
        }
    }
}

// A box holds the system edit control's default of 32,767 characters: a paste of a
// megabyte is cut there, and what is left is no number, so it is refused, not misread.
TEST_F(ProgramTest, AHugePasteIsCutAtTheBoxLimitAndRefused)
{
    user.Then([&](UserDriver& u) {
        TypeDimensions(u, "7", "1", "1");
        u.SetText(IDC_LENGTH, std::string(1 << 20, '9'));
        EXPECT_EQ(u.Text(IDC_LENGTH).size(), 32767u);
        u.Click(IDC_CALCULATE);
    });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(windows.MessageBoxes().back().text, "Please enter a number.");
        u.Answer(IDOK);
    });
    user.Then([](UserDriver& u) { u.PressEscape(); });
    EXPECT_EQ(Run(), 0);
}

// A pull stores each number as it goes and stops at the first refusal, without undoing what it has
// stored. With "x", "20", "30" the width and height become 20 and 30 before the length fails and
// stays 1. With "10", "20", "x" the width is stored, the height fails, and the valid length of 10
// is never reached.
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
            // Calculate stores 1, 2 and 3 first, so that every number afterwards shows whether it
            // was stored by the refused pull or left alone.
            TypeDimensions(u, "1", "2", "3");
            u.Click(IDC_CALCULATE);
            u.Pick(IDC_WATER_TYPE, 2);
            TypeDimensions(u, c.length, c.width, c.height);
            u.PressEnter(); // Exit, with validation
        });
        // This step faces the message box that Enter raised, while u.Dialog() still gives the
        // calculator as the box's owner.
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(windows.MessageBoxes().back().text, "Please enter a number.");
            EXPECT_EQ(windows.MessageBoxes().back().owner, u.Dialog());
            u.Answer(IDOK);
        });
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(u.FocusId(), c.focus);
            const std::string text = u.Text(c.focus);
            // After the message the refused box has the focus and its whole text is selected, so
            // typing replaces it.
            EXPECT_EQ(u.TextSelection(c.focus), (std::pair<int, int>{0, static_cast<int>(text.size())}));
            // The members are read directly because the boxes cannot show the partly updated
            // state: they still hold what was typed.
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

// Calculate goes on after a refused pull, with whatever the state then holds. The water type is
// pulled before the boxes, so the report already says Marine, while 48 and 21 are never read. The
// fish length drops to 6.00 in., which fits 288 square inches divided by 48, where fresh water has
// 12.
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
        // The push after the report overwrites even the two good entries, 48 and 21, with the
        // stored 24 and 16.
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
    // Each switch starts from the text shown, not from a more exact value kept behind it. 3 cm
    // divided by 2.54 is shown as 1.18110236220472, cut to fifteen digits; multiplied by 2.54 that
    // gives 2.99999999999999, not 3. Values whose converted form fits the fifteen digits, such as
    // 60.96 and 24, return unchanged.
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
            // For the imperial cases this clicks the button that is already checked, which changes
            // nothing, so one sequence serves both directions.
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
        // The texts are spelt unlike the way a push would show them: 24.0 would become 24 and 1e1
        // would become 10. Any push is therefore visible.
        TypeDimensions(u, "24.0", "12.50", "1e1");
        // Counting the writes also catches one that puts back identical text, which comparing the
        // text alone would miss.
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
    // The results come from the numbers stored by the first click on the checked button: 24, 12.5
    // and 10, each times 2.54. So that click did pull the boxes, although it pushed nothing back.
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(u.Text(IDC_LENGTH), "60.96");
        EXPECT_EQ(u.Text(IDC_WIDTH), "31.75");
        EXPECT_EQ(u.Text(IDC_HEIGHT), "25.4");
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, ChoosingACatalogueTankLocksTheBoxesAndCustomUnlocksThem)
{
    // The three boxes are always locked or unlocked together, so one flag covers them all.
    auto expectBoxes = [](UserDriver& u, const char* length, const char* width, const char* height, bool enabled) {
        EXPECT_EQ(u.Text(IDC_LENGTH), length);
        EXPECT_EQ(u.Text(IDC_WIDTH), width);
        EXPECT_EQ(u.Text(IDC_HEIGHT), height);
        for (int box : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT})
            EXPECT_EQ(u.IsEnabled(box), enabled);
    };
    user.Then([&](UserDriver& u) {
        // Makes a report first, so that the later comparison can show that neither a tank
        // selection nor a unit switch rewrites it.
        u.Click(IDC_CALCULATE);
        const std::string report = u.Text(IDC_RESULTS);
        u.Pick(IDC_TANK_TYPE, "Standard 20");
        // Index 2 counts "Custom..." as 0, so the stored index is one more than the tank's place
        // in the catalogue.
        EXPECT_EQ(Calculator(u).m_nTankType, 2);
        expectBoxes(u, "24", "12", "16", false);
        u.Click(IDC_UNITS_METRIC);
        expectBoxes(u, "60.96", "30.48", "40.64", false);
        u.Click(IDC_UNITS_IMPERIAL);
        expectBoxes(u, "24", "12", "16", false);
        u.Click(IDC_UNITS_METRIC);
        u.Pick(IDC_TANK_TYPE, "Custom...");
        // Going back to "Custom..." opens the boxes but leaves the tank's numbers, in the current
        // units, as a starting point for typing.
        expectBoxes(u, "60.96", "30.48", "40.64", true);
        u.Pick(IDC_TANK_TYPE, "Fifty Five"); // straight from the catalogue, converted once
        // The catalogue is in inches and the dialog is in centimetres here: 48, 13 and 21 times
        // 2.54 give 121.92, 33.02 and 53.34.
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
        // The bad width is put right before the real change of tank, since the test expects no
        // message box from beginning to end.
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

// Enter closes the dialog from a box or from Exit, but not when the focus is on Calculate or in
// the results box. Escape and the system's ways of closing skip the pull, so bad text raises no
// message on the way out.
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
        // The second step is queued only where the dialog should survive the act; that it runs at
        // all is the proof, and it then closes the dialog so that Run can return. Where the act
        // should close, nothing else is queued that could end the run.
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
        // The quit request must be the last one sent, whichever way the dialog was closed.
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
        // The selection runs from 0 to 1 because the refused text, "x", is one character long.
        EXPECT_EQ(u.TextSelection(IDC_LENGTH), (std::pair<int, int>{0, 1}));
        u.Type("24"); // replaces the selected bad text
        // This Enter passes the pull, so the dialog closes; the single message counted below is
        // the one for "x".
        u.PressEnter();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(windows.MessageBoxes().size(), 1u);
}

TEST_F(ProgramTest, HelpOpensAtTheMainDialogsContextOnlyForPlainF1AndTheButton)
{
    struct Case {
        const char* name;
        std::function<void(UserDriver&)> act;
        bool opens;
    };
    // Shift, Ctrl or Alt held down with F1 must send no request for a context, so those three
    // cases expect a count of 0.
    const Case cases[] = {
        {"F1", [](UserDriver& u) { u.PressF1(); }, true},
        {"F1 in Length",
         [](UserDriver& u) {
             u.Click(IDC_LENGTH);
             u.PressF1();
         },
         true},
        {"Help button", [](UserDriver& u) { u.Click(ID_HELP); }, true},
        {"Alt+H", [](UserDriver& u) { u.PressAlt('h'); }, true},
        {"Shift+F1", [](UserDriver& u) { u.PressF1({.shift = true}); }, false},
        {"Ctrl+F1", [](UserDriver& u) { u.PressF1({.control = true}); }, false},
        {"Alt+F1", [](UserDriver& u) { u.PressF1({.alt = true}); }, false},
    };
    for (const Case& c : cases) {
        // Filled in by the step and compared after the run, when the dialog no longer exists but
        // the record still carries its handle.
        platform::WindowHandle dialog = 0;
        const std::size_t before = ContextRequests().size();
        user.Then([&](UserDriver& u) {
            dialog = u.Dialog();
            c.act(u);
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
        const auto requests = ContextRequests();
        ASSERT_EQ(requests.size() - before, c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            EXPECT_EQ(requests.back().data, 0x20066u) << c.name;
            EXPECT_EQ(requests.back().owner, dialog) << c.name;
            EXPECT_EQ(requests.back().file, kHelpFile) << c.name;
            // The record notes that the wait cursor was showing when the request was made.
            EXPECT_TRUE(requests.back().waitCursor) << c.name;
        }
    }
}

TEST_F(ProgramTest, F1InsideAMessageBoxAsksForThatMessagesContext)
{
    user.Then([&](UserDriver& u) {
        u.SetText(IDC_LENGTH, "x");
        // The refused pull opens its message box here, so the next step presses F1 with the box in
        // front. The context asked for then belongs to the message, not to the dialog beneath it.
        u.Click(IDC_CALCULATE);
    });
    user.Then([&](UserDriver& u) {
        u.PressF1();
        ASSERT_EQ(ContextRequests().size(), 1u);
        EXPECT_EQ(ContextRequests()[0].data, 0x3F111u);
        u.Answer(IDOK);
    });
    user.Then([&](UserDriver& u) {
        u.PressF1(); // the box is gone: back to the dialog's context
        EXPECT_EQ(ContextRequests().back().data, 0x20066u);
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, ARefusedHelpRequestIsReportedAndHelpAboutItIsNeverAsked)
{
    // Every help request is now turned down, including the quit request made on closing, so the
    // test meets the failure message twice.
    windows.SetHelpEngineAccepts(false);
    user.Then([&](UserDriver& u) { u.Click(ID_HELP); });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(windows.MessageBoxes().back().text, "Failed to launch help.");
        EXPECT_EQ(windows.MessageBoxes().back().caption, "reefwise");
        EXPECT_EQ(windows.MessageBoxes().back().icon, MessageBoxIcon::Exclamation);
        u.PressF1(); // help about this message could only fail again
        // The one record is the Help button's own request; the F1 pressed in the message box has
        // added none, not even a refused one.
        EXPECT_EQ(windows.HelpRequests().size(), 1u);
        u.Answer(IDOK);
    });
    user.Then([](UserDriver& u) { u.PressEscape(); });
    user.Then([&](UserDriver& u) { // the HELP_QUIT on closing is refused as well
        EXPECT_EQ(windows.HelpRequests().back().command, HelpCommand::Quit);
        EXPECT_EQ(windows.MessageBoxes().back().text, "Failed to launch help.");
        u.Answer(IDOK);
    });
    // A refused quit request is reported but does not alter the exit status.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(windows.MessageBoxes().size(), 2u);
}

// Tries every way of opening with every way of closing, 5 x 4 = 20 runs. The main dialog must come
// back with its text, its focus and its stored state as they were.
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
    // The last two entries send raw commands. Windows uses the low four bits of a system command
    // for itself, so they must be masked off before comparing: 0x0011 and 0x001F both become
    // 0x0010, and both must open the box.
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
            platform::WindowHandle main = 0;
            user.Then([&](UserDriver& u) {
                main = u.Dialog();
                // The "x" works as a tripwire: if opening or closing the About box pulled the
                // boxes, a message would appear, and the check after the loops would fail.
                TypeDimensions(u, "24.0", "x", "16");
                u.Pick(IDC_WATER_TYPE, 1);
                opening.open(u);
            });
            user.Then([&](UserDriver& u) {
                // The trace names the combination in any failure, which the line number alone
                // cannot do inside two loops.
                SCOPED_TRACE(std::string(opening.name) + ", " + closing.name);
                EXPECT_EQ(u.Caption(), "About Reefwise");
                EXPECT_EQ(windows.ParentOrOwner(u.Dialog()), main);
                // The owner is disabled while the box is open, which makes the box modal; the next
                // step checks that it is enabled and active again.
                EXPECT_FALSE(windows.IsEnabled(main));
                EXPECT_EQ(u.FocusId(), IDOK);
                const platform::Rect box = windows.GetWindowRect(u.Dialog());
                const platform::Rect owner = windows.GetWindowRect(main);
                // The box is centred over its owner, so the owner's left and top are added to half
                // the difference in size.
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
    // One request for two key presses: plain F1 asks for help, Shift+F1 does not. The context
    // differs from the main dialog's, so the box is asked about in its own right.
    ASSERT_EQ(ContextRequests().size(), 1u);
    EXPECT_EQ(ContextRequests()[0].data, 0x20064u);
}

TEST_F(ProgramTest, TheAboutBoxOfAMinimisedWindowIsCentredOnTheWorkArea)
{
    // The area does not start at 0, 0 and measures 800 by 600. Centring that forgot the origin
    // would be off by 100 across and 50 down.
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
        // Brings the calculator back from its minimised state before the Escape that ends the run.
        u.Restore();
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, TheMinimisedIconIsDrawnInTheMiddleTruncatingTowardZero)
{
    struct Case {
        platform::Size client;
        platform::Size icon;
        int x, y;
    };
    // The position is (client - icon + 1) / 2 for each axis, so 40 and 32 give 9 / 2 = 4. C++
    // integer division drops the fraction toward zero, which matters once the icon is larger than
    // the client area.
    const Case cases[] = {
        {{40, 40}, {32, 32}, 4, 4},
        {{30, 33}, {32, 32}, 0, 1},  // (30 - 32 + 1) / 2 is 0, not -1
        {{20, 36}, {32, 32}, -5, 2}, // (20 - 32 + 1) / 2 is -5, not -6
    };
    for (const Case& c : cases) {
        // Both sizes are set before the run, as the step minimises and repaints within it.
        windows.SetMinimizedClientSize(c.client);
        windows.SetIconSize(c.icon);
        const std::size_t before = windows.Paints().size();
        user.Then([&](UserDriver& u) {
            u.Repaint(); // not minimised: the usual drawing
            u.Minimize();
            u.Repaint();
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
        const auto& paints = windows.Paints();
        // Three records are expected: one default paint for the normal window, then an erased
        // background and a drawn icon for the minimised one. ASSERT protects the indexing that
        // follows.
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
    // The CWinApp constructor registers the object as the current application, so merely declaring
    // it is enough. InitInstance returns FALSE, so no window opens and no message loop runs, and
    // no steps need to be queued.
    struct EndsWithThree final : CWinApp {
        BOOL InitInstance() override { return FALSE; }
        int ExitInstance() override { return 3; }
    } app;
    EXPECT_EQ(Run(), 3);
}

TEST_F(ProgramTest, EveryRunStartsAfreshInTheSameProcess)
{
    for (int run = 0; run < 3; ++run) {
        // From the second run on, the earlier run has left a length of 24 and a report. Finding
        // "0" and an empty results box shows that nothing was carried over.
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(u.Text(IDC_LENGTH), "0");
            EXPECT_EQ(u.Text(IDC_RESULTS), "");
            u.SetText(IDC_LENGTH, "24");
            u.Click(IDC_CALCULATE);
            u.Click(IDOK);
        });
        EXPECT_EQ(Run(), 0);
        // The framework must not keep a pointer to the dialog of a run that has ended.
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    // One window for each run; the count covers all three because they share the fixture's window
    // system.
    EXPECT_EQ(windows.WindowsCreated(), 3);
}

} // namespace
