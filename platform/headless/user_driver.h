// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "headless/user_input.h"
#include "seam/window_system.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Acting as a person in front of the in-memory window system.
//
// A test either acts at once (a dialog it created itself, outside any modal run), or, when
// the code under test runs a modal loop, queues steps with Then(): every modal run and every
// message box pulls the next step and runs it, until the run ends or the box is answered.
// A loop that finds the queue empty reports a failure through the window system's failure
// handler and ends (the run with IDCANCEL, the box with its cancelling button), so a script
// that is too short fails the test and never hangs it.
//
// Controls are named by their dialog control id and looked up in Dialog(). Every action is
// refused (reported as a failure, nothing happens) when it cannot be done by a person: the
// control is missing, hidden or disabled, or a message box stands in front of the dialog.
// The driver acts only through the window system's UserInput and reads what the seam tells.
namespace platform::headless {

class HeadlessWindowSystem;

class UserDriver {
public:
    using Step = std::function<void(UserDriver&)>;

    explicit UserDriver(HeadlessWindowSystem& windows);

    // --- the script -------------------------------------------------------------------
    // Queues a step for the next modal loop (a dialog's run or a message box) to pull.
    UserDriver& Then(Step step);
    std::size_t PendingSteps() const;

    // --- where the user is ------------------------------------------------------------
    // The dialog the user acts on: the innermost running modal dialog, else the newest
    // dialog that still exists; 0 when there is none.
    WindowHandle Dialog() const;
    WindowHandle Control(int id) const; // the control with this id in Dialog(), or 0
    bool MessageBoxOpen() const;        // a message box stands in front of every dialog

    // --- acting in a dialog -----------------------------------------------------------
    void Type(std::string_view text);             // into the focused edit, replacing its selection
    void SetText(int id, std::string_view text);  // click into the box, select all, type
    void SelectText(int id, int first, int last); // select characters [first, last) of an edit
    void Pick(int id, int index);                 // choose a list item with the mouse
    void Pick(int id, std::string_view item);     // the same, by the item's text
    void Click(int id);                           // a mouse click on a control
    void PressEnter();
    void PressEscape();
    void PressTab();
    void PressShiftTab();
    void PressAlt(char letter);        // a mnemonic
    void PressLetter(char letter);     // a letter or digit with nothing held
    void Press(key_dispatch::Key key); // any key with nothing held: an arrow, Space
    void PressAltF4();
    void PressF1(KeyModifiers modifiers = {});   // works in a message box too
    void ChooseSystemMenuItem(unsigned command); // an item the system menu holds
    void SendSysCommand(unsigned command);       // any system command, as the system sends it
    void CloseBox();                             // the title bar's close box
    void Minimize();                             // the title bar's minimise box
    void Restore();                              // a click on the minimised window
    void Repaint();                              // the system asks the dialog to paint
    void Capture(int id);                        // a mouse button held down on a control
    void CaptureWindow(WindowHandle window);     // the same on any window, of any dialog
    // A notification that a window system raises on its own (not through a user action).
    void Notify(int id, int code);

    // --- facing a message box ---------------------------------------------------------
    void Answer(int buttonId); // IDOK, IDCANCEL, IDYES or IDNO, when the box has it

    // --- what the user sees in Dialog() -----------------------------------------------
    std::string Caption() const;
    std::string Text(int id) const;
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    bool IsChecked(int id) const;
    int Selection(int id) const;                     // list selection, -1 for none
    std::vector<std::string> Items(int id) const;    // list items in order
    std::pair<int, int> TextSelection(int id) const; // [first, last) of an edit's selection
    int FocusId() const; // id of the focused control of Dialog(); 0 when the focus is elsewhere

private:
    UserInput& m_input;
    WindowSystem& m_windows;
};

} // namespace platform::headless
