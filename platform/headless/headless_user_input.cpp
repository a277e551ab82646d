// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "headless/headless_window_system.h"

#include <algorithm>

// The in-memory window system's side of a person's actions: the script that modal loops
// pull, and the keys, clicks and picks, answered by the dialog manager's rules.
namespace platform::headless {

namespace {

bool IsEdit(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit; }

std::string Named(int id) { return "control " + std::to_string(id); }

} // namespace

// --- the script ------------------------------------------------------------------------------

void HeadlessWindowSystem::QueueStep(std::function<void()> step) { m_steps.push_back(std::move(step)); }

std::size_t HeadlessWindowSystem::PendingSteps() const { return m_steps.size(); }

bool HeadlessWindowSystem::RunStepsUntil(const std::function<bool()>& done)
{
    while (!done()) {
        if (m_steps.empty())
            return false;
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    return true;
}

// --- where the person is -----------------------------------------------------------------------

WindowHandle HeadlessWindowSystem::CurrentDialog() const
{
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
        if ((*it)->dialog != 0 && Find((*it)->dialog))
            return (*it)->dialog;
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (it->second.isDialog)
            return it->first;
    return 0;
}

WindowHandle HeadlessWindowSystem::ControlWithId(WindowHandle dialog, int id) const
{
    const Window* d = Find(dialog);
    if (!d || !d->isDialog)
        return 0;
    for (WindowHandle child : d->children)
        if (Find(child)->control->id == id)
            return child;
    return 0;
}

int HeadlessWindowSystem::IdOf(WindowHandle control) const
{
    const Window* w = Find(control);
    return w && w->control ? w->control->id : 0;
}

MessageBoxRecord* HeadlessWindowSystem::OpenBox()
{
    if (m_frames.empty() || m_frames.back()->dialog != 0)
        return nullptr;
    return &m_boxes[m_frames.back()->box];
}

const MessageBoxRecord* HeadlessWindowSystem::OpenBox() const
{
    return const_cast<HeadlessWindowSystem*>(this)->OpenBox();
}

bool HeadlessWindowSystem::MessageBoxOpen() const { return OpenBox() != nullptr; }

std::string HeadlessWindowSystem::Blocked() const
{
    if (MessageBoxOpen())
        return "a message box is open";
    if (CurrentDialog() == 0)
        return "no dialog exists";
    return {};
}

std::vector<dialog_manager::ControlState> HeadlessWindowSystem::ControlStates(WindowHandle dialog) const
{
    std::vector<dialog_manager::ControlState> states;
    if (const Window* d = Find(dialog)) {
        for (WindowHandle child : d->children) {
            const Window& c = *Find(child);
            states.push_back({c.control, c.text, c.visible, c.enabled});
        }
    }
    return states;
}

int HeadlessWindowSystem::FocusIndex(WindowHandle dialog) const
{
    const Window* d = Find(dialog);
    if (!d)
        return -1;
    const auto at = std::find(d->children.begin(), d->children.end(), m_focus);
    return at == d->children.end() ? -1 : static_cast<int>(at - d->children.begin());
}

bool HeadlessWindowSystem::CanTakeFocus(WindowHandle control) const
{
    const Window* w = Find(control);
    return w && w->control && dialog_manager::CanTakeFocus({w->control, w->text, w->visible, w->enabled});
}

void HeadlessWindowSystem::FocusControl(WindowHandle control, bool selectAll)
{
    TakeFocus(control);
    const Window* w = Find(control);
    if (selectAll && w && IsEdit(w->control->kind))
        SelectAllText(control);
}

void HeadlessWindowSystem::Command(WindowHandle dialog, int id, int code)
{
    if (m_events)
        m_events->OnCommand(dialog, id, code);
}

void HeadlessWindowSystem::PressControl(WindowHandle control)
{
    Window* w = Find(control);
    const WindowHandle dialog = w->parentOrOwner;
    const int id = w->control->id;
    switch (w->control->kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        TakeFocus(control);
        Command(dialog, id, kNotifyClicked);
        break;
    case ControlKind::AutoRadioButton: {
        TakeFocus(control);
        const std::vector<WindowHandle>& children = Find(dialog)->children;
        const auto index = static_cast<int>(std::find(children.begin(), children.end(), control) - children.begin());
        for (const int member : dialog_manager::RadioGroup(ControlStates(dialog), index))
            Find(children[static_cast<std::size_t>(member)])->checked = member == index;
        Command(dialog, id, kNotifyClicked);
        break;
    }
    case ControlKind::Edit:
    case ControlKind::MultiLineEdit:
        TakeFocus(control);
        w->selFirst = w->selLast = static_cast<int>(w->text.size());
        break;
    case ControlKind::DropDownList:
        TakeFocus(control);
        break;
    default:
        break; // a plain static sends nothing
    }
}

// --- acting ----------------------------------------------------------------------------------

void HeadlessWindowSystem::Type(std::string_view text)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Type: " + why);
    Window* w = Find(m_focus);
    if (!w || !w->control || !IsEdit(w->control->kind))
        return Fail("Type: the focus is not on an edit box");
    if (w->control->readOnly)
        return; // a read-only box takes no typing
    const auto first = static_cast<std::size_t>(std::min(w->selFirst, w->selLast));
    const auto last = static_cast<std::size_t>(std::max(w->selFirst, w->selLast));
    if (w->control->kind == ControlKind::Edit) {
        // A single-line edit holds the system's default most; what goes beyond it is cut.
        const auto limit = static_cast<std::size_t>(kEditTextLimit);
        const std::size_t kept = w->text.size() - (last - first);
        text = text.substr(0, limit - std::min(kept, limit));
        if (text.empty() && first == last)
            return; // a full box takes nothing, and nothing changed
    }
    w->text.replace(first, last - first, text);
    w->selFirst = w->selLast = static_cast<int>(first + text.size());
    Command(w->parentOrOwner, w->control->id, kNotifyEditChange);
}

void HeadlessWindowSystem::SelectText(WindowHandle edit, int first, int last)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("SelectText: " + why);
    Window* w = Find(edit);
    if (!w || !w->control || !IsEdit(w->control->kind) || !CanTakeFocus(edit))
        return Fail("SelectText: " + Named(IdOf(edit)) + " is not an edit box the user can reach");
    const int size = static_cast<int>(w->text.size());
    TakeFocus(edit);
    w->selFirst = std::clamp(first, 0, size);
    w->selLast = std::clamp(last, 0, size);
}

void HeadlessWindowSystem::Pick(WindowHandle list, int index)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Pick: " + why);
    Window* w = Find(list);
    if (!w || !w->control || w->control->kind != ControlKind::DropDownList || !CanTakeFocus(list))
        return Fail("Pick: " + Named(IdOf(list)) + " is not a list the user can reach");
    if (index < 0 || index >= static_cast<int>(w->items.size()))
        return Fail("Pick: list " + std::to_string(w->control->id) + " has no item " + std::to_string(index));
    TakeFocus(list);
    // Only a change of selection is one: choosing the item already selected sends nothing.
    const bool changed = w->listSelection != index;
    w->listSelection = index;
    if (changed)
        Command(w->parentOrOwner, w->control->id, kNotifySelChange);
}

void HeadlessWindowSystem::Click(WindowHandle control)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Click: " + why);
    const Window* w = Find(control);
    if (!w || !w->control || !w->visible || !w->enabled)
        return Fail("Click: " + Named(IdOf(control)) + " is missing, hidden or disabled");
    PressControl(control);
}

void HeadlessWindowSystem::Press(Key key)
{
    if (MessageBoxRecord* box = OpenBox()) {
        if (key == Key::Enter)
            return Answer(dialog_manager::BoxEnterAnswer(box->buttons));
        if (key == Key::Escape) {
            if (const int answer = dialog_manager::BoxEscapeAnswer(box->buttons))
                Answer(answer);
            return;
        }
    }
    static constexpr const char* kNames[] = {"Tab", "Shift+Tab", "Enter", "Escape"};
    if (const std::string why = Blocked(); !why.empty())
        return Fail(std::string(kNames[static_cast<int>(key)]) + ": " + why);
    const WindowHandle dialog = CurrentDialog();
    const std::vector<dialog_manager::ControlState> controls = ControlStates(dialog);
    const int focus = FocusIndex(dialog);
    const auto control = [&](int index) { return Find(dialog)->children[static_cast<std::size_t>(index)]; };
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
        if (const int next = dialog_manager::NextTabStop(controls, focus, key == Key::ShiftTab); next >= 0)
            FocusControl(control(next), true);
        return;
    case Key::Enter: {
        const dialog_manager::EnterAction enter = dialog_manager::Enter(controls, focus);
        if (enter.kind == dialog_manager::EnterAction::Kind::ToControl)
            return Type("\r\n"); // the edit keeps Enter; a read-only one ignores it
        if (enter.kind == dialog_manager::EnterAction::Kind::Command)
            Command(dialog, enter.command, kNotifyClicked);
        return;
    }
    case Key::Escape:
        return Command(dialog, dialog_manager::kEscapeCommand, kNotifyClicked);
    }
}

void HeadlessWindowSystem::PressAlt(char letter)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("Alt+letter: " + why);
    const WindowHandle dialog = CurrentDialog();
    const dialog_manager::MnemonicAction action =
        dialog_manager::Mnemonic(ControlStates(dialog), FocusIndex(dialog), letter);
    if (action.index < 0)
        return;
    const WindowHandle control = Find(dialog)->children[static_cast<std::size_t>(action.index)];
    if (action.kind == dialog_manager::MnemonicAction::Kind::Focus)
        FocusControl(control, true);
    else if (Find(control)->control->kind == ControlKind::AutoRadioButton)
        PressControl(control); // checked, then clicked
    else
        Command(dialog, IdOf(control), kNotifyClicked);
}

void HeadlessWindowSystem::PressF1(KeyModifiers modifiers)
{
    if (!m_events)
        return;
    if (const MessageBoxRecord* box = OpenBox())
        return m_events->OnHelpKey(box->owner, modifiers);
    const WindowHandle dialog = CurrentDialog();
    if (dialog == 0)
        return Fail("F1: no window is open");
    m_events->OnHelpKey(m_focus != 0 ? m_focus : dialog, modifiers);
}

void HeadlessWindowSystem::SendSysCommand(unsigned command)
{
    if (const std::string why = Blocked(); !why.empty())
        return Fail("system command: " + why);
    if (m_events)
        m_events->OnSysCommand(CurrentDialog(), command);
}

void HeadlessWindowSystem::ChooseSystemMenuItem(unsigned command)
{
    const auto menu = SystemMenu(CurrentDialog());
    const bool held = std::any_of(menu.begin(), menu.end(), [&](const SystemMenuItem& item) {
        return !item.separator && item.command == command;
    });
    if (!held)
        return Fail("ChooseSystemMenuItem: the system menu holds no command " + std::to_string(command));
    SendSysCommand(command);
}

void HeadlessWindowSystem::ClickCloseBox()
{
    const Window* d = Find(CurrentDialog());
    if (!d || !d->dialog->sysMenu)
        return Fail("CloseBox: the dialog has no close box");
    SendSysCommand(kSysCommandClose);
}

void HeadlessWindowSystem::ClickMinimizeBox()
{
    const Window* d = Find(CurrentDialog());
    if (!d || !d->dialog->minimizeBox)
        return Fail("Minimize: the dialog has no minimise box");
    SendSysCommand(kSysCommandMinimize);
}

void HeadlessWindowSystem::ClickMinimized()
{
    const Window* d = Find(CurrentDialog());
    if (!d || !d->minimized)
        return Fail("Restore: the dialog is not minimised");
    SendSysCommand(kSysCommandRestore);
}

void HeadlessWindowSystem::Repaint()
{
    const WindowHandle dialog = CurrentDialog();
    if (dialog == 0)
        return Fail("Repaint: no dialog exists");
    if (!m_events || !m_events->OnPaint(dialog))
        m_paints.push_back({PaintRecord::Kind::DefaultPaint, 0, 0, nullptr});
}

void HeadlessWindowSystem::HoldMouse(WindowHandle window)
{
    if (!Find(window))
        return Fail("Capture: no such window");
    m_capture = window;
}

void HeadlessWindowSystem::Notify(WindowHandle control, int code)
{
    const Window* w = Find(control);
    if (!w || !w->control)
        return Fail("Notify: no such control");
    Command(w->parentOrOwner, w->control->id, code);
}

void HeadlessWindowSystem::Answer(int buttonId)
{
    MessageBoxRecord* box = OpenBox();
    if (!box)
        return Fail("Answer: no message box is open");
    if (!dialog_manager::BoxHasButton(box->buttons, buttonId))
        return Fail("Answer: the box \"" + box->text + "\" has no button " + std::to_string(buttonId));
    box->answer = buttonId;
}

// --- seeing ----------------------------------------------------------------------------------

std::vector<std::string> HeadlessWindowSystem::Items(WindowHandle list) const
{
    const Window* w = Find(list);
    return w ? w->items : std::vector<std::string>{};
}

std::pair<int, int> HeadlessWindowSystem::TextSelection(WindowHandle edit) const
{
    const Window* w = Find(edit);
    if (!w)
        return {0, 0};
    return {std::min(w->selFirst, w->selLast), std::max(w->selFirst, w->selLast)};
}

} // namespace platform::headless
