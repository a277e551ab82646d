// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/window_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::Presence;
using platform::WindowHandle;

// What a window system keeps of its own beside the record.
struct Simulated {
    bool hidden = false;
    std::string name;
};
using Table = platform::WindowTable<Simulated>;

// clang-format off
const ControlTemplate kControls[] = {
    {.id = 10, .kind = ControlKind::StaticText, .text = "&Size:"},
    {.id = 11, .kind = ControlKind::Edit, .text = "12", .tabStop = true},
    {.id = 12, .kind = ControlKind::DropDownList, .text = "ignored", .tabStop = true},
    {.id = 13, .kind = ControlKind::StaticIcon, .text = "ignored", .iconId = 3},
    {.id = 14, .kind = ControlKind::GroupBox, .text = "&Units"},
    {.id = 15, .kind = ControlKind::AutoRadioButton, .text = "&Inch", .group = true},
    {.id = 16, .kind = ControlKind::AutoRadioButton, .text = "&Metre"},
    {.id = 1, .kind = ControlKind::DefPushButton, .text = "OK", .tabStop = true, .group = true},
    {.id = 17, .kind = ControlKind::AutoRadioButton, .text = "&Feet"},
};
const DialogTemplate kDialog = {.id = 100, .caption = "Tank", .controls = kControls};
// clang-format on

constexpr WindowHandle kDialogHandle = 50;

WindowHandle ControlHandle(int index) { return kDialogHandle + 1 + static_cast<WindowHandle>(index); }

// The dialog as a window system adds it: the dialog, then its controls, numbered after it.
class WindowTable : public testing::Test {
protected:
    WindowTable()
    {
        table.AddDialog(kDialogHandle, kDialog, 7);
        for (int i = 0; i < static_cast<int>(std::size(kControls)); ++i)
            table.AddControl(ControlHandle(i), kDialogHandle);
    }
    Table table;
};

TEST_F(WindowTable, ADialogsControlsStandInTemplateOrderWithTheirTemplatesText)
{
    const Table::Entry* dialog = table.FindDialog(kDialogHandle);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentOrOwner, 7u);
    EXPECT_EQ(dialog->text, "Tank");
    EXPECT_EQ(table.FindControl(kDialogHandle), nullptr);
    EXPECT_EQ(table.FindDialog(ControlHandle(0)), nullptr);
    const char* const texts[] = {"&Size:", "12", "", "", "&Units", "&Inch", "&Metre", "OK", "&Feet"};
    for (int i = 0; i < static_cast<int>(std::size(kControls)); ++i) {
        SCOPED_TRACE(i);
        const WindowHandle handle = table.ControlAt(kDialogHandle, i);
        ASSERT_EQ(handle, ControlHandle(i));
        const Table::Entry* control = table.FindControl(handle);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->control, &kControls[i]);
        EXPECT_EQ(control->text, texts[i]); // a list and an icon show no text of their own
        EXPECT_EQ(table.IndexIn(kDialogHandle, handle), i);
        EXPECT_EQ(table.DialogOf(handle), kDialogHandle);
    }
    EXPECT_EQ(table.ControlAt(kDialogHandle, static_cast<int>(std::size(kControls))), 0u);
    EXPECT_EQ(table.ControlAt(kDialogHandle, -1), 0u);
    EXPECT_EQ(table.DialogOf(kDialogHandle), kDialogHandle);
    EXPECT_EQ(table.DialogOf(999), 0u);
}

TEST_F(WindowTable, ControlStatesTakeTemplateAndTextFromTheTableAndPresenceFromTheWindowSystem)
{
    table.FindControl(ControlHandle(1))->native.hidden = true;
    table.FindControl(ControlHandle(0))->text = "&Length:";
    const auto states = table.ControlStates(kDialogHandle, [](WindowHandle handle, const Table::Entry& entry) {
        return Presence{!entry.native.hidden, handle != ControlHandle(7)};
    });
    ASSERT_EQ(states.size(), std::size(kControls));
    EXPECT_EQ(states[0].control, &kControls[0]);
    EXPECT_EQ(states[0].text, "&Length:");
    EXPECT_FALSE(states[1].visible);
    EXPECT_TRUE(states[2].visible);
    EXPECT_FALSE(states[7].enabled);
    EXPECT_TRUE(states[8].enabled);
    EXPECT_TRUE(
        table.ControlStates(ControlHandle(0), [](WindowHandle, const Table::Entry&) { return Presence{}; }).empty())
        << "a control has no controls";
}

// A removed control keeps its place as an empty state, so every later index still names
// the template entry it was built from.
TEST_F(WindowTable, RemovingAControlLeavesAGapAndItsDialog)
{
    table.Remove(ControlHandle(1));
    EXPECT_EQ(table.Find(ControlHandle(1)), nullptr);
    EXPECT_EQ(table.ControlAt(kDialogHandle, 1), 0u);
    EXPECT_EQ(table.ControlAt(kDialogHandle, 2), ControlHandle(2));
    EXPECT_EQ(table.IndexIn(kDialogHandle, ControlHandle(1)), -1);
    const auto states =
        table.ControlStates(kDialogHandle, [](WindowHandle, const Table::Entry&) { return Presence{}; });
    ASSERT_EQ(states.size(), std::size(kControls));
    EXPECT_EQ(states[1].control, nullptr);
    EXPECT_EQ(states[2].control, &kControls[2]);
}

TEST_F(WindowTable, RemovingADialogRemovesItsControlsAndNoOtherWindow)
{
    table.AddDialog(200, kDialog, kDialogHandle);
    table.AddControl(201, 200);
    table.Remove(kDialogHandle);
    EXPECT_EQ(table.Find(kDialogHandle), nullptr);
    for (int i = 0; i < static_cast<int>(std::size(kControls)); ++i)
        EXPECT_EQ(table.Find(ControlHandle(i)), nullptr) << i;
    EXPECT_NE(table.FindDialog(200), nullptr); // an owned dialog goes when its window system destroys it
    EXPECT_EQ(table.ControlAt(200, 0), 201u);
}

// A system may give a new window the handle of one destroyed: the lookup Find remembers
// must not hand back the entry that went with it.
TEST_F(WindowTable, AHandleUsedAgainFindsTheNewWindow)
{
    table.FindControl(ControlHandle(1))->native.name = "old";
    table.Remove(kDialogHandle);
    EXPECT_EQ(table.Find(ControlHandle(1)), nullptr);
    table.AddDialog(ControlHandle(1), kDialog, 0).native.name = "new";
    ASSERT_NE(table.FindDialog(ControlHandle(1)), nullptr);
    EXPECT_EQ(table.Find(ControlHandle(1))->native.name, "new");
    EXPECT_TRUE(table.Find(ControlHandle(1))->controls.empty());
    // Given again while the table still holds it, the handle gets a fresh entry all the same.
    table.AddControl(ControlHandle(2), ControlHandle(1));
    table.AddDialog(ControlHandle(1), kDialog, 0);
    EXPECT_EQ(table.Find(ControlHandle(1))->native.name, "");
    EXPECT_TRUE(table.Find(ControlHandle(1))->controls.empty());
}

TEST_F(WindowTable, RadioGroupOfRunsFromTheGroupsStartToTheNextOne)
{
    const std::vector<WindowHandle> units{ControlHandle(5), ControlHandle(6)};
    EXPECT_EQ(table.RadioGroupOf(ControlHandle(5)), units);
    EXPECT_EQ(table.RadioGroupOf(ControlHandle(6)), units);
    // OK starts the group Feet belongs to.
    EXPECT_EQ(table.RadioGroupOf(ControlHandle(8)), (std::vector<WindowHandle>{ControlHandle(8)}));
    EXPECT_TRUE(table.RadioGroupOf(kDialogHandle).empty());
}

TEST_F(WindowTable, TheDialogRemembersTheControlNotedAsFocused)
{
    table.NoteFocus(ControlHandle(1));
    EXPECT_EQ(table.FindDialog(kDialogHandle)->focus, ControlHandle(1));
    table.NoteFocus(kDialogHandle); // a dialog is no control of its own
    table.NoteFocus(999);
    EXPECT_EQ(table.FindDialog(kDialogHandle)->focus, ControlHandle(1));
}

} // namespace
