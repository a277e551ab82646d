// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "web/web_window_system.h"

#include "common/edge_text.h"
#include "common/key_dispatch.h"
#include "web/web_dom.h"

#include <utility>

namespace platform::web {

namespace {

// Unpacks the page's number fields into the key press the shared dispatcher reads. The modifiers
// come as bits, 1 for Shift, 2 for Control and 4 for Alt, so c = 5 is Shift and Alt held together.
key_dispatch::KeyPress KeyPressOf(const DomEvent& event)
{
    key_dispatch::KeyPress press;
    press.key = static_cast<key_dispatch::Key>(event.a);
    press.character = static_cast<char>(event.b);
    press.modifiers = {(event.c & 1) != 0, (event.c & 2) != 0, (event.c & 4) != 0};
    return press;
}

} // namespace

// Visibility and enabling come from the table's own record, not from the page, so the states agree
// with what the program last set.
std::vector<dialog_manager::ControlState> WebWindowSystem::ControlStates(WindowHandle dialog) const
{
    return m_table.ControlStates(dialog, [](WindowHandle, const Window& control) {
        return Presence{control.native.visible, control.native.enabled};
    });
}

bool WebWindowSystem::CanTakeFocus(WindowHandle control) const
{
    const Window* w = m_table.FindControl(control);
    return w && w->native.visible && w->native.enabled && dialog_manager::TakesFocus(w->control->kind);
}

// Carries out what is already queued and returns without waiting, unlike HandleNext, which waits
// for an action.
void WebWindowSystem::HandlePendingActions()
{
    DomEvent event{};
    while (reefwise_dom_take_event(&event))
        Carry(event);
}

void WebWindowSystem::OnNextModalRun(std::function<void()> step) { m_onModalRun = std::move(step); }

void WebWindowSystem::StartModalRun()
{
    // The step is taken out of m_onModalRun before it is called, so it runs for one modal run only
    // and may itself set the step for a later one.
    if (m_onModalRun)
        std::exchange(m_onModalRun, nullptr)();
}

// Runs nest: a handler called from this loop may open another dialog, whose own RunModal then
// loops inside this one. The result is -1 when the dialog does not exist or is destroyed during
// the run.
int WebWindowSystem::RunModal(WindowHandle dialog)
{
    if (!m_table.FindDialog(dialog))
        return -1;
    // Pushed before the step runs, since Handle drops the actions of every dialog but the last in
    // m_runs.
    m_runs.push_back(dialog);
    StartModalRun();
    // An EndModal before the run, or during an action, ends it as soon as that is done.
    for (Window* w = m_table.Find(dialog); w && !w->pendingResult; w = m_table.Find(dialog))
        HandleNext();
    m_runs.pop_back();
    Window* w = m_table.Find(dialog);
    // Taking the result out leaves none pending, so a later run of the same dialog does not end at
    // once.
    return w ? *std::exchange(w->pendingResult, std::nullopt) : -1;
}

// Only records the result. RunModal's loop sees it after the current action, and an outer dialog's
// loop only after the inner runs have returned.
void WebWindowSystem::EndModal(WindowHandle dialog, int result)
{
    if (Window* w = m_table.FindDialog(dialog))
        w->pendingResult = result;
}

void WebWindowSystem::HandleNext()
{
    DomEvent event{};
    reefwise_dom_next_event(&event);
    Carry(event);
}

// While a message box is open it gets every action, so no dialog reacts beneath it.
void WebWindowSystem::Carry(const DomEvent& event)
{
    if (m_box)
        HandleBoxAction(event);
    else
        Handle(event);
}

void WebWindowSystem::Handle(const DomEvent& event)
{
    const WindowHandle handle = static_cast<WindowHandle>(event.handle);
    const WindowHandle dialog = m_table.DialogOf(handle);
    // Only the innermost run's dialog takes input; the page keeps the others inert, and an
    // action queued before one opened is dropped.
    if (dialog == 0 || (!m_runs.empty() && dialog != m_runs.back()) || !m_events)
        return;
    switch (event.type) {
    case DomEvent::Click:
        // Checked again here because the control may have been hidden or disabled after the click
        // was queued.
        if (CanTakeFocus(handle))
            Click(handle);
        break;
    case DomEvent::EditChange:
        if (const Window* w = m_table.FindControl(handle))
            m_events->OnCommand(dialog, w->control->id, kNotifyEditChange);
        break;
    case DomEvent::ListPick:
        // Only a change of selection is one.
        if (Window* w = m_table.FindControl(handle);
            w && w->control->kind == ControlKind::DropDownList && w->native.listSelection != event.a) {
            // Stored before the notification, so that a handler asking for the selection gets the
            // new one. Picking item 2 when 2 is selected already never gets this far.
            w->native.listSelection = event.a;
            m_table.NoteFocus(handle);
            m_events->OnCommand(dialog, w->control->id, kNotifySelChange);
        }
        break;
    case DomEvent::Key:
        HandleKey(dialog, event);
        break;
    case DomEvent::SysCommand:
        m_events->OnSysCommand(dialog, static_cast<unsigned>(event.a));
        break;
    default:
        break;
    }
}

void WebWindowSystem::HandleKey(WindowHandle dialog, const DomEvent& event)
{
    using Kind = key_dispatch::KeyAction::Kind;
    const key_dispatch::KeyPress press = KeyPressOf(event);
    const std::vector<dialog_manager::ControlState> states = ControlStates(dialog);
    const WindowHandle focus = GetFocus();
    // Dispatch only decides, from the states and the focused control's index; the switch below
    // carries the decision out.
    const key_dispatch::KeyAction action = key_dispatch::Dispatch(press, states, m_table.IndexIn(dialog, focus));
    switch (action.kind) {
    case Kind::PassOn:
    case Kind::Nothing:
        break;
    case Kind::Focus: {
        const WindowHandle target = m_table.ControlAt(dialog, action.index);
        const Window* w = m_table.FindControl(target);
        // A single-line edit reached by key gets its text selected, so typing replaces it; a
        // multi-line edit does not.
        FocusControl(target, w && w->control->kind == ControlKind::Edit);
        break;
    }
    case Kind::Command:
        // A negative index is a command with no button to focus, and the focus stays where it is.
        if (action.index >= 0)
            FocusControl(m_table.ControlAt(dialog, action.index), false); // a button pressed by its letter
        m_events->OnCommand(dialog, action.command, kNotifyClicked);
        break;
    case Kind::CheckRadio:
        Click(m_table.ControlAt(dialog, action.index));
        break;
    case Kind::MoveToRadio: {
        const WindowHandle radio = m_table.ControlAt(dialog, action.index);
        const Window* w = m_table.FindControl(radio);
        // A radio button that is checked already only takes the focus; a click would send a second
        // BN_CLICKED.
        if (w && w->native.checked)
            FocusControl(radio, false);
        else
            Click(radio);
        break;
    }
    case Kind::Help:
        m_events->OnHelpKey(focus != 0 ? focus : dialog, press.modifiers);
        break;
    case Kind::SystemMenu:
        reefwise_dom_open_menu(dialog);
        break;
    case Kind::Close:
        m_events->OnSysCommand(dialog, kSysCommandClose);
        break;
    }
}

void WebWindowSystem::FocusControl(WindowHandle control, bool selectAll)
{
    m_table.NoteFocus(control);
    reefwise_dom_focus(control, selectAll);
}

// Focus first, then the check mark, then the command, so the handler finds both up to date. The
// handler may destroy the dialog, so w is not used after it.
void WebWindowSystem::Click(WindowHandle control)
{
    const Window* w = m_table.FindControl(control);
    if (!w)
        return;
    FocusControl(control, false);
    if (w->control->kind == ControlKind::AutoRadioButton)
        CheckRadio(control);
    if (m_table.FindControl(control))
        m_events->OnCommand(w->parentOrOwner, w->control->id, kNotifyClicked);
}

// Updates the record and the page together. In a group of radio buttons 5, 6 and 7, checking 6
// clears 5 and 7; members of other kinds are passed over.
void WebWindowSystem::CheckRadio(WindowHandle radio)
{
    for (const WindowHandle member : m_table.RadioGroupOf(radio)) {
        if (Window* w = m_table.Find(member); w && w->control->kind == ControlKind::AutoRadioButton) {
            w->native.checked = member == radio;
            reefwise_dom_set_checked(member, member == radio);
        }
    }
}

int WebWindowSystem::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                                MessageBoxIcon icon, MessageBoxButtons buttons)
{
    // The page shows one box at a time: a box opened while another waits (from help asked
    // for in it) stands in its place until answered, then the first shows again.
    OpenBox box{owner, buttons, 0, DecodeSingleByte(text), DecodeSingleByte(caption), static_cast<int>(icon)};
    // m_box points into this call's stack frame, and outer into that of the call that is waiting,
    // so m_box must be set back before returning.
    OpenBox* const outer = std::exchange(m_box, &box);
    // Read before the page shows the box, to give the focus back afterwards.
    const WindowHandle focus = GetFocus();
    if (outer)
        reefwise_dom_close_message_box();
    reefwise_dom_message_box(box.text.c_str(), box.caption.c_str(), box.icon, static_cast<int>(buttons));
    StartModalRun();
    // 0 stands for no answer yet, as every button's command id is above 0.
    while (box.answer == 0)
        HandleNext();
    reefwise_dom_close_message_box();
    m_box = outer;
    if (outer)
        reefwise_dom_message_box(outer->text.c_str(), outer->caption.c_str(), outer->icon,
                                 static_cast<int>(outer->buttons));
    else if (m_table.Find(focus))
        reefwise_dom_focus(focus, 0);
    return box.answer;
}

void WebWindowSystem::HandleBoxAction(const DomEvent& event)
{
    if (event.type == DomEvent::BoxAnswer) {
        // An id the box has no button for is ignored, such as IDYES (6) for a box with only OK,
        // and the box goes on waiting.
        if (dialog_manager::BoxHasButton(m_box->buttons, event.a))
            m_box->answer = event.a;
        return;
    }
    if (event.type != DomEvent::Key)
        return;
    const key_dispatch::KeyPress press = KeyPressOf(event);
    // The help handler may open a box of its own; by the time it returns, MessageBox has put m_box
    // back to this one.
    if (press.key == key_dispatch::Key::F1 && m_events)
        m_events->OnHelpKey(m_box->owner, press.modifiers);
    else if (press.key == key_dispatch::Key::Escape)
        m_box->answer = dialog_manager::BoxEscapeAnswer(m_box->buttons);
}

} // namespace platform::web
