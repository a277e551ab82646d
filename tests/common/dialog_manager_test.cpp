// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/dialog_manager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::MessageBoxButtons;
using platform::dialog_manager::ControlState;
namespace dm = platform::dialog_manager;

// clang-format off
enum Index : int {
    // These are positions in kControls, not control ids, and must keep its order: kGo is 7 while
    // that button's id is 15. kCount is one past the last control and serves as an index that no
    // control has.
    kFrame, kNameLabel, kName, kMetreRadio, kInchRadio, kOther, kOk, kGo, kStop, kList, kCount,
};

// A frame that starts no group, a label and its box, two radio buttons and a third radio
// button that starts a group with the push buttons and the list. Stop is the default button.
const ControlTemplate kControls[] = {
    {.id = 20, .kind = ControlKind::GroupBox, .text = "&Frame"},
    {.id = 10, .kind = ControlKind::StaticText, .text = "&Name:", .group = true},
    {.id = 11, .kind = ControlKind::Edit, .tabStop = true},
    {.id = 12, .kind = ControlKind::AutoRadioButton, .text = "&Metre", .group = true},
    {.id = 13, .kind = ControlKind::AutoRadioButton, .text = "&Inch"},
    {.id = 14, .kind = ControlKind::AutoRadioButton, .text = "O&ther", .group = true},
    {.id = 1, .kind = ControlKind::PushButton, .text = "&OK", .tabStop = true},
    {.id = 15, .kind = ControlKind::PushButton, .text = "&Go", .tabStop = true},
    {.id = 16, .kind = ControlKind::DefPushButton, .text = "&Stop && go", .tabStop = true},
    {.id = 17, .kind = ControlKind::DropDownList, .tabStop = true},
};
// clang-format on

// The controls as they stand, with those at unavailable disabled.
std::vector<ControlState> States(std::initializer_list<int> unavailable = {})
{
    std::vector<ControlState> states;
    // Each state points at its template, which stays valid because kControls is static. The text
    // is given separately, and the enabled and visible flags keep their defaults.
    for (const ControlTemplate& control : kControls)
        states.push_back({&control, control.text});
    // The entries are used as indexes with no range check, so each must be from 0 to kCount - 1.
    for (const int i : unavailable)
        states[static_cast<std::size_t>(i)].enabled = false;
    return states;
}

TEST(DialogManager, TabStopsInTemplateOrderPassOverWhatCannotTakeTheFocus)
{
    struct Case {
        const char* name;
        // The list does not own its elements. They live as long as the cases array because it is
        // brace-initialised in place; a Case copied out of it must not outlive it.
        std::initializer_list<int> unavailable; // disabled
        int from;
        bool backward;
        // An index into kControls, or -1 when no control can take the focus. The stops are kName,
        // kOk, kGo, kStop and kList, so going forward from kName passes over all three radio
        // buttons, which have no tabStop, and reaches kOk.
        int expected;
    };
    const Case cases[] = {
        {"forward from the box", {}, kName, false, kOk},
        {"backward from the box wraps to the last", {}, kName, true, kList},
        {"forward from the last wraps to the first", {}, kList, false, kName},
        {"from no control, forward lands on the first", {}, -1, false, kName},
        {"from no control, backward lands on the last", {}, -1, true, kList},
        {"a disabled stop is passed over", {kOk}, kName, false, kGo},
        {"no stop left", {kName, kOk, kGo, kStop, kList}, kName, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm::NextTabStop(States(c.unavailable), c.from, c.backward), c.expected) << c.name;
    }
}

TEST(DialogManager, MnemonicsNameTheirControls)
{
    using Kind = dm::MnemonicAction::Kind;
    // The index is the control acted on, not the one holding the letter: 'n' is found in
    // kNameLabel but gives kName. Nothing means the letter is claimed without effect, Unclaimed
    // that no control answers to it; both give -1.
    struct Case {
        const char* name;
        int focus;
        char letter;
        std::initializer_list<int> disabled;
        Kind kind;
        int index;
    };
    // The space row guards the reading of "&Stop && go": taking the second '&' of the pair as a
    // mark would make the space after it a mnemonic. The two disabled rows differ on purpose: a
    // label still claims its letter when its box is disabled, while a disabled button gives its
    // letter up.
    const Case cases[] = {
        {"a label names the box after it", kOk, 'n', {}, Kind::Focus, kName},
        {"a button's letter presses it", kName, 'g', {}, Kind::Press, kGo},
        {"in either case", kName, 'G', {}, Kind::Press, kGo},
        {"a letter not after the first mark", kName, 't', {}, Kind::Press, kOther},
        {"a doubled mark is a plain '&'", kName, ' ', {}, Kind::Unclaimed, -1},
        {"no control has it", kName, 'z', {}, Kind::Unclaimed, -1},
        {"a label before a disabled box does nothing", kOk, 'n', {kName}, Kind::Nothing, -1},
        {"a disabled button's letter is nobody's", kName, 'g', {kGo}, Kind::Unclaimed, -1},
        // The frame names the label after it, which takes no focus.
        {"a frame before a label does nothing", kName, 'f', {}, Kind::Nothing, -1},
    };
    for (const Case& c : cases) {
        const dm::MnemonicAction action = dm::Mnemonic(States(c.disabled), c.focus, c.letter);
        EXPECT_EQ(action.kind, c.kind) << c.name;
        EXPECT_EQ(action.index, c.index) << c.name;
    }
    // The answer is in lower case although the text has a capital S.
    EXPECT_EQ(dm::MnemonicOf(kControls[kStop], "&Stop && go"), 's');
    // The text passed in decides, not the template's own: kStop's template marks its S, yet this
    // text without a single '&' gives 0.
    EXPECT_EQ(dm::MnemonicOf(kControls[kStop], "Stop && go"), 0);
    EXPECT_EQ(dm::MnemonicOf(kControls[kStop], "Stop &"), 0); // a mark at the end marks nothing
}

// A group runs from the last control at or before one that starts a group up to the next.
TEST(DialogManager, GroupsRunFromOneGroupStartToTheNext)
{
    const std::vector<ControlState> states = States();
    EXPECT_EQ(dm::RadioGroup(states, kInchRadio), (std::vector<int>{kMetreRadio, kInchRadio}));
    // The group of kGo runs from kOther to kList, but only its radio buttons are returned, so the
    // push buttons and the list are left out.
    EXPECT_EQ(dm::RadioGroup(states, kGo), (std::vector<int>{kOther}));
    EXPECT_EQ(dm::RadioGroup(states, kFrame), (std::vector<int>{})); // before any group start
    EXPECT_EQ(dm::RadioGroup(states, kCount), (std::vector<int>{}));
    // The overload that takes bare templates must find the same group as the one that takes
    // states.
    EXPECT_EQ(dm::RadioGroup(kControls, kMetreRadio), dm::RadioGroup(states, kMetreRadio));

    // Moving inside a group ignores tabStop: kOther has none and is still reached from kList. A
    // control with no other visible member gets itself back, and -1 is kept for an index outside
    // the controls.
    struct Case {
        const char* name;
        int from;
        bool backward;
        int hidden;
        int expected;
    };
    const Case cases[] = {
        {"the next of the group", kMetreRadio, false, -1, kInchRadio},
        {"wrapping forward", kInchRadio, false, -1, kMetreRadio},
        {"wrapping backward", kMetreRadio, true, -1, kInchRadio},
        {"push buttons and the list are in the group", kOther, false, -1, kOk},
        {"the last wraps to the group's start", kList, false, -1, kOther},
        {"a hidden member is passed over", kOk, false, kGo, kStop},
        {"alone in its group", kMetreRadio, false, kInchRadio, kMetreRadio},
        {"no such control", kCount, false, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<ControlState> shown = States();
        // A hidden value of -1 means that nothing is hidden; without this test the cast would turn
        // it into a huge index.
        if (c.hidden >= 0)
            shown[static_cast<std::size_t>(c.hidden)].visible = false;
        EXPECT_EQ(dm::NextInGroup(shown, c.from, c.backward), c.expected) << c.name;
    }
}

TEST(DialogManager, EnterPressesTheFocusedButtonElseTheDefault)
{
    using Kind = dm::EnterAction::Kind;
    // command is a control id and drawnDefault an index, so for the Go button they are 15 and 7.
    // With the default disabled they part: Enter does nothing and gives command 0, yet
    // ButtonEnterPresses still names kStop.
    struct Case {
        const char* name;
        int focus;
        std::initializer_list<int> disabled;
        Kind kind;
        int command;
        int drawnDefault;
    };
    const Case cases[] = {
        {"the focused push button", kGo, {}, Kind::Command, 15, kGo},
        {"the default from a box", kName, {}, Kind::Command, 16, kStop},
        {"the default from no control", -1, {}, Kind::Command, 16, kStop},
        {"a disabled default does nothing", kName, {kStop}, Kind::Nothing, 0, kStop},
    };
    for (const Case& c : cases) {
        const std::vector<ControlState> states = States(c.disabled);
        const dm::EnterAction enter = dm::Enter(states, c.focus);
        EXPECT_EQ(enter.kind, c.kind) << c.name;
        EXPECT_EQ(enter.command, c.command) << c.name;
        EXPECT_EQ(dm::ButtonEnterPresses(states, c.focus), c.drawnDefault) << c.name;
    }
    // With no controls at all Enter still answers with the OK command, while there is no button to
    // name, hence -1 below.
    EXPECT_EQ(dm::Enter({}, -1).command, platform::kIdOk); // a dialog with no default button
    EXPECT_EQ(dm::ButtonEnterPresses({}, -1), -1);
}

TEST(DialogManager, WhichKindsTakeTheFocusAndReadKeys)
{
    // Taking the focus and reading keys are separate questions: push and radio buttons do the
    // first only, while edit boxes and the drop-down list do both.
    struct Case {
        ControlKind kind;
        bool takesFocus;
        bool readsKeys;
    };
    const Case cases[] = {
        {ControlKind::StaticText, false, false},   {ControlKind::GroupBox, false, false},
        {ControlKind::StaticIcon, false, false},   {ControlKind::PushButton, true, false},
        {ControlKind::DefPushButton, true, false}, {ControlKind::AutoRadioButton, true, false},
        {ControlKind::Edit, true, true},           {ControlKind::MultiLineEdit, true, true},
        {ControlKind::DropDownList, true, true},
    };
    for (const Case& c : cases) {
        // ControlKind is a scoped enum with no text form of its own here, so a failure names the
        // kind by its number.
        EXPECT_EQ(dm::TakesFocus(c.kind), c.takesFocus) << static_cast<int>(c.kind);
        EXPECT_EQ(dm::ReadsKeys(c.kind), c.readsKeys) << static_cast<int>(c.kind);
    }
}

TEST(DialogManager, MessageBoxAnswers)
{
    // The answers are button ids, with 0 for a key that presses nothing. Escape and closing need
    // separate fields because a Yes/No box ignores Escape but answers No when closed.
    struct Case {
        MessageBoxButtons buttons;
        int enter, escape, close;
    };
    const Case cases[] = {
        {MessageBoxButtons::Ok, platform::kIdOk, platform::kIdOk, platform::kIdOk},
        {MessageBoxButtons::OkCancel, platform::kIdOk, platform::kIdCancel, platform::kIdCancel},
        {MessageBoxButtons::YesNo, platform::kIdYes, 0, platform::kIdNo}, // Escape presses nothing
        {MessageBoxButtons::YesNoCancel, platform::kIdYes, platform::kIdCancel, platform::kIdCancel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm::BoxEnterAnswer(c.buttons), c.enter);
        EXPECT_EQ(dm::BoxEscapeAnswer(c.buttons), c.escape);
        EXPECT_EQ(dm::BoxCloseAnswer(c.buttons), c.close);
        // Enter and closing must answer with a button the box really has. Escape is left out of
        // this check because its answer for Yes/No is 0, which is no button.
        EXPECT_TRUE(dm::BoxHasButton(c.buttons, c.enter));
        EXPECT_TRUE(dm::BoxHasButton(c.buttons, c.close));
    }
    // A Yes/No box has no Cancel to fall back on, which is why closing it has to answer No.
    EXPECT_FALSE(dm::BoxHasButton(MessageBoxButtons::YesNo, platform::kIdCancel));
    EXPECT_FALSE(dm::BoxHasButton(MessageBoxButtons::Ok, platform::kIdYes));
}

} // namespace
