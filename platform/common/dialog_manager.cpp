// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/dialog_manager.h"

#include <cctype>

namespace platform::dialog_manager {

namespace {

// Works out where a key press leads in a dialog, and which id a message box answers with, from the
// list of control states passed in. Nothing is kept between calls, so each answer depends on its
// arguments alone. Tab, arrow and mnemonic searches walk the list with a wrapping index, while
// Enter first looks at the focused control and then scans from the start. The state lookup does no
// bounds check, so callers test an index before using it.
bool IsPushButton(ControlKind kind) { return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton; }

bool IsCaption(ControlKind kind) { return kind == ControlKind::StaticText || kind == ControlKind::GroupBox; }

// The cast to unsigned char comes first because std::tolower is undefined for negative values
// other than EOF, which a plain char above 0x7F can give.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

int Count(std::span<const ControlState> controls) { return static_cast<int>(controls.size()); }

const ControlState& At(std::span<const ControlState> controls, int index)
{
    return controls[static_cast<std::size_t>(index)];
}

} // namespace

bool TakesFocus(ControlKind kind) { return !IsCaption(kind) && kind != ControlKind::StaticIcon; }

bool CanTakeFocus(const ControlState& control)
{
    return control.control && control.visible && control.enabled && TakesFocus(control.control->kind);
}

int NextTabStop(std::span<const ControlState> controls, int from, bool backward)
{
    const int count = Count(controls);
    if (from < 0 || from >= count)
        from = backward ? 0 : count - 1; // the first step lands on the last or the first
    // Counting up to and including count brings the walk back to the starting control last, so a
    // lone tab stop is its own successor.
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second addition. With 5
        // controls, going back from 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4.
        const int i = ((from + (backward ? -step : step)) % count + count) % count;
        const ControlState& candidate = At(controls, i);
        if (candidate.control && candidate.control->tabStop && CanTakeFocus(candidate))
            return i;
    }
    return -1;
}

char MnemonicOf(const ControlTemplate& control, std::string_view text)
{
    if (control.noPrefix ||
        !(IsCaption(control.kind) || IsPushButton(control.kind) || control.kind == ControlKind::AutoRadioButton))
        return 0;
    // Stopping one short of the end keeps text[i + 1] in range, and a trailing "&" marks nothing.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return Lower(text[i + 1]);
        // Skips the second half of a "&&" pair so it cannot start a mark. In "&&&File" the first
        // two are passed over and the third marks 'f'.
        ++i;
    }
    return 0;
}

MnemonicAction Mnemonic(std::span<const ControlState> controls, int focus, char letter)
{
    const int count = Count(controls);
    // With no valid focus the search starts at 0. Otherwise the focused control is examined last.
    const int start = focus >= 0 && focus < count ? focus + 1 : 0;
    const char wanted = Lower(letter);
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        const ControlState& candidate = At(controls, i);
        // MnemonicOf gives 0 for a control without a mark, so without the test on wanted a zero
        // letter would match those controls.
        if (!candidate.control || !candidate.visible || !candidate.enabled ||
            MnemonicOf(*candidate.control, candidate.text) != wanted || wanted == 0)
            continue;
        if (!IsCaption(candidate.control->kind))
            return {MnemonicAction::Kind::Press, i};
        // A caption names the control right after it and no other: when that one cannot
        // take the focus, the key does nothing rather than land on another caption's.
        if (i + 1 < count && CanTakeFocus(At(controls, i + 1)))
            return {MnemonicAction::Kind::Focus, i + 1};
        return {MnemonicAction::Kind::Nothing, -1};
    }
    return {};
}

namespace {

// The group walk over any list of controls; entry(i) is the template of control i, or null.
template <class Entry>
std::vector<int> GroupOf(int count, int index, Entry entry)
{
    if (index < 0 || index >= count)
        return {};
    // A null entry starts no group, so the walks go past a control that is gone.
    const auto startsGroup = [&](int i) { return entry(i) && entry(i)->group; };
    // The walk back stops at index 0 even when that control has no group flag, so leading controls
    // form a group of their own.
    int first = index;
    while (first > 0 && !startsGroup(first))
        --first;
    std::vector<int> group;
    for (int i = first; i < count; ++i) {
        // The first control is exempt, since its own group flag would otherwise end the group
        // before it began.
        if (i > first && startsGroup(i))
            break;
        if (entry(i) && entry(i)->kind == ControlKind::AutoRadioButton)
            group.push_back(i);
    }
    return group;
}

} // namespace

std::vector<int> RadioGroup(std::span<const ControlTemplate> controls, int index)
{
    return GroupOf(static_cast<int>(controls.size()), index,
                   [&](int i) { return &controls[static_cast<std::size_t>(i)]; });
}

std::vector<int> RadioGroup(std::span<const ControlState> controls, int index)
{
    return GroupOf(Count(controls), index, [&](int i) { return At(controls, i).control; });
}

int NextInGroup(std::span<const ControlState> controls, int index, bool backward)
{
    const int count = Count(controls);
    if (index < 0 || index >= count)
        return -1;
    const auto startsGroup = [&](int i) { return At(controls, i).control && At(controls, i).control->group; };
    int first = index;
    while (first > 0 && !startsGroup(first))
        --first;
    int end = index + 1;
    while (end < count && !startsGroup(end))
        ++end;
    const int size = end - first;
    // The control at index is left out, so it is returned only by the fallback below, whatever its
    // own state.
    for (int step = 1; step < size; ++step) {
        const int offset = index - first + (backward ? -step : step);
        // Wraps within the group instead of the whole list. For a group at 2 to 4, going back from
        // 2 gives offset -1, then (-1 + 3) % 3 = 2, so index 4.
        const int i = first + (offset % size + size) % size;
        // As the system's dialog manager walks a group: a frame or a label is passed over
        // only when hidden or disabled, like any other control.
        const ControlState& candidate = At(controls, i);
        if (candidate.control && candidate.visible && candidate.enabled)
            return i;
    }
    return index;
}

bool ReadsKeys(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit || kind == ControlKind::DropDownList;
}

int ButtonEnterPresses(std::span<const ControlState> controls, int focus)
{
    if (focus >= 0 && focus < Count(controls)) {
        const ControlState& focused = At(controls, focus);
        if (focused.control && IsPushButton(focused.control->kind))
            return focus;
    }
    // The first default push button is taken whether or not it is enabled. Enter tests that
    // afterwards and does not look for another.
    for (int i = 0; i < Count(controls); ++i) {
        const ControlState& candidate = At(controls, i);
        if (candidate.control && candidate.control->kind == ControlKind::DefPushButton)
            return i;
    }
    return -1;
}

EnterAction Enter(std::span<const ControlState> controls, int focus)
{
    if (focus >= 0 && focus < Count(controls)) {
        // This must precede the button lookup, or a default button would take the key from the
        // edit.
        const ControlTemplate* focused = At(controls, focus).control;
        if (focused && focused->kind == ControlKind::MultiLineEdit && focused->wantReturn)
            return {EnterAction::Kind::ToControl, 0};
    }
    const int button = ButtonEnterPresses(controls, focus);
    if (button < 0)
        return {EnterAction::Kind::Command, kIdOk};
    const ControlState& pressed = At(controls, button);
    if (!pressed.enabled)
        return {EnterAction::Kind::Nothing, 0}; // a disabled default button cannot be pressed
    // The control pointer is not null here, as ButtonEnterPresses returns only indexes whose
    // control it has checked.
    return {EnterAction::Kind::Command, pressed.control->id};
}

bool BoxHasButton(MessageBoxButtons buttons, int id)
{
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return id == kIdOk;
    case MessageBoxButtons::OkCancel:
        return id == kIdOk || id == kIdCancel;
    case MessageBoxButtons::YesNo:
        return id == kIdYes || id == kIdNo;
    case MessageBoxButtons::YesNoCancel:
        return id == kIdYes || id == kIdNo || id == kIdCancel;
    }
    return false;
}

int BoxEnterAnswer(MessageBoxButtons buttons)
{
    return buttons == MessageBoxButtons::YesNo || buttons == MessageBoxButtons::YesNoCancel ? kIdYes : kIdOk;
}

int BoxEscapeAnswer(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return kIdOk;
    case MessageBoxButtons::YesNo:
        return 0;
    case MessageBoxButtons::OkCancel:
    case MessageBoxButtons::YesNoCancel:
        break;
    }
    return kIdCancel;
}

int BoxCloseAnswer(MessageBoxButtons buttons)
{
    const int escape = BoxEscapeAnswer(buttons);
    // Turns the 0 of a Yes/No box into No, so closing a box gives a button's id.
    return escape != 0 ? escape : kIdNo;
}

} // namespace platform::dialog_manager
