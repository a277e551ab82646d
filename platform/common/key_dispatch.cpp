// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/key_dispatch.h"

namespace platform::key_dispatch {

namespace {

using Kind = KeyAction::Kind;

bool OnlyAlt(KeyModifiers held) { return held.alt && !held.shift && !held.control; }
bool OnlyShift(KeyModifiers held) { return held.shift && !held.alt && !held.control; }

bool IsArrow(Key key) { return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right; }

KeyAction MnemonicKey(std::span<const dialog_manager::ControlState> controls, int focus, char letter)
{
    const dialog_manager::MnemonicAction mnemonic = dialog_manager::Mnemonic(controls, focus, letter);
    switch (mnemonic.kind) {
    // Unclaimed gives the default action, PassOn, so the focused control still gets the key;
    // Nothing uses the key up without effect.
    case dialog_manager::MnemonicAction::Kind::Unclaimed:
        return {};
    case dialog_manager::MnemonicAction::Kind::Nothing:
        return {Kind::Nothing};
    case dialog_manager::MnemonicAction::Kind::Focus:
        return {Kind::Focus, mnemonic.index};
    case dialog_manager::MnemonicAction::Kind::Press:
        break;
    }
    // Only Press gets here. Its index is used unchecked, so it must name an entry of controls that
    // has a template.
    const ControlTemplate& button = *controls[static_cast<std::size_t>(mnemonic.index)].control;
    if (button.kind == ControlKind::AutoRadioButton)
        return {Kind::CheckRadio, mnemonic.index};
    // Carries both index and id, because the button takes the focus before its command is sent.
    return {Kind::Command, mnemonic.index, button.id};
}

KeyAction EnterKey(std::span<const dialog_manager::ControlState> controls, int focus)
{
    const dialog_manager::EnterAction enter = dialog_manager::Enter(controls, focus);
    switch (enter.kind) {
    case dialog_manager::EnterAction::Kind::ToControl:
        return {};
    case dialog_manager::EnterAction::Kind::Nothing:
        return {Kind::Nothing};
    case dialog_manager::EnterAction::Kind::Command:
        break;
    }
    // The index stays -1: unlike a button pressed by its letter, Enter sends the command without
    // moving the focus.
    return {Kind::Command, -1, enter.command};
}

// The focus is on a control of the dialog that leaves the arrows and plain characters to
// the dialog manager.
bool FocusLeavesKeys(std::span<const dialog_manager::ControlState> controls, int focus)
{
    // The negative test must come before the cast below, which would turn -1 into a huge index.
    if (focus < 0 || focus >= static_cast<int>(controls.size()))
        return false;
    // A removed control leaves a state without a template, so the pointer can be null; such a
    // focus leaves no keys to the dialog.
    const ControlTemplate* focused = controls[static_cast<std::size_t>(focus)].control;
    return focused && !dialog_manager::ReadsKeys(focused->kind);
}

KeyAction ArrowKey(std::span<const dialog_manager::ControlState> controls, int focus, bool backward)
{
    const int next = dialog_manager::NextInGroup(controls, focus, backward);
    // With nowhere else to go in the group, the arrow is still used up rather than passed to the
    // focused control.
    if (next < 0 || next == focus)
        return {Kind::Nothing};
    const ControlTemplate& target = *controls[static_cast<std::size_t>(next)].control;
    return {target.kind == ControlKind::AutoRadioButton ? Kind::MoveToRadio : Kind::Focus, next};
}

} // namespace

KeyAction Dispatch(const KeyPress& key, std::span<const dialog_manager::ControlState> controls, int focus)
{
    const KeyModifiers held = key.modifiers;
    // Tested before any look at the modifiers, so F1 asks for help even with Alt held.
    if (key.key == Key::F1)
        return {Kind::Help};
    // Past this test Shift is the only modifier that can be held, so held.shift alone gives the
    // direction. Ctrl+Tab fails it and is passed on further down.
    if (key.key == Key::Tab && (!held.Any() || OnlyShift(held))) {
        const int next = dialog_manager::NextTabStop(controls, focus, held.shift);
        return next >= 0 ? KeyAction{Kind::Focus, next} : KeyAction{Kind::Nothing};
    }
    if (key.key == Key::Escape && !held.Any())
        return {Kind::Command, -1, dialog_manager::kEscapeCommand};
    if (key.key == Key::Enter && !held.Any())
        return EnterKey(controls, focus);
    // Every case returns, so an Alt key never reaches the rules for plain keys, and Alt with a
    // letter works even when an edit has the focus.
    if (OnlyAlt(held)) {
        switch (key.key) {
        case Key::Space:
            return {Kind::SystemMenu};
        case Key::F4:
            return {Kind::Close};
        case Key::Character:
            return MnemonicKey(controls, focus, key.character);
        default:
            return {};
        }
    }
    // A plain letter typed in an edit stops here and stays with the edit; with a button focused it
    // goes on to the mnemonic rule. A focus of -1 stops here too.
    if (held.Any() || !FocusLeavesKeys(controls, focus))
        return {};
    if (IsArrow(key.key))
        return ArrowKey(controls, focus, key.key == Key::Up || key.key == Key::Left);
    if (key.key == Key::Character)
        return MnemonicKey(controls, focus, key.character);
    // Plain Space and F4 end here, for instance, so a focused button gets its own Space.
    return {};
}

} // namespace platform::key_dispatch
