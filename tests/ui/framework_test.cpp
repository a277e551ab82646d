// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The framework's own rules, on small dialogs of the tests' own, run on the in-memory
// window system.
#include "framework/program_api.h"
#include "tests/ui/headless_fixture.h"

#include <functional>
#include <new>
#include <string>
#include <vector>

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::headless::UserDriver;

namespace {

// The values 0x8001 and 0x7FFF matter: the first lies inside the range of commands that go on to
// the application, the second one below its lower end.
constexpr int kIdEdit = 10, kIdOtherEdit = 11, kIdRadioA = 20, kIdLabel = 21, kIdRadioB = 22, kIdRadioC = 23,
              kIdList = 30, kIdRouted = 0x8001, kIdUnrouted = 0x7FFF, kIdPopupEdit = 40;
// kMissing has no entry in kDialogs, so a dialog built with it finds no template. Keep it out of
// that table.
constexpr UINT kMain = 200, kPopup = 201, kMissing = 299;

// The order is part of the fixture. A radio group runs from one control marked as group to the
// next, so A, the label and B form one group, C stands alone in the next, and the list closes it.
// The help test also takes the control at position 0.
constexpr ControlTemplate kMainControls[] = {
    {.id = kIdEdit, .kind = ControlKind::Edit, .x = 4, .y = 4, .cx = 40, .cy = 12, .tabStop = true},
    {.id = kIdOtherEdit, .kind = ControlKind::Edit, .x = 4, .y = 20, .cx = 40, .cy = 12, .tabStop = true},
    {.id = kIdRadioA,
     .kind = ControlKind::AutoRadioButton,
     .text = "&A",
     .x = 50,
     .y = 4,
     .cx = 30,
     .cy = 10,
     .group = true},
    {.id = kIdLabel, .kind = ControlKind::StaticText, .text = "not a button", .x = 50, .y = 14, .cx = 30, .cy = 8},
    {.id = kIdRadioB, .kind = ControlKind::AutoRadioButton, .text = "&B", .x = 50, .y = 24, .cx = 30, .cy = 10},
    {.id = kIdRadioC,
     .kind = ControlKind::AutoRadioButton,
     .text = "&C",
     .x = 50,
     .y = 34,
     .cx = 30,
     .cy = 10,
     .group = true},
    {.id = kIdList,
     .kind = ControlKind::DropDownList,
     .x = 4,
     .y = 36,
     .cx = 40,
     .cy = 40,
     .tabStop = true,
     .group = true},
    {.id = kIdRouted, .kind = ControlKind::PushButton, .text = "Routed", .x = 4, .y = 60, .cx = 30, .cy = 12},
    {.id = kIdUnrouted, .kind = ControlKind::PushButton, .text = "Unrouted", .x = 40, .y = 60, .cx = 30, .cy = 12},
    {.id = ID_HELP, .kind = ControlKind::PushButton, .text = "&Help", .x = 80, .y = 60, .cx = 30, .cy = 12},
    {.id = IDOK,
     .kind = ControlKind::DefPushButton,
     .text = "OK",
     .x = 80,
     .y = 4,
     .cx = 30,
     .cy = 12,
     .tabStop = true},
};

// The edit comes first and is a tab stop; the help test relies on it having the focus once the
// popup is open.
constexpr ControlTemplate kPopupControls[] = {
    {.id = kIdPopupEdit, .kind = ControlKind::Edit, .x = 4, .y = 4, .cx = 40, .cy = 12, .tabStop = true},
    {.id = IDOK,
     .kind = ControlKind::DefPushButton,
     .text = "OK",
     .x = 50,
     .y = 4,
     .cx = 30,
     .cy = 12,
     .tabStop = true},
};

// The centring test depends on these sizes. The 30 units of width between the two dialogs become
// 45 pixels there (186 against 141), so changing cx or cy here changes the corners expected there.
constexpr DialogTemplate kDialogs[] = {
    {.id = kMain, .caption = "Fixture", .cx = 120, .cy = 80, .sysMenu = true, .controls = kMainControls},
    {.id = kPopup, .caption = "Popup", .cx = 90, .cy = 30, .sysMenu = true, .controls = kPopupControls},
};

// Two combo strings, one list-box string, a record of a message nobody carries out.
constexpr std::uint8_t kMainInit[] = {
    30, 0,    0x03, 0x04, 4, 0, 0, 0,   'o', 'n', 'e', 0,   30, 0,  0x03, 0x04, 4,    0, 0, 0, 't', 'w', 'o', 0, 30,
    0,  0x01, 0x04, 6,    0, 0, 0, 't', 'h', 'r', 'e', 'e', 0,  30, 0,    0x99, 0x09, 2, 0, 0, 0,   'x', 0,   0, 0,
};
// Ties the records to kMain. A record is a two-byte control id, a two-byte message and a four-byte
// length, low byte first, then that many bytes of data: 30, 0 is kIdList, and 4, 0, 0, 0 covers
// "one" with its zero. A zero id ends the list.
constexpr platform::DialogInitResource kInits[] = {{kMain, kMainInit}};

// The message box tests compare the first and the last text word for word.
constexpr platform::StringResource kStrings[] = {
    {AFX_IDP_PARSE_REAL, "Please enter a number."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
};

constexpr platform::ResourceModule kModule = {
    .dialogs = kDialogs, .dialogInits = kInits, .strings = kStrings, .icons = {}, .version = nullptr};

// The fixture dialog: what it exchanges is up to each test.
class FixtureDlg : public CDialog {
public:
    // The tests open their popups without a parent; the framework then makes the main window the
    // owner, which the help and centring tests check.
    explicit FixtureDlg(UINT id = kMain, CWnd* parent = nullptr) : CDialog(id, parent) {}

    // Serves both directions, since UpdateData passes the direction in pDX. The tests' functions
    // refer to local variables, which must outlive the dialog's run.
    std::function<void(CDataExchange*)> exchange;
    // Counts the edit changes that got through the message map, so a notification dropped by the
    // framework shows as a missing count.
    int otherEditChanges = 0;
    // Rises when a help request found no help id and came to this dialog as ID_DEFAULT_HELP.
    int defaultHelps = 0;

    void OnOtherEditChange() { ++otherEditChanges; }
    void OnDefaultHelp() { ++defaultHelps; }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Calling an empty std::function throws std::bad_function_call, and many tests set no
        // exchange at all.
        if (exchange)
            exchange(pDX);
    }

    DECLARE_MESSAGE_MAP()
};

// Only kIdOtherEdit has a change entry, so writing to kIdEdit leaves the counter alone. What has
// no entry here, such as OK and Cancel, is looked up in CDialog's map.
BEGIN_MESSAGE_MAP(FixtureDlg, CDialog)
    ON_EN_CHANGE(kIdOtherEdit, FixtureDlg::OnOtherEditChange)
    ON_COMMAND(ID_DEFAULT_HELP, FixtureDlg::OnDefaultHelp)
END_MESSAGE_MAP()

// A dialog whose own map takes Cancel from its base's.
class StubbornDlg : public FixtureDlg {
public:
    int cancels = 0;
    // Does not end the dialog, so Escape and the close box leave it open and a test has to leave
    // through OK.
    void OnNoCancel() { ++cancels; }

protected:
    DECLARE_MESSAGE_MAP()
};

// The entry for IDCANCEL is found before CDialog's; the edit's change entry is still reached
// through FixtureDlg's map.
BEGIN_MESSAGE_MAP(StubbornDlg, FixtureDlg)
    ON_COMMAND(IDCANCEL, StubbornDlg::OnNoCancel)
END_MESSAGE_MAP()

// A dialog that handles Help itself.
class HelpfulDlg : public FixtureDlg {
public:
    int helps = 0;
    void OnOwnHelp() { ++helps; }

protected:
    DECLARE_MESSAGE_MAP()
};

// The presence of this entry is what keeps the Help button visible when the application handles no
// Help.
BEGIN_MESSAGE_MAP(HelpfulDlg, FixtureDlg)
    ON_COMMAND(ID_HELP, HelpfulDlg::OnOwnHelp)
END_MESSAGE_MAP()

// An application that runs body() as its whole program.
class PlainApp : public CWinApp {
public:
    // Must be set before AfxWinMain runs, as InitInstance calls it without checking.
    std::function<void()> body;
    // The dialogs run their own modal loops inside body(), so by the return the program is over.
    // FALSE tells the framework not to enter the application's message loop.
    BOOL InitInstance() override
    {
        body();
        return FALSE;
    }
};

// The same, handling Help and one command that dialogs leave to the application.
class HelpApp : public PlainApp {
public:
    int routed = 0;
    void OnRouted() { ++routed; }

    DECLARE_MESSAGE_MAP()
};

// The ID_HELP entry makes the framework show the dialogs' Help buttons and lets F1 lead to a help
// request. PlainApp lacks it, which the Help button test uses.
BEGIN_MESSAGE_MAP(HelpApp, PlainApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
    ON_COMMAND(kIdRouted, HelpApp::OnRouted)
END_MESSAGE_MAP()

class FrameworkTest : public HeadlessTest {
protected:
    // GoogleTest builds a new fixture for each test, so the resources are set anew before each
    // test body.
    FrameworkTest() { AfxSetResourceModule(kModule); }

    // Runs dlg as the main window of the fixture program.
    void RunMain(FixtureDlg& dlg)
    {
        // The main window is named before DoModal, because message boxes and help requests take
        // their owner from it. The function refers to dlg and stays in app.body after the run, so
        // it must be replaced before another AfxWinMain.
        app.body = [&] {
            app.m_pMainWnd = &dlg;
            dlg.DoModal();
        };
        // The path matters to the help test, which expects the help file /opt/fixture/fix.HLP made
        // from it.
        EXPECT_EQ(AfxWinMain(windows, "/opt/fixture/fix.exe"), 0);
    }

    static FixtureDlg& Front(UserDriver& u) { return dynamic_cast<FixtureDlg&>(*CWnd::FromHandle(u.Dialog())); }

    HelpApp app;
};

TEST_F(FrameworkTest, APushLeavesAnUnchangedTextAndItsSelectionAlone)
{
    FixtureDlg dlg;
    CString text;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, kIdEdit, text); };
    // Then() only queues the step. It runs once the modal dialog inside RunMain waits for input,
    // and steps run in the order they were queued.
    user.Then([&](UserDriver& u) {
        const platform::WindowHandle edit = u.Control(kIdEdit);
        u.SetText(kIdEdit, "abc");
        u.SelectText(kIdEdit, 1, 2);
        // Taken after SetText, so that the user's own typing does not count as a write by the
        // framework.
        const int writes = windows.TextWrites(edit);
        text = "abc";
        EXPECT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(windows.TextWrites(edit), writes);
        EXPECT_EQ(u.TextSelection(kIdEdit), (std::pair<int, int>{1, 2}));

        text = "abd";
        dlg.UpdateData(FALSE);
        EXPECT_EQ(u.Text(kIdEdit), "abd");
        EXPECT_EQ(windows.TextWrites(edit), writes + 1);

        // Texts beyond 255 characters are written without comparing.
        text = CString(std::string(300, 'z'));
        dlg.UpdateData(FALSE);
        dlg.UpdateData(FALSE);
        // One write for "abd" and two for the 300 characters, although the second push of those
        // changed nothing.
        EXPECT_EQ(windows.TextWrites(edit), writes + 3);
        // 255 characters is the longest text still compared: the first push differs from the z's
        // and writes, the second finds the same text and does not, which makes four.
        text = CString(std::string(255, 'y'));
        dlg.UpdateData(FALSE);
        dlg.UpdateData(FALSE);
        EXPECT_EQ(windows.TextWrites(edit), writes + 4);
        u.PressEscape();
    });
    RunMain(dlg);
}

TEST_F(FrameworkTest, TheRadioIndexCountsTheRadioButtonsOfTheNamedButtonsGroup)
{
    // The group is A, the label, B; C starts the next group and is never touched.
    FixtureDlg dlg;
    int value = 0;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Radio(pDX, kIdRadioA, value); };
    struct Push {
        int value;
        bool a, b;
    };
    // The label is not counted, so index 1 is B. Index 2 is past the group's two buttons and, like
    // -1, leaves both unchecked.
    const Push pushes[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    struct Pull {
        bool a, b;
        int value;
    };
    // With no button checked the pull gives -1. With both checked the later one wins, so the
    // result is 1.
    const Pull pulls[] = {{false, false, -1}, {true, false, 0}, {false, true, 1}, {true, true, 1}};
    user.Then([&](UserDriver& u) {
        // C is checked up front so that a push reaching beyond the group would show by unchecking
        // it.
        windows.SetChecked(u.Control(kIdRadioC), true);
        for (const Push& p : pushes) {
            value = p.value;
            dlg.UpdateData(FALSE);
            EXPECT_EQ(u.IsChecked(kIdRadioA), p.a) << p.value;
            EXPECT_EQ(u.IsChecked(kIdRadioB), p.b) << p.value;
            EXPECT_TRUE(u.IsChecked(kIdRadioC)) << p.value;
        }
        for (const Pull& p : pulls) {
            // The state is set directly, because clicks on automatic radio buttons could not leave
            // both A and B checked.
            windows.SetChecked(u.Control(kIdRadioA), p.a);
            windows.SetChecked(u.Control(kIdRadioB), p.b);
            // No pull gives 7, so a pull that left the variable untouched would be noticed.
            value = 7;
            EXPECT_TRUE(dlg.UpdateData(TRUE));
            EXPECT_EQ(value, p.value) << p.a << p.b;
        }
        // A click checks within the group only, as the window system's automatic radio does.
        u.Click(kIdRadioB);
        EXPECT_FALSE(u.IsChecked(kIdRadioA));
        EXPECT_TRUE(u.IsChecked(kIdRadioC));
        u.PressEscape();
    });
    RunMain(dlg);
}

TEST_F(FrameworkTest, TheListIndexOfMinusOneOrPastTheEndSelectsNothing)
{
    FixtureDlg dlg;
    int index = 0;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_CBIndex(pDX, kIdList, index); };
    user.Then([&](UserDriver& u) {
        // The list-initialisation records: two combo strings, one list-box string.
        EXPECT_EQ(u.Items(kIdList), (std::vector<std::string>{"one", "two", "three"}));
        // This step has not called UpdateData yet: the selection is already there from the opening
        // of the dialog, with index still 0.
        EXPECT_EQ(u.Selection(kIdList), 0);
        // The first number is pushed, the second is what the pull then gives. The list has three
        // items, so 2 is the last valid index and 3 is past the end; it comes back as -1, as does
        // -7.
        const std::pair<int, int> cases[] = {{-1, -1}, {3, -1}, {2, 2}, {1, 1}, {-7, -1}};
        for (const auto& [pushed, pulled] : cases) {
            index = pushed;
            dlg.UpdateData(FALSE);
            // Overwritten between push and pull, so that the result must come from the list and
            // not from the variable's old value.
            index = 99;
            dlg.UpdateData(TRUE);
            EXPECT_EQ(index, pulled) << pushed;
        }
        u.PressEscape();
    });
    RunMain(dlg);
}

TEST(DialogInitTest, ReadsRecordsUntilTheZeroAndStopsSafelyOnAnyBytes)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> texts;
    };
    // The header takes eight bytes. In "one record" the id is 5, the message 0x0403 and the length
    // 3, for "ab" and its zero. A length beyond the remaining bytes, such as 9 with two left or
    // 0xFFFFFFFF with one, yields no record. The text ends at the first zero or, without one, at
    // the record's length.
    const Case cases[] = {
        {"empty", {}, {}},
        {"only the end", {0, 0}, {}},
        {"one record", {5, 0, 3, 4, 3, 0, 0, 0, 'a', 'b', 0, 0, 0}, {"ab"}},
        {"no end mark", {5, 0, 3, 4, 2, 0, 0, 0, 'a', 0}, {"a"}},
        {"data without its zero", {5, 0, 3, 4, 2, 0, 0, 0, 'a', 'b', 0, 0}, {"ab"}},
        {"data cut short", {5, 0, 3, 4, 9, 0, 0, 0, 'a', 'b'}, {}},
        {"huge length", {5, 0, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, {}},
        {"header cut short", {5, 0, 3, 4, 2}, {}},
        {"one odd byte", {7}, {}},
        {"zero inside the data", {5, 0, 3, 4, 4, 0, 0, 0, 'a', 0, 'b', 0, 0, 0}, {"a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const DialogInitRecord& record : ParseDialogInit(c.bytes))
            texts.emplace_back(record.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST_F(FrameworkTest, NotificationsAreIgnoredWhileAnExchangeRuns)
{
    FixtureDlg dlg;
    // The variable is a number, so the "x" typed below cannot be converted, the pull is refused
    // and a message box opens in the middle of the exchange.
    double number = 0;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, kIdEdit, number); };
    user.Then([&](UserDriver& u) {
        u.SetText(kIdOtherEdit, "a");
        EXPECT_EQ(dlg.otherEditChanges, 1);
        u.SetText(kIdEdit, "x");
        EXPECT_FALSE(dlg.UpdateData(TRUE)); // its message box pulls the next step
        // The exchange is over, so the same notification counts again: 1 from the typing and 1
        // from here.
        u.Notify(kIdOtherEdit, EN_CHANGE);
        EXPECT_EQ(dlg.otherEditChanges, 2);
        u.PressEscape();
    });
    // Runs nested inside the UpdateData call of the step above, while its message box waits. That
    // step goes on only after the answer given here.
    user.Then([&](UserDriver& u) {
        u.Notify(kIdOtherEdit, EN_CHANGE); // raised by the window system during the exchange
        EXPECT_EQ(dlg.otherEditChanges, 1);
        u.Answer(IDOK);
    });
    RunMain(dlg);
}

// FixtureDlg's map has no entry for either button, so what happens to a click is decided by the
// id's range alone.
TEST_F(FrameworkTest, UnhandledCommandsFrom0x8000To0xEFFFGoToTheApplication)
{
    FixtureDlg dlg;
    user.Then([&](UserDriver& u) {
        u.Click(kIdRouted);
        EXPECT_EQ(app.routed, 1);
        u.Notify(kIdRouted, 5); // a notification is no command
        u.Click(kIdUnrouted);   // below the range: ignored
        EXPECT_EQ(app.routed, 1);
        u.PressEscape();
    });
    RunMain(dlg);
}

TEST_F(FrameworkTest, ADialogsOwnMapIsSearchedBeforeItsBases)
{
    StubbornDlg dlg;
    user.Then([&](UserDriver& u) {
        // Neither this nor the close box ends the dialog, so the step can go on and count both.
        u.PressEscape();
        u.CloseBox(); // SC_CLOSE becomes Cancel, which this dialog keeps for itself
        EXPECT_EQ(dlg.cancels, 2);
        EXPECT_EQ(dlg.otherEditChanges, 0);
        u.SetText(kIdOtherEdit, "a"); // the middle map still answers
        EXPECT_EQ(dlg.otherEditChanges, 1);
        u.Click(IDOK); // and the framework's map behind both
    });
    RunMain(dlg);
}

TEST_F(FrameworkTest, TheHelpButtonIsShownOnlyWhenSomeoneHandlesHelp)
{
    FixtureDlg withHelp;
    user.Then([&](UserDriver& u) {
        EXPECT_TRUE(u.IsVisible(ID_HELP));
        u.PressEscape();
    });
    // FixtureDlg handles ID_DEFAULT_HELP but not ID_HELP; the button is visible here because
    // HelpApp's map has an entry for it.
    RunMain(withHelp);

    PlainApp plain; // registered in front of app while it lives
    FixtureDlg withoutHelp;
    plain.body = [&] {
        plain.m_pMainWnd = &withoutHelp;
        withoutHelp.DoModal();
    };
    user.Then([&](UserDriver& u) {
        EXPECT_FALSE(u.IsVisible(ID_HELP));
        u.PressF1(); // nobody handles Help: nothing happens
        u.PressEscape();
    });
    // Runs plain, not the fixture's app, because plain was registered later and stands in front.
    EXPECT_EQ(AfxWinMain(windows, "/opt/fixture/fix"), 0);
    EXPECT_TRUE(windows.HelpRequests().empty());

    // The main window's own handler keeps the button too, without the application's.
    HelpfulDlg ownHelp;
    plain.body = [&] {
        plain.m_pMainWnd = &ownHelp;
        ownHelp.DoModal();
    };
    user.Then([&](UserDriver& u) {
        EXPECT_TRUE(u.IsVisible(ID_HELP));
        u.Click(ID_HELP);
        EXPECT_EQ(ownHelp.helps, 1);
        u.PressEscape();
    });
    EXPECT_EQ(AfxWinMain(windows, "/opt/fixture/fix"), 0);
    // The click ended in the dialog's own handler, so no help file was asked for.
    EXPECT_TRUE(windows.HelpRequests().empty());
}

TEST_F(FrameworkTest, HelpSearchesTheCaptureThenFocusThenLastActivePopupChains)
{
    constexpr DWORD kMainContext = HID_BASE_RESOURCE + kMain, kPopupContext = HID_BASE_RESOURCE + kPopup;
    struct Case {
        const char* name;
        bool mainHasHelpId, popupHasHelpId;
        std::function<void(UserDriver&, platform::WindowHandle main)> arrange;
        DWORD context; // 0: none found, so ID_DEFAULT_HELP goes to the main window
    };
    // The search starts at the window with the capture, else at the focus, else at the last active
    // popup, and climbs through parents and owners until a dialog has a help id. The control at
    // position 0 of the main window therefore leads to the main window's id, even with the focus
    // in the popup.
    const Case cases[] = {
        {"capture in the main window wins over the focus in the popup", true, true,
         [this](UserDriver& u, platform::WindowHandle main) { u.CaptureWindow(windows.ControlAt(main, 0)); },
         kMainContext},
        {"focus in the popup", true, true, [](UserDriver&, platform::WindowHandle) {}, kPopupContext},
        {"no focus: the last active popup", true, true,
         [this](UserDriver&, platform::WindowHandle) { windows.SetFocus(0); }, kPopupContext},
        {"a popup without help id defers to its owner", true, false, [](UserDriver&, platform::WindowHandle) {},
         kMainContext},
        {"no help id anywhere", false, false, [](UserDriver&, platform::WindowHandle) {}, 0},
    };
    for (const Case& c : cases) {
        FixtureDlg main;
        FixtureDlg popup(kPopup);
        // An id of 0 means that the dialog has none, so the search moves on to its owner.
        main.m_nIDHelp = c.mainHasHelpId ? kMain : 0;
        popup.m_nIDHelp = c.popupHasHelpId ? kPopup : 0;
        platform::WindowHandle mainWindow = 0;
        // The popup's modal run is nested in this step: the second step closes the popup, this one
        // then returns, and the third step closes the main window.
        user.Then([&](UserDriver& u) {
            mainWindow = u.Dialog();
            popup.DoModal();
        });
        user.Then([&](UserDriver& u) {
            EXPECT_EQ(windows.ParentOrOwner(u.Dialog()), mainWindow) << c.name;
            EXPECT_EQ(u.FocusId(), kIdPopupEdit) << c.name;
            // Comes after the popup has opened, so that the capture or focus set here is what F1
            // finds.
            c.arrange(u, mainWindow);
            u.PressF1();
            EXPECT_EQ(windows.GetCapture(), 0u) << "help cancels the mouse tracking";
            u.PressEscape();
        });
        user.Then([](UserDriver& u) { u.PressEscape(); });
        // The window system lives for the whole test and keeps the requests of earlier cases, so
        // each case checks only what it adds.
        const std::size_t before = windows.HelpRequests().size();
        RunMain(main);
        const auto& requests = windows.HelpRequests();
        if (c.context == 0) {
            EXPECT_EQ(requests.size(), before) << c.name;
            EXPECT_EQ(main.defaultHelps, 1) << c.name;
            // No request was added, so requests[before] would be past the end.
            continue;
        }
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        EXPECT_EQ(requests[before].command, platform::HelpCommand::Context) << c.name;
        EXPECT_EQ(requests[before].data, c.context) << c.name;
        // The main window owns the request even where the popup supplied the context.
        EXPECT_EQ(requests[before].owner, mainWindow) << c.name;
        EXPECT_EQ(requests[before].file, "/opt/fixture/fix.HLP") << c.name;
    }
}

TEST_F(FrameworkTest, MessageBoxesAreCaptionedOwnedAndGetAnIcon)
{
    struct Case {
        UINT type;
        MessageBoxIcon icon;
        MessageBoxButtons buttons;
        int answer;
    };
    // The first two types name no icon and get the exclamation mark. MB_ICONINFORMATION alone
    // names no buttons and gets OK.
    const Case cases[] = {
        {MB_OK, MessageBoxIcon::Exclamation, MessageBoxButtons::Ok, IDOK},
        {MB_OKCANCEL, MessageBoxIcon::Exclamation, MessageBoxButtons::OkCancel, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, MessageBoxIcon::Question, MessageBoxButtons::YesNo, IDNO},
        {MB_YESNOCANCEL | MB_ICONSTOP, MessageBoxIcon::Stop, MessageBoxButtons::YesNoCancel, IDYES},
        {MB_ICONINFORMATION, MessageBoxIcon::Information, MessageBoxButtons::Ok, IDOK},
    };
    FixtureDlg main;
    FixtureDlg popup(kPopup);
    std::vector<int> answers;
    platform::WindowHandle mainWindow = 0, popupWindow = 0;
    // RunMain is not used, because the first box has to open before there is a main window.
    app.body = [&] {
        answers.push_back(AfxMessageBox("before any window")); // no owner
        app.m_pMainWnd = &main;
        main.DoModal();
    };
    user.Then([](UserDriver& u) { u.Answer(IDOK); });
    // Each AfxMessageBox blocks until a later step answers it, so the five answers queued next are
    // used up in the order of cases, and only then does the popup open.
    user.Then([&](UserDriver& u) {
        mainWindow = u.Dialog();
        for (const Case& c : cases)
            answers.push_back(AfxMessageBox("typed", c.type));
        popup.DoModal();
    });
    for (const Case& c : cases)
        user.Then([&c](UserDriver& u) { u.Answer(c.answer); });
    user.Then([&](UserDriver& u) {
        popupWindow = u.Dialog();
        EXPECT_EQ(AfxMessageBox(AFX_IDP_PARSE_REAL), IDOK);
        u.PressEscape();
    });
    user.Then([&](UserDriver& u) {
        // The context is set while the box is open, so it has to be checked from the step that
        // answers it; after the run it is 0 again.
        EXPECT_EQ(app.m_dwPromptContext, HID_BASE_PROMPT + AFX_IDP_PARSE_REAL);
        u.Answer(IDOK);
    });
    user.Then([](UserDriver& u) { u.PressEscape(); });
    EXPECT_EQ(AfxWinMain(windows, "/opt/fixture/FIX.EXE"), 0);
    EXPECT_EQ(app.m_dwPromptContext, 0u);

    const auto& boxes = windows.MessageBoxes();
    // One box before any window, one for each case and one from the popup. The assertion also
    // guards the indexing below.
    ASSERT_EQ(boxes.size(), 2 + std::size(cases));
    EXPECT_EQ(boxes[0].owner, 0u);
    // Index 0 of both lists belongs to the box without an owner, hence the shift by one.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boxes[i + 1].caption, "FIX");
        EXPECT_EQ(boxes[i + 1].owner, mainWindow);
        EXPECT_EQ(boxes[i + 1].icon, cases[i].icon) << i;
        EXPECT_EQ(boxes[i + 1].buttons, cases[i].buttons) << i;
        EXPECT_EQ(answers[i + 1], cases[i].answer) << i;
    }
    EXPECT_EQ(boxes.back().text, "Please enter a number.");
    EXPECT_EQ(boxes.back().owner, popupWindow); // the main window's last active popup
}

TEST_F(FrameworkTest, AFailedExchangeOtherThanARefusedPullShowsTheInternalError)
{
    FixtureDlg dlg;
    // Starts out false and is set only around one UpdateData, so that the exchanges on opening and
    // on leaving with Enter succeed.
    bool failing = false;
    dlg.exchange = [&](CDataExchange*) {
        if (failing)
            throw std::bad_alloc();
    };
    user.Then([&](UserDriver&) {
        failing = true;
        // Opens the error box and returns once the second step has answered it. The dialog stays
        // open, and the third step closes it.
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        failing = false;
    });
    user.Then([](UserDriver& u) { u.Answer(IDOK); });
    user.Then([](UserDriver& u) { u.PressEnter(); });
    RunMain(dlg);
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    EXPECT_EQ(windows.MessageBoxes()[0].text, "Internal application error.");
    EXPECT_EQ(windows.MessageBoxes()[0].icon, MessageBoxIcon::Exclamation);
}

TEST_F(FrameworkTest, ADialogWithoutTemplateReturnsMinusOneAndIsNoMainWindow)
{
    FixtureDlg dlg(kMissing);
    INT_PTR result = 0;
    app.body = [&] {
        app.m_pMainWnd = &dlg;
        result = dlg.DoModal();
        // DoModal has cleared the pointer that was set two lines before, so a dialog that never
        // opened is not left behind as the main window.
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    };
    EXPECT_EQ(AfxWinMain(windows, "/opt/fixture/fix"), 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(windows.WindowsCreated(), 0);
}

TEST_F(FrameworkTest, APopupIsCentredOverItsOwnerInsideTheWorkArea)
{
    struct Case {
        const char* name;
        platform::Rect area;
        int ownerX, ownerY; // where the owner is moved before the popup opens
        int x, y;           // the popup's outer top-left corner
    };
    // The popup is 141 x 73 pixels, the owner 186 x 155.
    const Case cases[] = {
        {"centred", {0, 0, 1024, 740}, 100, 100, 122, 141},
        {"owner at the right edge", {0, 0, 400, 740}, 300, 100, 259, 141},
        {"owner above the top", {0, 0, 1024, 740}, 100, -150, 122, 0},
        {"area smaller than the popup", {10, 20, 100, 60}, 100, 100, 10, 20},
    };
    for (const Case& c : cases) {
        // The area and the owner's position must be set before the popup opens, since it is placed
        // on opening. Centred: 100 + (186 - 141) / 2 = 122 and 100 + (155 - 73) / 2 = 141. At the
        // right edge 322 + 141 passes 400, so left becomes 400 - 141 = 259. Above the top, -150 +
        // 41 = -109 is raised to 0. In an area too small, the area's left and top win.
        windows.SetWorkArea(c.area);
        FixtureDlg main;
        FixtureDlg popup(kPopup);
        user.Then([&](UserDriver& u) {
            windows.MoveWindow(u.Dialog(), c.ownerX, c.ownerY);
            popup.DoModal();
        });
        user.Then([&](UserDriver& u) {
            const platform::Rect rect = windows.GetWindowRect(u.Dialog());
            EXPECT_EQ(rect.left, c.x) << c.name;
            EXPECT_EQ(rect.top, c.y) << c.name;
            u.PressEscape();
        });
        user.Then([](UserDriver& u) { u.PressEscape(); });
        RunMain(main);
    }
}

TEST(ModuleNamesTest, CutsTheFileNamesOwnExtensionOnly)
{
    struct Case {
        const char* path;
        const char* exe;
        const char* help;
    };
    // Both kinds of slash separate directories. The cut is made at the last dot of the file name,
    // so reef.wise.bin keeps "reef.wise", the dot in the directory x.y is left alone, and a name's
    // leading dot starts no extension. An empty path still gets ".HLP".
    const Case cases[] = {
        {"C:\\APPS\\REEFWISE.EXE", "REEFWISE", "C:\\APPS\\REEFWISE.HLP"},
        {"C:/APPS/TANKS.EXE", "TANKS", "C:/APPS/TANKS.HLP"},
        {"/opt/x/reefwise", "reefwise", "/opt/x/reefwise.HLP"},
        {"/opt/x.y/reefwise", "reefwise", "/opt/x.y/reefwise.HLP"},
        {"/opt/x/reef.wise.bin", "reef.wise", "/opt/x/reef.wise.HLP"},
        {"/opt/x/.reefwise", ".reefwise", "/opt/x/.reefwise.HLP"},
        {"reefwise", "reefwise", "reefwise.HLP"},
        {"", "", ".HLP"},
    };
    for (const Case& c : cases) {
        const ModuleNames names = AfxDeriveModuleNames(c.path);
        EXPECT_EQ(names.exeName, c.exe) << c.path;
        EXPECT_EQ(names.helpFilePath, c.help) << c.path;
    }
}

TEST_F(FrameworkTest, AScriptThatRunsDryFailsAndEndsTheModalRun)
{
    std::vector<std::string> failures;
    // Collects the failure so that the test can examine it; it must be in place before the run.
    windows.SetFailureHandler([&](const std::string& what) { failures.push_back(what); });
    FixtureDlg dlg;
    INT_PTR result = 0;
    app.body = [&] {
        app.m_pMainWnd = &dlg;
        result = dlg.DoModal();
    };
    // No step has been queued, so the dialog's first wait for input finds the script empty.
    EXPECT_EQ(AfxWinMain(windows, "/opt/fixture/fix"), 0);
    // The dialog ends as if cancelled instead of waiting for input that cannot come.
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("ran dry"), std::string::npos);
}

} // namespace
