// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/dialog_manager.h"
#include "seam/window_system.h"

#include <cstdint>
#include <span>

// Which key asks which of the dialog manager's rules, decided once for every window system
// that runs the rules itself. A window system translates its toolkit's key event into a
// KeyPress, asks Dispatch with its dialog's controls (the window table's ControlStates) and
// the focused control's index, and carries out the KeyAction it gets:
//
//   const KeyAction action = key_dispatch::Dispatch(press, states, focus);
//   if (action.kind == KeyAction::Kind::PassOn) ... the focused control has the key
//   else ... the key is the dialog manager's: act as the kind says, and give it to no control
//
// Plain C++ over plain values: no toolkit, no window, no state between calls.
namespace platform::key_dispatch {

enum class Key : std::uint8_t {
    Tab, // with shift held, Shift+Tab
    Enter,
    Escape,
    Up,
    Down,
    Left,
    Right,
    Space,
    F1,
    F4,
    Character, // a letter or a digit: KeyPress::character
    Other,     // any other key: always the control's
};

struct KeyPress {
    Key key = Key::Other;
    char character = 0; // Key::Character: the letter or digit, in either case
    KeyModifiers modifiers;
};

struct KeyAction {
    enum class Kind : std::uint8_t {
        PassOn,      // not the dialog manager's: the focused control has the key
        Nothing,     // the dialog manager's, and nothing comes of it
        Focus,       // focus control index; an edit moved into has all its text selected
        Command,     // send command with kNotifyClicked: a push button's id, IDOK or IDCANCEL;
                     // a button pressed by its letter (index) takes the focus first
        CheckRadio,  // focus radio button index, check it within its group, then its BN_CLICKED
        MoveToRadio, // focus radio button index; when it is not checked, as CheckRadio
        Help,        // OnHelpKey with the modifiers, for the focused control (else the dialog)
        SystemMenu,  // open the dialog's system menu from the keyboard, on its first item
        Close,       // the system command SC_CLOSE
    } kind = Kind::PassOn;
    int index = -1;  // Focus and CheckRadio: the control's template index
    int command = 0; // Command
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// The action for key in a dialog whose controls are controls, with the focus on the control
// at index focus (-1 for none of them):
// - F1, with any modifiers: Help.
// - Tab and Shift+Tab: the next or previous tab stop (Nothing when there is none).
// - Enter: the dialog manager's Enter rule; a multi-line edit that wants Enter has it.
// - Escape: IDCANCEL.
// - Alt+Space: SystemMenu. Alt+F4: Close.
// - Alt+letter or digit: the mnemonic rule; a radio button's letter checks it, another
//   button's takes the focus and sends its command; a letter no control has is passed on.
// - A plain letter or digit with the focus on a control that reads no characters (a button):
//   the same mnemonic rule. An edit or a list has it.
// - An arrow with the focus on a control that reads no arrows (a button): the next (Down,
//   Right) or previous (Up, Left) control of its group that can take the focus, wrapping; a
//   radio button moved to is checked and clicked unless it was checked (MoveToRadio). An
//   edit or a list has the arrows.
// Any other key, or one of these with other modifiers held, is passed on.
KeyAction Dispatch(const KeyPress& key, std::span<const dialog_manager::ControlState> controls, int focus);

} // namespace platform::key_dispatch
