// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "headless/user_driver.h"

#include "headless/headless_window_system.h"

#include <algorithm>

namespace platform::headless {

using key_dispatch::Key;

// Both references name the same object: actions go through its UserInput side and readings through
// its WindowSystem side. It must outlive the driver.
UserDriver::UserDriver(HeadlessWindowSystem& windows) : m_input(windows), m_windows(windows) {}

// Nothing runs here; the step waits in the window system's queue. The queued function captures
// this, so the driver must neither move nor be destroyed while its steps are pending. Returning
// the driver allows calls to be chained.
UserDriver& UserDriver::Then(Step step)
{
    m_input.QueueStep([this, step = std::move(step)] { step(*this); });
    return *this;
}

std::size_t UserDriver::PendingSteps() const { return m_input.PendingSteps(); }

WindowHandle UserDriver::Dialog() const { return m_input.CurrentDialog(); }
// The id is resolved at each call against the dialog current at that moment, so a queued step acts
// on the dialog in front when it runs, not when it was queued.
WindowHandle UserDriver::Control(int id) const { return m_input.ControlWithId(Dialog(), id); }
bool UserDriver::MessageBoxOpen() const { return m_input.MessageBoxOpen(); }

void UserDriver::Type(std::string_view text) { m_input.Type(text); }

void UserDriver::SetText(int id, std::string_view text)
{
    Click(id);
    // Without this check a refused click would let Type write into whichever control had the focus
    // before.
    if (m_windows.GetFocus() != Control(id))
        return; // Click reported why
    // Typing replaces the selection, so selecting the whole text first makes the new text replace
    // the old one instead of joining it.
    m_windows.SelectAllText(Control(id));
    Type(text);
}

void UserDriver::SelectText(int id, int first, int last) { m_input.SelectText(Control(id), first, last); }
void UserDriver::Pick(int id, int index) { m_input.Pick(Control(id), index); }

void UserDriver::Pick(int id, std::string_view item)
{
    // The match is exact and case-sensitive, and the first of several equal items wins: "Red" in
    // Red, Green, Red picks index 0. In the same list "Blue" gives index 3.
    const std::vector<std::string> items = Items(id);
    const auto at = std::find(items.begin(), items.end(), item);
    // An item the list lacks is refused as an index past its end.
    Pick(id, static_cast<int>(at - items.begin()));
}

void UserDriver::Click(int id) { m_input.Click(Control(id)); }
// A key press is the key, its character and the modifiers held. The character is 0 except for
// Key::Character, where it carries the letter.
void UserDriver::PressEnter() { m_input.Press({Key::Enter, 0, {}}); }
void UserDriver::PressEscape() { m_input.Press({Key::Escape, 0, {}}); }
void UserDriver::PressTab() { m_input.Press({Key::Tab, 0, {}}); }
void UserDriver::PressShiftTab() { m_input.Press({Key::Tab, 0, {.shift = true}}); }
void UserDriver::PressAlt(char letter) { m_input.Press({Key::Character, letter, {.alt = true}}); }
void UserDriver::PressLetter(char letter) { m_input.Press({Key::Character, letter, {}}); }
void UserDriver::Press(Key key) { m_input.Press({key, 0, {}}); }
void UserDriver::PressAltF4() { m_input.Press({Key::F4, 0, {.alt = true}}); }
void UserDriver::PressF1(KeyModifiers modifiers) { m_input.Press({Key::F1, 0, modifiers}); }
void UserDriver::ChooseSystemMenuItem(unsigned command) { m_input.ChooseSystemMenuItem(command); }
void UserDriver::SendSysCommand(unsigned command) { m_input.SendSysCommand(command); }
void UserDriver::CloseBox() { m_input.ClickCloseBox(); }
void UserDriver::Minimize() { m_input.ClickMinimizeBox(); }
void UserDriver::Restore() { m_input.ClickMinimized(); }
void UserDriver::Repaint() { m_input.Repaint(); }
void UserDriver::Capture(int id) { m_input.HoldMouse(Control(id)); }
void UserDriver::CaptureWindow(WindowHandle window) { m_input.HoldMouse(window); }
void UserDriver::Notify(int id, int code) { m_input.Notify(Control(id), code); }
void UserDriver::Answer(int buttonId) { m_input.Answer(buttonId); }

// These readings accept a missing dialog or control: its handle is 0, for which the window system
// returns an empty text, false, or -1 for a selection. A test that expects false may therefore
// want to check that Control(id) is not 0.
std::string UserDriver::Caption() const { return m_windows.GetText(Dialog()); }
std::string UserDriver::Text(int id) const { return m_windows.GetText(Control(id)); }
bool UserDriver::IsEnabled(int id) const { return m_windows.IsEnabled(Control(id)); }
bool UserDriver::IsVisible(int id) const { return m_windows.IsVisible(Control(id)); }
bool UserDriver::IsChecked(int id) const { return m_windows.IsChecked(Control(id)); }
int UserDriver::Selection(int id) const { return m_windows.ListGetSelection(Control(id)); }
std::vector<std::string> UserDriver::Items(int id) const { return m_input.Items(Control(id)); }
std::pair<int, int> UserDriver::TextSelection(int id) const { return m_input.TextSelection(Control(id)); }

int UserDriver::FocusId() const
{
    const WindowHandle focus = m_windows.GetFocus();
    // The test for 0 comes first because ParentOrOwner(0) is 0, and so is Dialog() when no dialog
    // exists; the comparison alone would then hold without any focus.
    return focus != 0 && m_windows.ParentOrOwner(focus) == Dialog() ? m_input.IdOf(focus) : 0;
}

} // namespace platform::headless
