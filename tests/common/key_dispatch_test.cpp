// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/key_dispatch.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace platform::key_dispatch {

// A failing case shows the action by its parts.
void PrintTo(const KeyAction& action, std::ostream* out)
{
    // The array is indexed by the numeric value of the kind, so its names must stand in the order
    // of the enumerators of KeyAction::Kind. A kind added or moved there has to be added or moved
    // here too, or a failure prints the wrong name or reads past the end.
    static constexpr const char* kKinds[] = {"PassOn",      "Nothing", "Focus",      "Command", "CheckRadio",
                                             "MoveToRadio", "Help",    "SystemMenu", "Close"};
    *out << kKinds[static_cast<int>(action.kind)] << " index " << action.index << " command " << action.command;
}

} // namespace platform::key_dispatch

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::KeyModifiers;
using platform::dialog_manager::ControlState;
using platform::key_dispatch::Dispatch;
using platform::key_dispatch::Key;
using platform::key_dispatch::KeyAction;
using platform::key_dispatch::KeyPress;
using Kind = KeyAction::Kind;

// clang-format off
enum Index : int {
    // Each name is the position of a control in kControls, so the two lists must keep the same
    // order and length. A position is not an id: kGo is 9, while the button's id, which a command
    // carries, is 20.
    kNameLabel, kName, kLockedLabel, kLocked, kNotes, kUnits, kInch, kMetre, kOk, kGo, kList,
};

// One control of each kind a key can land on. The Locked box is disabled; Inch and Metre are
// the group the Units box holds.
const ControlTemplate kControls[] = {
    {.id = 10, .kind = ControlKind::StaticText, .text = "&Name:", .group = true},
    {.id = 11, .kind = ControlKind::Edit, .tabStop = true},
    {.id = 12, .kind = ControlKind::StaticText, .text = "&Locked:"},
    {.id = 13, .kind = ControlKind::Edit, .tabStop = true},
    {.id = 14, .kind = ControlKind::MultiLineEdit, .tabStop = true, .wantReturn = true},
    {.id = 15, .kind = ControlKind::GroupBox, .text = "&Units"},
    {.id = 16, .kind = ControlKind::AutoRadioButton, .text = "&Inch", .group = true},
    {.id = 17, .kind = ControlKind::AutoRadioButton, .text = "&Metre"},
    {.id = 1, .kind = ControlKind::DefPushButton, .text = "&OK", .tabStop = true, .group = true},
    {.id = 20, .kind = ControlKind::PushButton, .text = "&Go", .tabStop = true},
    {.id = 21, .kind = ControlKind::DropDownList, .tabStop = true},
};
// clang-format on

std::vector<ControlState> States()
{
    std::vector<ControlState> states;
    // The loop variable has to be a reference: its address is stored in the state and compared
    // with that of the Locked box. With a copy, the stored pointers would dangle and no control
    // would come out disabled. The two flags after the text are visible and enabled.
    for (const ControlTemplate& control : kControls)
        states.push_back({&control, control.text, true, &control != &kControls[kLocked]});
    return states;
}

// The character stays 0 because a named key is told by its Key value alone; Letter below fills it
// in.
KeyPress Plain(Key key) { return {key, 0, {}}; }
KeyPress Shift(Key key) { return {key, 0, {.shift = true}}; }
KeyPress Control(Key key) { return {key, 0, {.control = true}}; }
KeyPress Alt(Key key) { return {key, 0, {.alt = true}}; }
// Letters go in as Key::Character with the character beside it, in the case the test gives, so a
// test of upper and lower case differs in nothing but c.
KeyPress Letter(char c, KeyModifiers held = {}) { return {Key::Character, c, held}; }
KeyPress AltLetter(char c) { return Letter(c, {.alt = true}); }

// The index is a position in the states, not a control id. The command is left at the default
// KeyAction gives it.
KeyAction Focus(int index) { return {Kind::Focus, index}; }
// The index is -1 because Enter and Escape name a command without moving the focus to a control. A
// button's letter does both, which is why Press exists beside this helper.
KeyAction Command(int command) { return {Kind::Command, -1, command}; }
KeyAction Press(int index, int command) { return {Kind::Command, index, command}; } // a button's letter
KeyAction CheckRadio(int index) { return {Kind::CheckRadio, index}; }
KeyAction MoveToRadio(int index) { return {Kind::MoveToRadio, index}; }
// For the kinds that carry neither an index nor a command, such as PassOn, Nothing and Help.
KeyAction Of(Kind kind) { return {kind}; }

TEST(KeyDispatch, KeysOnEachKindOfControl)
{
    // One key press, the place it is made from, and the one action expected of it.
    struct Case {
        const char* name;
        KeyPress key;
        // A position in kControls, or -1 when no control has the focus.
        int focus;
        KeyAction action;
    };
    // Expected indexes follow from the order of kControls. Tab from kName (1) skips the label at
    // 2, which is no tab stop, and the disabled box at 3, and lands on kNotes (4). The radio group
    // is 6 and 7, since kOk (8) starts a new one; that group runs to the end of the list, so Up
    // from kOk wraps to kList (10). Alt+U names the group box at 5, which hands the focus on to
    // kInch (6).
    const Case cases[] = {
        {"Tab from an edit", Plain(Key::Tab), kName, Focus(kNotes)}, // the disabled box is passed over
        {"Shift+Tab from an edit wraps to the last stop", Shift(Key::Tab), kName, Focus(kList)},
        {"Tab with the focus on no control", Plain(Key::Tab), -1, Focus(kName)},
        {"Ctrl+Tab is the control's", Control(Key::Tab), kNotes, Of(Kind::PassOn)},
        {"Alt+Tab is the desktop's", Alt(Key::Tab), kName, Of(Kind::PassOn)},
        {"Enter in an edit presses the default button", Plain(Key::Enter), kName, Command(1)},
        {"Enter on a push button presses it", Plain(Key::Enter), kGo, Command(20)},
        {"Enter in a multi-line edit that wants it", Plain(Key::Enter), kNotes, Of(Kind::PassOn)},
        {"Enter on a radio button presses the default button", Plain(Key::Enter), kInch, Command(1)},
        {"Shift+Enter is the control's", Shift(Key::Enter), kName, Of(Kind::PassOn)},
        {"Escape in a multi-line edit", Plain(Key::Escape), kNotes, Command(platform::kIdCancel)},
        {"Escape on a list", Plain(Key::Escape), kList, Command(platform::kIdCancel)},
        {"Shift+Escape is the control's", Shift(Key::Escape), kName, Of(Kind::PassOn)},
        {"F1 in an edit", Plain(Key::F1), kName, Of(Kind::Help)},
        {"Shift+F1 on a button", Shift(Key::F1), kGo, Of(Kind::Help)},
        {"F1 with the focus on no control", Plain(Key::F1), -1, Of(Kind::Help)},
        {"Alt+Space", Alt(Key::Space), kName, Of(Kind::SystemMenu)},
        {"Alt+F4", Alt(Key::F4), kList, Of(Kind::Close)},
        {"Space on a push button is the button's", Plain(Key::Space), kGo, Of(Kind::PassOn)},
        {"F4 on a list is the list's", Plain(Key::F4), kList, Of(Kind::PassOn)},
        {"a label's letter focuses its box", AltLetter('N'), kGo, Focus(kName)},
        {"a letter in either case", AltLetter('n'), kGo, Focus(kName)},
        {"a group box's letter focuses its first radio button", AltLetter('U'), kName, Focus(kInch)},
        {"a radio button's letter checks it", AltLetter('M'), kName, CheckRadio(kMetre)},
        {"a push button's letter presses it, and it takes the focus", AltLetter('G'), kName, Press(kGo, 20)},
        {"a label's letter while its box is disabled does nothing", AltLetter('L'), kGo, Of(Kind::Nothing)},
        {"a letter no control has is the control's", AltLetter('Z'), kName, Of(Kind::PassOn)},
        // AltGr is Ctrl+Alt: the characters it types on many keyboards are no mnemonics.
        {"Ctrl+Alt+letter is the control's", Letter('G', {.control = true, .alt = true}), kName, Of(Kind::PassOn)},
        {"Alt+Shift+letter is the control's", Letter('G', {.shift = true, .alt = true}), kName, Of(Kind::PassOn)},
        {"Down on a radio button moves to the next of its group", Plain(Key::Down), kInch, MoveToRadio(kMetre)},
        {"Right on a radio button likewise", Plain(Key::Right), kInch, MoveToRadio(kMetre)},
        {"Down on the last radio button wraps in its group", Plain(Key::Down), kMetre, MoveToRadio(kInch)},
        {"Up on the first radio button wraps in its group", Plain(Key::Up), kInch, MoveToRadio(kMetre)},
        {"Left on a radio button moves to the previous one", Plain(Key::Left), kMetre, MoveToRadio(kInch)},
        {"Shift+Down on a radio button is the button's", Shift(Key::Down), kInch, Of(Kind::PassOn)},
        {"Down in an edit is the edit's", Plain(Key::Down), kName, Of(Kind::PassOn)},
        {"Down on a list is the list's", Plain(Key::Down), kList, Of(Kind::PassOn)},
        // The arrows walk a group of push buttons and lists too: the list is moved to, and
        // then keeps the arrows.
        {"Down on a push button moves to the next control of its group", Plain(Key::Down), kGo, Focus(kList)},
        {"Up on a group's first push button wraps to its last", Plain(Key::Up), kOk, Focus(kList)},
        {"Ctrl+Down on a push button is the button's", Control(Key::Down), kGo, Of(Kind::PassOn)},
        {"a plain letter in an edit is typed", Letter('g'), kName, Of(Kind::PassOn)},
        {"a plain letter on a list is the list's", Letter('g'), kList, Of(Kind::PassOn)},
        {"a plain letter on a push button presses the button it names", Letter('g'), kOk, Press(kGo, 20)},
        {"a plain letter on a radio button checks the one it names", Letter('m'), kInch, CheckRadio(kMetre)},
        {"a plain letter on a button focuses the box a label names", Letter('n'), kGo, Focus(kName)},
        {"a plain letter nobody has is the button's", Letter('z'), kGo, Of(Kind::PassOn)},
        {"any other key", Plain(Key::Other), kGo, Of(Kind::PassOn)},
    };
    // One set of states serves all the cases. It is const, so no case can change what the next one
    // sees.
    const std::vector<ControlState> states = States();
    for (const Case& c : cases) {
        // EXPECT lets the remaining cases run after a failure, and the name tells which row
        // failed, as they all share this line.
        EXPECT_EQ(Dispatch(c.key, states, c.focus), c.action) << c.name;
    }
}

// The dialog manager still owns a key it can do nothing with: the control must not have it.
TEST(KeyDispatch, KeysTheDialogManagerOwnsButCannotCarryOut)
{
    // A set of its own, not const, because the steps below disable controls one after another.
    std::vector<ControlState> states = States();
    // Works on the states above by reference, so the effects add up: what one call disables stays
    // disabled for the checks after the next call.
    const auto disable = [&](std::initializer_list<int> indexes) {
        for (const int i : indexes)
            states[static_cast<std::size_t>(i)].enabled = false;
    };
    disable({kOk});
    // The focus is in an edit, so Enter looks for the default button, and kOk is disabled. The
    // answer is Nothing rather than PassOn, which would give the key to the edit.
    EXPECT_EQ(Dispatch(Plain(Key::Enter), states, kName), Of(Kind::Nothing)) << "a disabled default button";
    // Together with kOk from the step before and kLocked from States, this disables every tab
    // stop. Only the labels and the group box remain enabled, and they are none.
    disable({kName, kNotes, kGo, kList, kInch, kMetre});
    // Starting from -1, the search has no control of its own to come back to, so it must end by
    // itself once it has been through the list. The next line asks the same of the backward
    // direction.
    EXPECT_EQ(Dispatch(Plain(Key::Tab), states, -1), Of(Kind::Nothing)) << "no tab stop left";
    EXPECT_EQ(Dispatch(Shift(Key::Tab), states, -1), Of(Kind::Nothing)) << "no tab stop left";
}

// A radio button whose group has no other member able to take the focus stays where it is,
// and nothing comes of the arrow: the button is neither clicked again nor left.
TEST(KeyDispatch, AnArrowInAGroupOfOneAvailableButtonStaysOnIt)
{
    std::vector<ControlState> states = States();
    // Hiding is the other way, beside disabling, for a control to be unable to take the focus. The
    // group is 6 and 7, so with kMetre hidden Down from kInch wraps to kInch itself; it must not
    // run on to kOk, which starts the next group.
    states[kMetre].visible = false;
    EXPECT_EQ(Dispatch(Plain(Key::Down), states, kInch), Of(Kind::Nothing));
}

// A control that is gone leaves an empty state, which no rule may read through.
TEST(KeyDispatch, ARemovedControlIsPassedOver)
{
    std::vector<ControlState> states = States();
    // An empty state has no template to point to, but it keeps its place in the vector, so the
    // indexes after it still match kControls.
    states[kNotes] = {};
    states[kGo] = {};
    // From kName (1) the search passes the label, the disabled box, the empty state at 4, the
    // group box and the two radio buttons, which are no tab stops, and stops at kOk (8).
    EXPECT_EQ(Dispatch(Plain(Key::Tab), states, kName), Focus(kOk));
    // No control but the removed kGo had this letter, so the key counts as one that nobody has.
    EXPECT_EQ(Dispatch(AltLetter('G'), states, kName), Of(Kind::PassOn));
    // Here the empty state is the focused one: there is no kind to tell whether arrows walk a
    // group, and the key is passed on.
    EXPECT_EQ(Dispatch(Plain(Key::Down), states, kNotes), Of(Kind::PassOn));
}

} // namespace
