// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "user_driver.h"

#include "headless_window_system.h"

#include <algorithm>
#include <cctype>

namespace platform::headless {

namespace {

constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

bool IsButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton;
}

bool IsEdit(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit;
}

// The mnemonic letter of a caption ("&&" is a literal ampersand), or 0.
char Mnemonic(const ControlTemplate& control)
{
    if (control.noPrefix)
        return 0;
    switch (control.kind) {
    case ControlKind::StaticText:
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoRadioButton:
        break;
    default:
        return 0;
    }
    for (const char* p = control.text; *p; ++p) {
        if (*p != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
    }
    return 0;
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

} // namespace

// --- the window system's side of user actions -------------------------------------------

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

bool HeadlessWindowSystem::CanTakeFocus(WindowHandle control) const
{
    const Window* w = Find(control);
    if (!w || !w->control || !w->visible || !w->enabled)
        return false;
    switch (w->control->kind) {
    case ControlKind::StaticText:
    case ControlKind::StaticIcon:
    case ControlKind::GroupBox:
        return false;
    default:
        return true;
    }
}

void HeadlessWindowSystem::FocusControl(WindowHandle control, bool selectAll)
{
    TakeFocus(control);
    const Window* w = Find(control);
    if (selectAll && w && IsEdit(w->control->kind))
        SelectAllText(control);
}

void HeadlessWindowSystem::MoveFocus(WindowHandle dialog, bool backward)
{
    const Window* d = Find(dialog);
    std::vector<WindowHandle> stops;
    for (WindowHandle child : d->children)
        if (Find(child)->control->tabStop && CanTakeFocus(child))
            stops.push_back(child);
    if (stops.empty())
        return;
    const auto at = std::find(stops.begin(), stops.end(), m_focus);
    std::size_t next;
    if (at == stops.end())
        next = backward ? stops.size() - 1 : 0;
    else {
        const std::size_t i = static_cast<std::size_t>(at - stops.begin());
        next = backward ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    }
    FocusControl(stops[next], true);
}

void HeadlessWindowSystem::ClickControl(WindowHandle control)
{
    Window* w = Find(control);
    const WindowHandle dialog = w->parentOrOwner;
    const int id = w->control->id;
    switch (w->control->kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        TakeFocus(control);
        if (m_events)
            m_events->OnCommand(dialog, id, kNotifyClicked);
        break;
    case ControlKind::AutoRadioButton: {
        TakeFocus(control);
        // The group runs from the last control that starts one up to the next one.
        const std::vector<WindowHandle>& children = Find(dialog)->children;
        const auto at = std::find(children.begin(), children.end(), control);
        auto first = at;
        while (first != children.begin() && !Find(*first)->control->group)
            --first;
        auto last = at + 1;
        while (last != children.end() && !Find(*last)->control->group)
            ++last;
        for (auto it = first; it != last; ++it) {
            Window* member = Find(*it);
            if (member->control->kind == ControlKind::AutoRadioButton)
                member->checked = *it == control;
        }
        if (m_events)
            m_events->OnCommand(dialog, id, kNotifyClicked);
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

// --- the driver ----------------------------------------------------------------------------

UserDriver::UserDriver(HeadlessWindowSystem& windows) : m_windows(windows)
{
    m_windows.m_driver = this;
}

UserDriver& UserDriver::Then(Step step)
{
    m_windows.m_steps.push_back(std::move(step));
    return *this;
}

std::size_t UserDriver::PendingSteps() const { return m_windows.m_steps.size(); }

WindowHandle UserDriver::Dialog() const { return m_windows.CurrentDialog(); }

WindowHandle UserDriver::Control(int id) const
{
    const auto* d = m_windows.Find(Dialog());
    if (!d)
        return 0;
    for (WindowHandle child : d->children)
        if (m_windows.Find(child)->control->id == id)
            return child;
    return 0;
}

bool UserDriver::MessageBoxOpen() const { return m_windows.OpenBox() != nullptr; }

namespace {

// Why a person could not act on a dialog now, or empty when they can.
std::string Blocked(const UserDriver& user)
{
    if (user.MessageBoxOpen())
        return "a message box is open";
    if (user.Dialog() == 0)
        return "no dialog exists";
    return {};
}

} // namespace

void UserDriver::Type(std::string_view text)
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Type: " + why);
    auto* w = m_windows.Find(m_windows.m_focus);
    if (!w || !w->control || !IsEdit(w->control->kind))
        return m_windows.Fail("Type: the focus is not on an edit box");
    if (w->control->readOnly)
        return; // a read-only box takes no typing
    const auto first = static_cast<std::size_t>(std::min(w->selFirst, w->selLast));
    const auto last = static_cast<std::size_t>(std::max(w->selFirst, w->selLast));
    w->text.replace(first, last - first, text);
    w->selFirst = w->selLast = static_cast<int>(first + text.size());
    if (m_windows.Events())
        m_windows.Events()->OnCommand(w->parentOrOwner, w->control->id, kNotifyEditChange);
}

void UserDriver::SetText(int id, std::string_view text)
{
    Click(id);
    if (m_windows.m_focus != Control(id))
        return; // Click reported why
    m_windows.SelectAllText(Control(id));
    Type(text);
}

void UserDriver::SelectText(int id, int first, int last)
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("SelectText: " + why);
    const WindowHandle control = Control(id);
    auto* w = m_windows.Find(control);
    if (!w || !IsEdit(w->control->kind) || !m_windows.CanTakeFocus(control))
        return m_windows.Fail("SelectText: control " + std::to_string(id) + " is not an edit box the user can reach");
    const int size = static_cast<int>(w->text.size());
    m_windows.TakeFocus(control);
    w->selFirst = std::clamp(first, 0, size);
    w->selLast = std::clamp(last, 0, size);
}

void UserDriver::Pick(int id, int index)
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Pick: " + why);
    const WindowHandle list = Control(id);
    auto* w = m_windows.Find(list);
    if (!w || w->control->kind != ControlKind::DropDownList || !m_windows.CanTakeFocus(list))
        return m_windows.Fail("Pick: control " + std::to_string(id) + " is not a list the user can reach");
    if (index < 0 || index >= static_cast<int>(w->items.size()))
        return m_windows.Fail("Pick: list " + std::to_string(id) + " has no item " + std::to_string(index));
    m_windows.TakeFocus(list);
    w->listSelection = index;
    if (m_windows.Events())
        m_windows.Events()->OnCommand(w->parentOrOwner, id, kNotifySelChange);
}

void UserDriver::Pick(int id, std::string_view item)
{
    const std::vector<std::string> items = Items(id);
    const auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end())
        return m_windows.Fail("Pick: list " + std::to_string(id) + " holds no item \"" + std::string(item) + "\"");
    Pick(id, static_cast<int>(at - items.begin()));
}

void UserDriver::Click(int id)
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Click: " + why);
    const WindowHandle control = Control(id);
    const auto* w = m_windows.Find(control);
    if (!w || !w->visible || !w->enabled)
        return m_windows.Fail("Click: control " + std::to_string(id) + " is missing, hidden or disabled");
    m_windows.ClickControl(control);
}

void UserDriver::PressEnter()
{
    if (MessageBoxRecord* box = m_windows.OpenBox()) {
        const bool yesNo = box->buttons == MessageBoxButtons::YesNo || box->buttons == MessageBoxButtons::YesNoCancel;
        return Answer(yesNo ? kIdYes : kIdOk);
    }
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Enter: " + why);
    const WindowHandle dialog = Dialog();
    if (const auto* focus = m_windows.Find(m_windows.m_focus);
        focus && focus->control && focus->parentOrOwner == dialog) {
        if (focus->control->kind == ControlKind::MultiLineEdit && focus->control->wantReturn)
            return Type("\r\n"); // the edit keeps Enter; a read-only one ignores it
        if (IsButton(focus->control->kind)) {
            if (m_windows.Events())
                m_windows.Events()->OnCommand(dialog, focus->control->id, kNotifyClicked);
            return;
        }
    }
    int command = kIdOk;
    for (WindowHandle child : m_windows.Find(dialog)->children) {
        const auto* c = m_windows.Find(child);
        if (c->control->kind == ControlKind::DefPushButton) {
            if (!c->enabled)
                return; // a disabled default button cannot be pressed
            command = c->control->id;
            break;
        }
    }
    if (m_windows.Events())
        m_windows.Events()->OnCommand(dialog, command, kNotifyClicked);
}

void UserDriver::PressEscape()
{
    if (MessageBoxRecord* box = m_windows.OpenBox()) {
        if (box->buttons == MessageBoxButtons::YesNo)
            return; // no button cancels a Yes/No box
        return Answer(box->buttons == MessageBoxButtons::Ok ? kIdOk : kIdCancel);
    }
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Escape: " + why);
    if (m_windows.Events())
        m_windows.Events()->OnCommand(Dialog(), kIdCancel, kNotifyClicked);
}

void UserDriver::PressTab()
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Tab: " + why);
    m_windows.MoveFocus(Dialog(), false);
}

void UserDriver::PressShiftTab()
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Shift+Tab: " + why);
    m_windows.MoveFocus(Dialog(), true);
}

void UserDriver::PressAlt(char letter)
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("Alt+letter: " + why);
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const std::vector<WindowHandle>& children = m_windows.Find(Dialog())->children;
    // The search starts after the focused control and wraps, as repeated presses cycle.
    const auto at = std::find(children.begin(), children.end(), m_windows.m_focus);
    const std::size_t start = at == children.end() ? 0 : static_cast<std::size_t>(at - children.begin()) + 1;
    for (std::size_t n = 0; n < children.size(); ++n) {
        const std::size_t i = (start + n) % children.size();
        const auto* c = m_windows.Find(children[i]);
        if (!c->visible || !c->enabled || Mnemonic(*c->control) != wanted)
            continue;
        switch (c->control->kind) {
        case ControlKind::StaticText:
        case ControlKind::GroupBox:
            // A caption names the control right after it and no other: when that one cannot
            // take the focus, the key does nothing rather than land on another caption's.
            if (i + 1 < children.size() && m_windows.CanTakeFocus(children[i + 1]))
                m_windows.FocusControl(children[i + 1], true);
            return;
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            if (m_windows.Events())
                m_windows.Events()->OnCommand(Dialog(), c->control->id, kNotifyClicked);
            return;
        default: // a radio button: checked, then clicked
            return m_windows.ClickControl(children[i]);
        }
    }
}

void UserDriver::PressAltF4() { SendSysCommand(kSysCommandClose); }

void UserDriver::PressF1(KeyModifiers modifiers)
{
    if (!m_windows.Events())
        return;
    if (const MessageBoxRecord* box = m_windows.OpenBox())
        return m_windows.Events()->OnHelpKey(box->owner, modifiers);
    if (Dialog() == 0)
        return m_windows.Fail("F1: no window is open");
    const WindowHandle focus = m_windows.m_focus;
    m_windows.Events()->OnHelpKey(focus != 0 ? focus : Dialog(), modifiers);
}

void UserDriver::ChooseSystemMenuItem(unsigned command)
{
    const auto menu = m_windows.SystemMenu(Dialog());
    const bool held = std::any_of(menu.begin(), menu.end(),
                                  [&](const SystemMenuItem& item) { return !item.separator && item.command == command; });
    if (!held)
        return m_windows.Fail("ChooseSystemMenuItem: the system menu holds no command " + std::to_string(command));
    SendSysCommand(command);
}

void UserDriver::SendSysCommand(unsigned command)
{
    if (const std::string why = Blocked(*this); !why.empty())
        return m_windows.Fail("system command: " + why);
    if (m_windows.Events())
        m_windows.Events()->OnSysCommand(Dialog(), command);
}

void UserDriver::CloseBox()
{
    const auto* d = m_windows.Find(Dialog());
    if (!d || !d->dialog->sysMenu)
        return m_windows.Fail("CloseBox: the dialog has no close box");
    SendSysCommand(kSysCommandClose);
}

void UserDriver::Minimize()
{
    const auto* d = m_windows.Find(Dialog());
    if (!d || !d->dialog->minimizeBox)
        return m_windows.Fail("Minimize: the dialog has no minimise box");
    SendSysCommand(kSysCommandMinimize);
}

void UserDriver::Restore()
{
    const auto* d = m_windows.Find(Dialog());
    if (!d || !d->minimized)
        return m_windows.Fail("Restore: the dialog is not minimised");
    SendSysCommand(kSysCommandRestore);
}

void UserDriver::Repaint()
{
    const WindowHandle dialog = Dialog();
    if (dialog == 0)
        return m_windows.Fail("Repaint: no dialog exists");
    if (!m_windows.Events() || !m_windows.Events()->OnPaint(dialog))
        m_windows.m_paints.push_back({PaintRecord::Kind::DefaultPaint, 0, 0, nullptr});
}

void UserDriver::Capture(int id)
{
    const WindowHandle control = Control(id);
    if (control == 0)
        return m_windows.Fail("Capture: no control " + std::to_string(id));
    m_windows.m_capture = control;
}

void UserDriver::CaptureWindow(WindowHandle window)
{
    if (!m_windows.Find(window))
        return m_windows.Fail("CaptureWindow: no such window");
    m_windows.m_capture = window;
}

void UserDriver::Notify(int id, int code)
{
    if (Control(id) == 0)
        return m_windows.Fail("Notify: no control " + std::to_string(id));
    if (m_windows.Events())
        m_windows.Events()->OnCommand(Dialog(), id, code);
}

void UserDriver::Answer(int buttonId)
{
    MessageBoxRecord* box = m_windows.OpenBox();
    if (!box)
        return m_windows.Fail("Answer: no message box is open");
    if (!BoxHasButton(box->buttons, buttonId))
        return m_windows.Fail("Answer: the box \"" + box->text + "\" has no button " + std::to_string(buttonId));
    box->answer = buttonId;
}

std::string UserDriver::Caption() const
{
    const auto* d = m_windows.Find(Dialog());
    return d ? d->text : std::string();
}

std::string UserDriver::Text(int id) const { return m_windows.GetText(Control(id)); }
bool UserDriver::IsEnabled(int id) const { return m_windows.IsEnabled(Control(id)); }
bool UserDriver::IsVisible(int id) const { return m_windows.IsVisible(Control(id)); }
bool UserDriver::IsChecked(int id) const { return m_windows.IsChecked(Control(id)); }
int UserDriver::Selection(int id) const { return m_windows.ListGetSelection(Control(id)); }

std::vector<std::string> UserDriver::Items(int id) const
{
    const auto* w = m_windows.Find(Control(id));
    return w ? w->items : std::vector<std::string>{};
}

std::pair<int, int> UserDriver::TextSelection(int id) const
{
    const auto* w = m_windows.Find(Control(id));
    if (!w)
        return {0, 0};
    return {std::min(w->selFirst, w->selLast), std::max(w->selFirst, w->selLast)};
}

int UserDriver::FocusId() const
{
    const auto* w = m_windows.Find(m_windows.m_focus);
    if (!w || !w->control || w->parentOrOwner != Dialog())
        return 0;
    return w->control->id;
}

} // namespace platform::headless
