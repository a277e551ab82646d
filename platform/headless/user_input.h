// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/key_dispatch.h"
#include "seam/window_system.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a person can do in front of the in-memory window system, and what they see there
// beyond what the seam tells. The user driver acts through this and nothing else. Every
// action is refused (reported through the window system's failure handler, and nothing
// happens) when a person could not do it: the control is missing, hidden or disabled, or a
// message box stands in front of the dialog.
namespace platform::headless {

class UserInput {
public:
    virtual ~UserInput() = default;

    // --- the script: each modal run and message box pulls queued steps until it ends ------
    virtual void QueueStep(std::function<void()> step) = 0;
    virtual std::size_t PendingSteps() const = 0;

    // --- where the person is -----------------------------------------------------------
    // The innermost running modal dialog, else the newest dialog that exists; 0 for none.
    virtual WindowHandle CurrentDialog() const = 0;
    virtual WindowHandle ControlWithId(WindowHandle dialog, int id) const = 0; // 0 for none
    virtual int IdOf(WindowHandle control) const = 0;                          // 0 for none
    virtual bool MessageBoxOpen() const = 0;

    // --- acting ------------------------------------------------------------------------
    virtual void Type(std::string_view text) = 0; // into the focused edit, over its selection
    virtual void SelectText(WindowHandle edit, int first, int last) = 0;
    virtual void Pick(WindowHandle list, int index) = 0; // with the mouse
    virtual void Click(WindowHandle control) = 0;
    // A key on the keyboard, with the modifiers held: in an open message box, else in the
    // current dialog, where the dialog manager's keys act as they do on every window system.
    virtual void Press(const key_dispatch::KeyPress& key) = 0;
    virtual void ClickCloseBox() = 0;
    virtual void ClickMinimizeBox() = 0;
    virtual void ClickMinimized() = 0;                       // restores the window
    virtual void ChooseSystemMenuItem(unsigned command) = 0; // an item its system menu holds
    virtual void SendSysCommand(unsigned command) = 0;       // any, as the system sends it
    virtual void Repaint() = 0;                              // the system asks for painting
    virtual void HoldMouse(WindowHandle window) = 0;         // the mouse captured there
    // A notification that a window system raises on its own, not through a user action.
    virtual void Notify(WindowHandle control, int code) = 0;
    virtual void Answer(int buttonId) = 0; // the open message box's button

    // --- seeing ------------------------------------------------------------------------
    virtual std::vector<std::string> Items(WindowHandle list) const = 0;
    virtual std::pair<int, int> TextSelection(WindowHandle edit) const = 0; // [first, last)
};

} // namespace platform::headless
