// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/window_system.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The dialog manager's contract (window_system.h) as one table of scenarios. Each window
// system runs every scenario as a test case of its own, through an adapter of
// ContractDriver that acts as a person would on that window system.
namespace contract {

using platform::ControlKind;
using platform::ControlTemplate;

// The ids and the controls read as tables.
// clang-format off
enum Id : int {
    kOk = 1, kCancel = 2,
    kNameLabel = 10, kName = 11, kSizeLabel = 12, kSize = 13, kLocked = 14, kNotes = 15,
    kUnits = 16, kInch = 17, kMetre = 18, kFeet = 19, kGo = 20, kOff = 21, kList = 23, kFrame = 24,
};

// A small dialog of every kind the contract speaks of. Locked and Off are disabled; Feet
// starts a radio group of its own, so Inch and Metre form the other group. OK starts the
// group of the push buttons, the list and a frame with no letter, which ends the template.
inline const ControlTemplate kControls[] = {
    {.id = kNameLabel, .kind = ControlKind::StaticText, .text = "&Name:", .x = 4, .y = 4, .cx = 30, .cy = 8, .group = true},
    {.id = kName, .kind = ControlKind::Edit, .x = 36, .y = 4, .cx = 60, .cy = 12, .tabStop = true, .border = true, .autoHScroll = true},
    {.id = kSizeLabel, .kind = ControlKind::StaticText, .text = "&Size:", .x = 4, .y = 20, .cx = 30, .cy = 8, .group = true},
    {.id = kSize, .kind = ControlKind::Edit, .x = 36, .y = 20, .cx = 60, .cy = 12, .tabStop = true, .border = true},
    {.id = kLocked, .kind = ControlKind::Edit, .x = 100, .y = 20, .cx = 40, .cy = 12, .tabStop = true, .disabled = true, .border = true},
    {.id = kNotes, .kind = ControlKind::MultiLineEdit, .x = 4, .y = 36, .cx = 140, .cy = 40, .tabStop = true,
     .border = true, .vscroll = true, .autoHScroll = true, .readOnly = true, .wantReturn = true},
    {.id = kUnits, .kind = ControlKind::GroupBox, .text = "&Units", .x = 150, .y = 4, .cx = 60, .cy = 50},
    {.id = kInch, .kind = ControlKind::AutoRadioButton, .text = "&Inch", .x = 154, .y = 14, .cx = 50, .cy = 10, .group = true},
    {.id = kMetre, .kind = ControlKind::AutoRadioButton, .text = "&Metre", .x = 154, .y = 26, .cx = 50, .cy = 10},
    {.id = kFeet, .kind = ControlKind::AutoRadioButton, .text = "&Feet", .x = 154, .y = 38, .cx = 50, .cy = 10, .group = true},
    {.id = kOk, .kind = ControlKind::DefPushButton, .text = "&OK", .x = 4, .y = 80, .cx = 40, .cy = 14, .tabStop = true, .group = true},
    {.id = kGo, .kind = ControlKind::PushButton, .text = "&Go", .x = 48, .y = 80, .cx = 40, .cy = 14, .tabStop = true},
    {.id = kOff, .kind = ControlKind::PushButton, .text = "&Off", .x = 92, .y = 80, .cx = 40, .cy = 14, .tabStop = true, .disabled = true},
    {.id = kList, .kind = ControlKind::DropDownList, .x = 136, .y = 80, .cx = 70, .cy = 50, .tabStop = true, .vscroll = true},
    {.id = kFrame, .kind = ControlKind::GroupBox, .text = "Frame", .x = 2, .y = 76, .cx = 212, .cy = 22},
};

inline const platform::DialogTemplate kDialog = {
    .id = 500, .caption = "Contract", .cx = 216, .cy = 100, .fontName = "MS Sans Serif",
    .sysMenu = true, .minimizeBox = true, .controls = kControls,
};
// clang-format on

using Command = std::pair<int, int>; // id, notification code

enum class Arrow { Up, Down, Left, Right };

// Records what the window system reports.
class Recorder final : public platform::WindowEvents {
public:
    void OnCommand(platform::WindowHandle, int id, int code) override { commands.emplace_back(id, code); }
    void OnSysCommand(platform::WindowHandle, unsigned command) override { sysCommands.push_back(command); }
    void OnHelpKey(platform::WindowHandle, platform::KeyModifiers) override { ++helpKeys; }
    bool OnPaint(platform::WindowHandle) override { return false; }
    void OnDestroy(platform::WindowHandle) override {}
    std::vector<Command> commands;
    std::vector<unsigned> sysCommands;
    int helpKeys = 0;
};

// A person in front of kDialog, shown, with the items "a", "b", "c" in its list.
class ContractDriver {
public:
    virtual ~ContractDriver() = default;
    virtual platform::WindowSystem& Windows() = 0;
    virtual platform::WindowHandle Dialog() = 0;
    virtual Recorder& Events() = 0;
    virtual void Tab(bool backward) = 0;
    virtual void Alt(char upperLetter) = 0;
    virtual void Letter(char lowerLetter) = 0; // with nothing held
    virtual void Press(Arrow arrow) = 0;
    virtual void Enter() = 0;
    virtual void Escape() = 0;
    virtual void Click(int id) = 0;
    virtual void Pick(int id, int index) = 0; // a list's item, chosen from the open list
    virtual void F1(platform::KeyModifiers held = {}) = 0;
    virtual void AltF4() = 0;
    virtual void CloseBox() = 0;       // the title bar's close box
    virtual bool MessageBoxOpen() = 0; // a message box of the program's stands open
    // The help window's title and the text it shows, one line each; nullopt where the window
    // system hands help to no engine of its own that reads the file.
    virtual std::optional<std::string> HelpShown() = 0;
    // The list item as the list shows it; nullopt where nothing is shown.
    virtual std::optional<std::u16string> ShownItem(int id, int index) = 0;
    // Runs step while the drop-down list id stands open, then closes it.
    virtual void WithListOpen(int id, std::function<void()> step) = 0;
    virtual int FocusId() = 0;
    // Has the next modal run (a dialog's, or a message box) do step once it is under way.
    virtual void WhileModal(std::function<void()> step) = 0;
    // Pastes text into the focused edit, over its selection, as the keyboard's paste does.
    virtual void Paste(const std::string& text) = 0;

    platform::WindowHandle Control(int id)
    {
        for (int i = 0; i < static_cast<int>(std::size(kControls)); ++i) {
            if (kControls[i].id == id)
                return Windows().ControlAt(Dialog(), i);
        }
        return 0;
    }
    void FocusOn(int id) { Windows().SetFocus(Control(id)); }
    bool Checked(int id) { return Windows().IsChecked(Control(id)); }
};

struct Scenario {
    const char* name;
    std::function<void(ContractDriver&)> act;
    std::vector<Command> commands;              // reported, in order
    std::function<void(ContractDriver&)> check; // what else holds afterwards; may be empty
};

// A failing case names its scenario, not its bytes.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

inline std::vector<int> TabWalk(ContractDriver& d, bool backward, int presses)
{
    std::vector<int> seen;
    for (int i = 0; i < presses; ++i) {
        d.Tab(backward);
        seen.push_back(d.FocusId());
    }
    return seen;
}

// A key pressed with the focus on one control, and what comes of it. Each case starts from
// the same state: Inch and Feet checked, the list on "b", the name box empty.
struct KeyCase {
    const char* name;
    int focus;
    Arrow arrow; // pressed when letter is 0
    char letter; // a plain letter, else 0
    int focusAfter;
    std::vector<Command> commands;
    int checkedAfter = 0;   // the radio button of Inch's group then checked, when not 0
    int selectionAfter = 1; // the list's
};

inline void RunKeyCases(ContractDriver& d, std::initializer_list<KeyCase> cases)
{
    platform::WindowSystem& w = d.Windows();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.SetChecked(d.Control(kInch), true);
        w.SetChecked(d.Control(kMetre), false);
        w.SetChecked(d.Control(kFeet), true);
        w.ListSetSelection(d.Control(kList), 1);
        w.SetText(d.Control(kName), "");
        d.FocusOn(c.focus);
        ASSERT_EQ(d.FocusId(), c.focus);
        d.Events().commands.clear();
        if (c.letter)
            d.Letter(c.letter);
        else
            d.Press(c.arrow);
        EXPECT_EQ(d.FocusId(), c.focusAfter);
        EXPECT_EQ(d.Events().commands, c.commands);
        if (c.checkedAfter) {
            EXPECT_TRUE(d.Checked(c.checkedAfter));
        }
        EXPECT_EQ(d.Checked(kInch) + d.Checked(kMetre), 1) << "one checked in Inch's group";
        EXPECT_TRUE(d.Checked(kFeet));
        EXPECT_EQ(w.ListGetSelection(d.Control(kList)), c.selectionAfter);
        d.Events().commands.clear();
    }
}

inline const std::vector<Scenario>& Scenarios()
{
    using W = ContractDriver;
    static const std::vector<Scenario> table = {
        {"Tab visits the enabled tab stops in template order and wraps",
         [](W& d) {
             d.FocusOn(kName);
             EXPECT_EQ(TabWalk(d, false, 6), (std::vector<int>{kSize, kNotes, kOk, kGo, kList, kName}));
         },
         {},
         {}},
        // A radio button the template makes no tab stop stays none once it is checked, by the
        // program or by the person.
        {"Tab passes over radio buttons that are no tab stops after every check change",
         [](W& d) {
             d.Windows().SetChecked(d.Control(kInch), true);
             d.Windows().SetChecked(d.Control(kFeet), true);
             d.Click(kMetre);
             d.FocusOn(kNotes);
             EXPECT_EQ(TabWalk(d, false, 1), (std::vector<int>{kOk}));
             EXPECT_EQ(TabWalk(d, true, 1), (std::vector<int>{kNotes}));
             d.FocusOn(kMetre);
             d.Press(Arrow::Down);
             d.FocusOn(kNotes);
             EXPECT_EQ(TabWalk(d, false, 1), (std::vector<int>{kOk}));
         },
         {{kMetre, 0}, {kInch, 0}},
         [](W& d) { EXPECT_TRUE(d.Checked(kInch)); }},
        {"Shift+Tab walks back the same way",
         [](W& d) {
             d.FocusOn(kName);
             EXPECT_EQ(TabWalk(d, true, 3), (std::vector<int>{kList, kGo, kOk}));
         },
         {},
         {}},
        // A disabled stop is skipped also when it comes back to life.
        {"Tab reaches a control once it is enabled again",
         [](W& d) {
             d.Windows().EnableWindow(d.Control(kLocked), true);
             d.FocusOn(kSize);
             EXPECT_EQ(TabWalk(d, false, 1), (std::vector<int>{kLocked}));
         },
         {},
         {}},
        {"a label's mnemonic focuses the control after it",
         [](W& d) {
             d.FocusOn(kName);
             d.Alt('S');
         },
         {},
         [](W& d) { EXPECT_EQ(d.FocusId(), kSize); }},
        {"a group box's mnemonic focuses its first control, a radio button that is no tab stop",
         [](W& d) {
             d.FocusOn(kName);
             d.Alt('U');
         },
         {},
         [](W& d) { EXPECT_EQ(d.FocusId(), kInch); }},
        // The caption names that one control: a wander on would land on another caption's
        // control, or on a radio button whose arrow keys then switch it.
        {"a caption's mnemonic does nothing while the control right after it cannot take the focus",
         [](W& d) {
             struct Case {
                 const char* name;
                 int unavailable; // disabled, or hidden when negative
                 char letter;
             };
             const Case cases[] = {
                 {"disabled edit, a disabled one after it", kSize, 'S'},
                 {"hidden edit", -kName, 'N'},
                 {"disabled first radio button of a group box", kInch, 'U'},
             };
             for (const Case& c : cases) {
                 SCOPED_TRACE(c.name);
                 const int id = c.unavailable < 0 ? -c.unavailable : c.unavailable;
                 if (c.unavailable < 0)
                     d.Windows().ShowWindow(d.Control(id), false);
                 else
                     d.Windows().EnableWindow(d.Control(id), false);
                 d.FocusOn(kGo);
                 d.Alt(c.letter);
                 EXPECT_EQ(d.FocusId(), kGo);
                 d.Windows().ShowWindow(d.Control(id), true);
                 d.Windows().EnableWindow(d.Control(id), true);
             }
         },
         {},
         [](W& d) { EXPECT_FALSE(d.Checked(kInch) || d.Checked(kMetre)); }},
        // The arrow keys move within the focus's group, from the control that starts it up
        // to the next one that does, wrapping, past hidden and disabled controls (a frame is
        // visited, as the system's dialog manager does); a radio button moved to is checked
        // and clicked unless it was checked. The controls that read arrows keep them.
        {"arrow keys move within the group and check the radio button they move to",
         [](W& d) {
             using enum Arrow;
             RunKeyCases(
                 d,
                 {
                     {"Down to the next radio button", kInch, Down, 0, kMetre, {{kMetre, 0}}, kMetre},
                     {"Right likewise", kInch, Right, 0, kMetre, {{kMetre, 0}}, kMetre},
                     {"Down from the last wraps, onto the checked one: no click", kMetre, Down, 0, kInch, {}, kInch},
                     {"Up from the first wraps", kInch, Up, 0, kMetre, {{kMetre, 0}}, kMetre},
                     {"Left back", kMetre, Left, 0, kInch, {}, kInch},
                     {"alone in its group, checked already", kFeet, Down, 0, kFeet, {}, kInch},
                     {"Right from a push button to the next", kOk, Right, 0, kGo, {}},
                     {"Down past a disabled button", kGo, Down, 0, kList, {}},
                     {"Up from the group's first wraps to its frame", kOk, Up, 0, kFrame, {}},
                     {"Down from the frame", kFrame, Down, 0, kOk, {}},
                     {"an edit keeps them", kName, Down, 0, kName, {}},
                     {"a read-only multi-line edit keeps them", kNotes, Up, 0, kNotes, {}},
                     {"a list moves its selection", kList, Down, 0, kList, {{kList, platform::kNotifySelChange}}, 0, 2},
                     {"a list moves it back", kList, Up, 0, kList, {{kList, platform::kNotifySelChange}}, 0, 0},
                 });
         },
         {},
         {}},
        // A control that takes no characters leaves a plain letter to the dialog manager,
        // which reads it as the letter's mnemonic; the controls that take characters keep them.
        {"a plain letter on a button is its mnemonic, and the controls that take characters keep it",
         [](W& d) {
             RunKeyCases(d,
                         {
                             {"a push button's letter on a push button", kOk, Arrow::Up, 'g', kGo, {{kGo, 0}}},
                             {"a radio button's letter on a radio button",
                              kInch,
                              Arrow::Up,
                              'm',
                              kMetre,
                              {{kMetre, 0}},
                              kMetre},
                             {"a label's letter on a push button", kGo, Arrow::Up, 'n', kName, {}},
                             {"a letter nobody has", kGo, Arrow::Up, 'z', kGo, {}},
                             {"an edit types it", kName, Arrow::Up, 'g', kName, {{kName, platform::kNotifyEditChange}}},
                             {"a list chooses the item it starts",
                              kList,
                              Arrow::Up,
                              'c',
                              kList,
                              {{kList, platform::kNotifySelChange}},
                              0,
                              2},
                             {"a list with no such item", kList, Arrow::Up, 'g', kList, {}},
                         });
         },
         {},
         {}},
        {"a push button's mnemonic clicks it",
         [](W& d) {
             d.FocusOn(kName);
             d.Alt('G');
         },
         {{kGo, 0}},
         [](W& d) { EXPECT_EQ(d.FocusId(), kGo); }},
        {"a disabled button's mnemonic is passed over for the next one with the letter",
         [](W& d) {
             d.FocusOn(kName);
             d.Alt('O');
         },
         {{kOk, 0}},
         {}},
        {"a radio button's mnemonic checks it within its own group only",
         [](W& d) {
             d.Windows().SetChecked(d.Control(kInch), true);
             d.Windows().SetChecked(d.Control(kFeet), true);
             d.FocusOn(kName);
             d.Alt('M');
         },
         {{kMetre, 0}},
         [](W& d) {
             EXPECT_TRUE(d.Checked(kMetre));
             EXPECT_FALSE(d.Checked(kInch));
             EXPECT_TRUE(d.Checked(kFeet)); // another group
         }},
        {"clicking an automatic radio button unchecks the rest of its group",
         [](W& d) {
             d.Windows().SetChecked(d.Control(kMetre), true);
             d.Windows().SetChecked(d.Control(kFeet), true);
             d.Click(kInch);
         },
         {{kInch, 0}},
         [](W& d) {
             EXPECT_TRUE(d.Checked(kInch));
             EXPECT_FALSE(d.Checked(kMetre));
             EXPECT_TRUE(d.Checked(kFeet));
         }},
        // Clicking a checked radio button leaves it checked (it does not toggle off).
        {"clicking the checked radio button keeps it checked",
         [](W& d) {
             d.Windows().SetChecked(d.Control(kInch), true);
             d.Click(kInch);
         },
         {{kInch, 0}},
         [](W& d) { EXPECT_TRUE(d.Checked(kInch)); }},
        // A focus left on a disabled control takes no keys, and the toolkit's own choice may
        // land on a radio button whose arrows then change the person's data.
        {"disabling the focused control gives the focus back to the control the person was using",
         [](W& d) {
             platform::WindowSystem& w = d.Windows();
             w.SetChecked(d.Control(kInch), true);
             d.FocusOn(kGo);
             d.Tab(false); // the person is on the list
             w.SetFocus(d.Control(kSize));
             w.EnableWindow(d.Control(kSize), false);
             EXPECT_EQ(d.FocusId(), kList);
             d.Press(Arrow::Down);
             EXPECT_EQ(d.FocusId(), kList);
         },
         {{kList, platform::kNotifySelChange}},
         [](W& d) {
             EXPECT_TRUE(d.Checked(kInch));
             EXPECT_FALSE(d.Checked(kMetre));
         }},
        {"a disabled focus goes on to the next tab stop when the control before it cannot take it",
         [](W& d) {
             platform::WindowSystem& w = d.Windows();
             d.FocusOn(kName);
             d.Tab(false);
             EXPECT_EQ(d.FocusId(), kSize);
             w.EnableWindow(d.Control(kName), false);
             w.EnableWindow(d.Control(kSize), false);
             EXPECT_EQ(d.FocusId(), kNotes);
         },
         {},
         {}},
        {"EndModal before RunModal makes the run return that result at once",
         [](W& d) {
             d.Windows().EndModal(d.Dialog(), 7);
             EXPECT_EQ(d.Windows().RunModal(d.Dialog()), 7);
         },
         {},
         {}},
        {"EndModal during the run ends it with the result after the current event",
         [](W& d) {
             d.WhileModal([&d] { d.Windows().EndModal(d.Dialog(), 7); });
             EXPECT_EQ(d.Windows().RunModal(d.Dialog()), 7);
         },
         {},
         {}},
        // The framework decides: the window stays until it is told to go.
        {"the close box, Alt+F4 and F1 with or without Shift reach the framework",
         [](W& d) {
             d.CloseBox();
             d.FocusOn(kName);
             d.AltF4();
             d.F1();
             d.F1({.shift = true});
         },
         {},
         [](W& d) {
             EXPECT_EQ(d.Events().sysCommands,
                       (std::vector<unsigned>{platform::kSysCommandClose, platform::kSysCommandClose}));
             EXPECT_TRUE(d.Windows().IsVisible(d.Dialog()));
             EXPECT_EQ(d.Events().helpKeys, 2);
         }},
        {"F1 in a message box asks for help and leaves the box open",
         [](W& d) {
             bool stillOpen = false;
             d.WhileModal([&] {
                 d.F1();
                 stillOpen = d.MessageBoxOpen();
                 d.Escape();
             });
             EXPECT_EQ(d.Windows().MessageBox(d.Dialog(), "Please enter a number.", "Contract",
                                              platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok),
                       kOk);
             EXPECT_TRUE(stillOpen);
             EXPECT_FALSE(d.MessageBoxOpen());
         },
         {},
         [](W& d) { EXPECT_EQ(d.Events().helpKeys, 1); }},
        {"help opens at a context, refuses what it cannot show, and quits",
         [](W& d) {
             platform::WindowSystem& w = d.Windows();
             const std::string path = testing::TempDir() + "reefwise_contract.HLP";
             std::ofstream(path, std::ios::binary) << "title: Test Help\ntopic 0x20066 Main\nHello <there>.\n";
             if (!d.HelpShown())
                 GTEST_SKIP() << "no help engine of its own";
             EXPECT_FALSE(w.WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20064)); // no such topic
             EXPECT_FALSE(w.WinHelp(d.Dialog(), path + ".missing", platform::HelpCommand::Context, 0x20066));
             EXPECT_EQ(d.HelpShown(), "");
             ASSERT_TRUE(w.WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20066));
             const std::string shown = d.HelpShown().value_or("");
             EXPECT_EQ(shown.substr(0, shown.find('\n')), "Test Help");
             EXPECT_NE(shown.find("Hello <there>."), std::string::npos) << shown;
             EXPECT_TRUE(w.WinHelp(d.Dialog(), path, platform::HelpCommand::Quit, 0));
             EXPECT_EQ(d.HelpShown(), "");
             EXPECT_TRUE(w.WinHelp(d.Dialog(), path, platform::HelpCommand::Quit, 0)); // quitting twice is fine
         },
         {},
         {}},
        {"Enter presses the focused push button",
         [](W& d) {
             d.FocusOn(kGo);
             d.Enter();
         },
         {{kGo, 0}},
         {}},
        {"Enter anywhere else presses the default button",
         [](W& d) {
             d.FocusOn(kName);
             d.Enter();
         },
         {{kOk, 0}},
         {}},
        {"Enter in a multi-line edit that wants it stays in the edit",
         [](W& d) {
             d.FocusOn(kNotes);
             d.Enter();
         },
         {},
         [](W& d) { EXPECT_EQ(d.FocusId(), kNotes); }},
        {"a message box the dialog owns gives the focus back to its control when it closes",
         [](W& d) {
             d.FocusOn(kSize);
             d.WhileModal([&d] { d.Escape(); });
             EXPECT_EQ(d.Windows().MessageBox(d.Dialog(), "Please enter a number.", "Contract",
                                              platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok),
                       kOk);
         },
         {},
         [](W& d) { EXPECT_EQ(d.FocusId(), kSize); }},
        // The steps the framework takes around a modal dialog it owns.
        {"an owned modal dialog gives the focus back to its owner's control when it closes",
         [](W& d) {
             platform::WindowSystem& w = d.Windows();
             d.FocusOn(kSize);
             const platform::WindowHandle owner = d.Dialog();
             const platform::WindowHandle owned = w.CreateDialogWindow(kDialog, owner);
             ASSERT_NE(owned, 0u);
             w.EnableWindow(owner, false);
             w.SetFocus(w.ControlAt(owned, 1));
             w.ShowWindow(owned, true);
             w.SetActiveWindow(owned);
             d.WhileModal([&w, owned] { w.EndModal(owned, kCancel); });
             EXPECT_EQ(w.RunModal(owned), kCancel);
             w.ShowWindow(owned, false);
             w.EnableWindow(owner, true);
             w.SetActiveWindow(owner);
             w.DestroyWindow(owned);
         },
         {},
         [](W& d) { EXPECT_EQ(d.FocusId(), kSize); }},
        // Only a change of selection is one: choosing the item already selected sends nothing.
        {"choosing a list item sends CBN_SELCHANGE only when the selection changes",
         [](W& d) {
             d.Windows().ListSetSelection(d.Control(kList), 1);
             d.Pick(kList, 1);
             d.Pick(kList, 2);
             d.Pick(kList, 2);
         },
         {{kList, platform::kNotifySelChange}},
         [](W& d) { EXPECT_EQ(d.Windows().ListGetSelection(d.Control(kList)), 2); }},
        // An open list is a window of its own, and still one of the program's.
        {"F1 asks for help also while a drop-down list stands open",
         [](W& d) {
             d.FocusOn(kList);
             d.WithListOpen(kList, [&d] { d.F1(); });
         },
         {},
         [](W& d) { EXPECT_EQ(d.Events().helpKeys, 1); }},
        {"Escape sends IDCANCEL",
         [](W& d) {
             d.FocusOn(kNotes);
             d.Escape();
         },
         {{kCancel, 0}},
         {}},
        {"a mouse click on a push button sends its command", [](W& d) { d.Click(kGo); }, {{kGo, 0}}, {}},
        {"changes made through the interface raise no events",
         [](W& d) {
             platform::WindowSystem& w = d.Windows();
             w.SetText(d.Control(kName), "12");
             w.SetText(d.Control(kNotes), "line\r\n");
             w.ListSetSelection(d.Control(kList), 2);
             w.ListAddString(d.Control(kList), "d");
             w.SetChecked(d.Control(kMetre), true);
             w.SelectAllText(d.Control(kName));
             w.EnableWindow(d.Control(kSize), false);
         },
         {},
         [](W& d) {
             EXPECT_EQ(d.Windows().ListGetSelection(d.Control(kList)), 2);
             EXPECT_EQ(d.Windows().ListGetText(d.Control(kList), 3), "d");
         }},
        {"a list added to keeps its selection, and out of range selects nothing",
         [](W& d) {
             platform::WindowSystem& w = d.Windows();
             EXPECT_EQ(w.ListGetSelection(d.Control(kList)), -1);
             w.ListSetSelection(d.Control(kList), 1);
             EXPECT_EQ(w.ListAddString(d.Control(kList), "z"), 3);
             EXPECT_EQ(w.ListGetSelection(d.Control(kList)), 1);
             EXPECT_EQ(w.GetText(d.Control(kList)), "b");
             w.ListSetSelection(d.Control(kList), 4);
             EXPECT_EQ(w.ListGetSelection(d.Control(kList)), -1);
         },
         {},
         {}},
        // The system's edit control takes at most 32,767 characters from the person, and the
        // boxes keep that default. A paste that does not fit is refused whole, not cut: "5",
        // blanks and "7" cut after the blanks would read as 5.
        {"a paste that does not fit the edit's 32767 characters is refused whole",
         [](W& d) {
             const std::string full(platform::kEditTextLimit, '7');
             const auto text = [&d] { return d.Windows().GetText(d.Control(kName)); };
             d.FocusOn(kName);
             d.Windows().SetText(d.Control(kName), "12");
             d.Windows().SelectAllText(d.Control(kName));
             d.Paste("5" + std::string(platform::kEditTextLimit - 1, ' ') + "7");
             EXPECT_EQ(text(), "12");
             d.Windows().SelectAllText(d.Control(kName));
             d.Paste(full);
             EXPECT_TRUE(text() == full) << text().size() << " characters";
             d.Paste("8");
             EXPECT_TRUE(text() == full) << text().size() << " characters";
             d.Windows().SelectAllText(d.Control(kName));
             d.Paste("34");
             EXPECT_EQ(text(), "34");
         },
         {{kName, platform::kNotifyEditChange}, {kName, platform::kNotifyEditChange}},
         {}},
        // A catalogue name's bidirectional controls cannot reorder what stands beside it;
        // the list keeps the name's bytes as they came.
        {"a list shows an item's bidirectional controls isolated and gives its bytes back",
         [](W& d) {
             const std::string name = "Tank \xE2\x80\xAE"
                                      "evil\xE2\x80\xAC end";
             const platform::WindowHandle list = d.Control(kList);
             const int index = d.Windows().ListAddString(list, CString(name));
             EXPECT_EQ(d.Windows().ListGetText(list, index), name);
             d.Windows().ListSetSelection(list, index);
             EXPECT_EQ(d.Windows().GetText(list), name);
             if (const std::optional<std::u16string> shown = d.ShownItem(kList, index)) {
                 EXPECT_TRUE(*shown == u"Tank \u2068\u202E\u2069evil\u2068\u202C\u2069 end");
             }
         },
         {},
         {}},
        {"a multi-line edit gives back CR LF text byte for byte",
         [](W& d) {
             const std::string report = "Calculation Results:\r\nVolume: 19.95 gal.\r\n\r\nend\r\n";
             d.Windows().SetText(d.Control(kNotes), report);
             EXPECT_EQ(d.Windows().GetText(d.Control(kNotes)), report);
         },
         {},
         {}},
        {"single-byte and UTF-8 text come back as they were set",
         [](W& d) {
             for (const std::string text : {"caf\xE9 \x80"
                                            "5",
                                            "caf\xC3\xA9", "\x81\x8D\x8F\x90\x9D", "a&b"}) {
                 d.Windows().SetText(d.Control(kName), text);
                 EXPECT_EQ(d.Windows().GetText(d.Control(kName)), text);
                 d.Windows().SetText(d.Control(kNameLabel), text);
                 EXPECT_EQ(d.Windows().GetText(d.Control(kNameLabel)), text);
                 d.Windows().ListAddString(d.Control(kList), CString(text));
                 const int last = d.Windows().ListGetCount(d.Control(kList)) - 1;
                 EXPECT_EQ(d.Windows().ListGetText(d.Control(kList), last), text);
             }
         },
         {},
         {}},
    };
    return table;
}

// One scenario on a fresh dialog, as a test case of its own.
inline void RunScenario(const Scenario& scenario, ContractDriver& driver)
{
    scenario.act(driver);
    EXPECT_EQ(driver.Events().commands, scenario.commands);
    if (scenario.check)
        scenario.check(driver);
}

// The scenario's name as a test name: its words joined in camel case.
inline std::string ScenarioName(const testing::TestParamInfo<Scenario>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (!std::isalnum(ch)) {
            upper = true;
            continue;
        }
        name.push_back(upper ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch));
        upper = false;
    }
    return name;
}

// Runs the table on a window system: one parameterised test case per scenario, named after it.
#define REEFWISE_CONTRACT_SUITE(WindowSystemName, MakeDriver)                                                          \
    class WindowSystemName : public testing::TestWithParam<contract::Scenario> {};                                     \
    TEST_P(WindowSystemName, Holds) { contract::RunScenario(GetParam(), *MakeDriver()); }                              \
    INSTANTIATE_TEST_SUITE_P(DialogContract, WindowSystemName, testing::ValuesIn(contract::Scenarios()),               \
                             contract::ScenarioName)

} // namespace contract
