// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/dialog_template.h"
#include "seam/window_system.h"

#include <span>
#include <string_view>
#include <vector>

// The dialog manager's rules, written once: pure functions over a dialog's controls in
// template order and each one's state as the window system holds it now. A window system
// translates its toolkit's keys and clicks into these questions and carries out the
// answers; the framework's data exchange asks for radio groups. Indexes are template
// indexes; -1 is none.
namespace platform::dialog_manager {

struct ControlState {
    const ControlTemplate* control = nullptr; // null for a control that is gone
    std::string_view text;                    // the caption as it stands now
    bool visible = true;
    bool enabled = true;
};

// Of a kind that takes the focus: no label, icon or group box.
bool TakesFocus(ControlKind kind);
// Visible, enabled, and of a kind that takes the focus.
bool CanTakeFocus(const ControlState& control);

// The tab stop that Tab (or Shift+Tab when backward) moves to from the control at from
// (-1 when the focus is on none of the dialog's controls), wrapping; -1 when there is none.
int NextTabStop(std::span<const ControlState> controls, int from, bool backward);

// The letter a single "&" marks in a caption, lower-cased ("&&" is a literal "&"); 0 when
// the caption marks none or the control shows "&" as it stands.
char MnemonicOf(const ControlTemplate& control, std::string_view text);

struct MnemonicAction {
    enum class Kind {
        Unclaimed, // no control has the letter: the key is an ordinary key
        Nothing,   // the letter's caption names a control that cannot take the focus
        Focus,     // a caption's letter: focus the control after it
        Press,     // a button's letter: a push button sends its command; a radio button is
        // focused, checked within its group, then sends BN_CLICKED
    } kind = Kind::Unclaimed;
    int index = -1;
};

// Alt+letter. The search starts after the focused control and wraps, so repeated presses
// of a letter two controls share go from one to the other; hidden and disabled controls
// are passed over.
MnemonicAction Mnemonic(std::span<const ControlState> controls, int focus, char letter);

// The automatic radio buttons of the group that holds the control at index: from the last
// control at or before it that starts a group up to the next one.
std::vector<int> RadioGroup(std::span<const ControlTemplate> controls, int index);
std::vector<int> RadioGroup(std::span<const ControlState> controls, int index);

// The control an arrow key moves to from the one at index: the next (or previous) control
// of its group, from the last control at or before it that starts a group up to the next
// one, that is visible and enabled (a frame too), wrapping; index itself when no other is;
// -1 for no control.
int NextInGroup(std::span<const ControlState> controls, int index, bool backward);

// Whether the control reads the arrow keys and the plain characters itself (edits and
// lists); the dialog manager has them on every other control.
bool ReadsKeys(ControlKind kind);

struct EnterAction {
    enum class Kind {
        Command,   // send command (kNotifyClicked)
        ToControl, // the focused multi-line edit wants Enter for itself
        Nothing,   // the default push button is disabled
    } kind = Kind::Command;
    int command = kIdOk;
};

// Enter: the focused push button's command, else the default push button's, else IDOK.
EnterAction Enter(std::span<const ControlState> controls, int focus);

// The push button Enter presses now, or -1 for IDOK with no button: a window system draws
// that one as the default.
int ButtonEnterPresses(std::span<const ControlState> controls, int focus);

// Escape in a dialog.
inline constexpr int kEscapeCommand = kIdCancel;

// --- message boxes ---------------------------------------------------------------------------
bool BoxHasButton(MessageBoxButtons buttons, int id);
int BoxEnterAnswer(MessageBoxButtons buttons);  // the box's first button
int BoxEscapeAnswer(MessageBoxButtons buttons); // 0: a Yes/No box has no button Escape presses
// A box closed without a button, as its cancelling button would have answered: Cancel
// where it has one, else No, else OK.
int BoxCloseAnswer(MessageBoxButtons buttons);

} // namespace platform::dialog_manager
