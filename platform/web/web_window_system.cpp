// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "web/web_window_system.h"

#include "common/edge_text.h"
#include "web/web_dom.h"

#include <string>

namespace platform::web {

namespace {

// The page's share of a window's outer rectangle: the title bar above the client area.
constexpr int kTitleBar = 24;

std::u16string Shown(std::string_view text) { return DecodeSingleByte(text); }

// A control's accessible name, as the desktop program gives it: a button's or radio
// button's own caption, else the caption of the label or group box just before it in the
// template, without its mnemonic mark.
std::u16string LabelOf(const DialogTemplate& dialog, int index)
{
    const ControlTemplate& control = dialog.controls[static_cast<std::size_t>(index)];
    if (!dialog_manager::TakesFocus(control.kind) || index == 0)
        return {};
    const ControlTemplate& before = dialog.controls[static_cast<std::size_t>(index - 1)];
    if (before.kind != ControlKind::StaticText && before.kind != ControlKind::GroupBox)
        return {};
    std::string plain;
    for (const char* c = before.text; *c; ++c) {
        if (*c == '&' && !before.noPrefix && c[1] != 0)
            ++c;
        plain += *c;
    }
    return Shown(plain);
}

// A drop-down list's template height includes its dropped list; the page shows the box.
constexpr int kDropDownBoxHeight = 12;

int ShownHeight(const ControlTemplate& control)
{
    return control.kind == ControlKind::DropDownList ? kDropDownBoxHeight : control.cy;
}

bool Contains(const ControlTemplate& outer, const ControlTemplate& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + ShownHeight(inner) <= outer.y + outer.cy;
}

// The group box built before control whose frame holds it, the innermost one; -1 for none.
// The page draws the control inside it, so a reader hears the group's name with it.
int GroupHolding(const DialogTemplate& dialog, int index)
{
    const ControlTemplate& control = dialog.controls[static_cast<std::size_t>(index)];
    int holder = -1;
    for (int i = 0; i < index; ++i) {
        const ControlTemplate& group = dialog.controls[static_cast<std::size_t>(i)];
        if (group.kind == ControlKind::GroupBox && Contains(group, control))
            holder = i; // a later group inside an earlier one is the innermost
    }
    return holder;
}

} // namespace

WebWindowSystem::WebWindowSystem()
{
    int units[2] = {};
    reefwise_dom_base_units(units);
    m_baseX = units[0];
    m_baseY = units[1];
}

WebWindowSystem::~WebWindowSystem() { reefwise_dom_help_quit(); }

void AnnounceEnd() { reefwise_dom_ended(); }

int WebWindowSystem::PixelsAcross(int dialogUnits) const { return dialogUnits * m_baseX / 4; }
int WebWindowSystem::PixelsDown(int dialogUnits) const { return dialogUnits * m_baseY / 8; }

void WebWindowSystem::SetEvents(WindowEvents* events) { m_events = events; }

WindowHandle WebWindowSystem::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    if (owner != 0 && !m_table.Find(owner))
        return 0;
    const WindowHandle handle = m_nextHandle++;
    Element& element = m_table.AddDialog(handle, dialog, owner).native;
    const int width = PixelsAcross(dialog.cx), height = PixelsDown(dialog.cy);
    element.rect = {0, 0, width, height + kTitleBar};
    reefwise_dom_create_dialog(handle, Shown(dialog.caption).c_str(), width, height, dialog.sysMenu);
    for (int i = 0; i < static_cast<int>(dialog.controls.size()); ++i)
        BuildControl(handle, dialog, i);
    return handle;
}

void WebWindowSystem::BuildControl(WindowHandle dialog, const DialogTemplate& dialogTemplate, int index)
{
    const WindowHandle handle = m_nextHandle++;
    Window& window = m_table.AddControl(handle, dialog);
    const ControlTemplate& control = *window.control;
    window.native.visible = control.visible;
    window.native.enabled = !control.disabled;
    const int holder = GroupHolding(dialogTemplate, index);
    int x = PixelsAcross(control.x), y = PixelsDown(control.y);
    if (holder >= 0) {
        const ControlTemplate& group = dialogTemplate.controls[static_cast<std::size_t>(holder)];
        x -= PixelsAcross(group.x);
        y -= PixelsDown(group.y);
    }
    const int height = PixelsDown(ShownHeight(control));
    const int flags = (control.visible ? 1 : 0) | (control.disabled ? 2 : 0) | (control.readOnly ? 4 : 0) |
                      (control.noPrefix ? 8 : 0) | (control.wantReturn ? 16 : 0);
    reefwise_dom_create_control(dialog, handle, static_cast<int>(control.kind), Shown(window.text).c_str(),
                                LabelOf(dialogTemplate, index).c_str(), x, y, PixelsAcross(control.cx), height, flags,
                                holder >= 0 ? m_table.ControlAt(dialog, holder) : 0);
}

WindowHandle WebWindowSystem::ControlAt(WindowHandle dialog, int index) { return m_table.ControlAt(dialog, index); }

void WebWindowSystem::DestroyWindow(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    if (!w)
        return;
    if (w->IsDialog() && m_events)
        m_events->OnDestroy(window);
    if (!m_table.Find(window)) // the handler may have destroyed it already
        return;
    m_table.Remove(window);
    reefwise_dom_destroy(window); // a dialog's element holds its controls'
}

WindowHandle WebWindowSystem::ParentOrOwner(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    return w ? w->parentOrOwner : 0;
}

void WebWindowSystem::ShowWindow(WindowHandle window, bool visible)
{
    Window* w = m_table.Find(window);
    if (!w)
        return;
    w->native.visible = visible;
    // An owned dialog is the program's modal one: the windows under it take no input.
    reefwise_dom_show(window, visible, w->IsDialog() && w->parentOrOwner != 0);
    if (visible && w->IsDialog() && CanTakeFocus(w->focus))
        reefwise_dom_focus(w->focus, 0);
}

bool WebWindowSystem::IsVisible(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    return w && w->native.visible;
}

void WebWindowSystem::EnableWindow(WindowHandle window, bool enabled)
{
    Window* w = m_table.Find(window);
    if (!w)
        return;
    const bool hadFocus = !enabled && !w->IsDialog() && GetFocus() == window;
    w->native.enabled = enabled;
    reefwise_dom_enable(window, enabled);
    // A disabled control cannot keep the focus: it goes back to the control the person was
    // using, as on every window system.
    if (hadFocus) {
        if (const WindowHandle next = m_table.FocusAfterDisabling(window, ControlStates(w->parentOrOwner)); next != 0)
            FocusControl(next, false);
    }
}

bool WebWindowSystem::IsEnabled(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    return w && w->native.enabled;
}

void WebWindowSystem::SetFocus(WindowHandle window)
{
    if (!m_table.FindControl(window))
        return;
    m_table.NoteFocus(window);
    // A dialog not shown yet takes the focus it remembers when it shows.
    const Window* dialog = m_table.FindDialog(m_table.DialogOf(window));
    if (dialog && dialog->native.visible)
        reefwise_dom_focus(window, 0);
}

WindowHandle WebWindowSystem::GetFocus()
{
    const WindowHandle focused = reefwise_dom_focused();
    return m_table.Find(focused) ? focused : 0;
}

// The page has no capture a program could hold.
WindowHandle WebWindowSystem::GetCapture() { return 0; }
void WebWindowSystem::ReleaseCapture() {}

void WebWindowSystem::SetActiveWindow(WindowHandle window)
{
    const Window* dialog = m_table.FindDialog(window);
    if (!dialog)
        return;
    // Active again, as when a modal box it owned has closed: the focus goes back to the
    // control that had it last, unless it is inside the dialog already.
    if (m_table.DialogOf(GetFocus()) != window && CanTakeFocus(dialog->focus))
        reefwise_dom_focus(dialog->focus, 0);
}

Rect WebWindowSystem::GetWindowRect(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    if (!w)
        return {};
    if (w->IsDialog())
        return w->native.rect;
    const Rect& parent = m_table.Find(w->parentOrOwner)->native.rect;
    const int left = parent.left + PixelsAcross(w->control->x);
    const int top = parent.top + kTitleBar + PixelsDown(w->control->y);
    return {left, top, left + PixelsAcross(w->control->cx), top + PixelsDown(w->control->cy)};
}

Rect WebWindowSystem::GetClientRect(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    if (!w)
        return {};
    if (!w->IsDialog())
        return {0, 0, PixelsAcross(w->control->cx), PixelsDown(w->control->cy)};
    return {0, 0, w->native.rect.Width(), w->native.rect.Height() - kTitleBar};
}

// The page lays its windows out itself; the program's positions are kept for it to read back.
Rect WebWindowSystem::GetWorkArea() { return {0, 0, 1024, 768}; }

void WebWindowSystem::MoveWindow(WindowHandle window, int x, int y)
{
    if (Window* w = m_table.FindDialog(window)) {
        Rect& rect = w->native.rect;
        rect = {x, y, x + rect.Width(), y + rect.Height()};
    }
}

// A page cannot be minimised from within: the dialog always shows whole.
bool WebWindowSystem::IsMinimized(WindowHandle) { return false; }
void WebWindowSystem::Minimize(WindowHandle) {}
void WebWindowSystem::Restore(WindowHandle) {}

// The page's own icons (the manifest's and the tab's) are the program's icon already.
void WebWindowSystem::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    if (Window* w = m_table.Find(window))
        (big ? w->bigIcon : w->smallIcon) = icon;
}

void WebWindowSystem::AppendSystemMenuSeparator(WindowHandle window)
{
    if (Window* w = m_table.FindDialog(window)) {
        w->systemMenu.push_back({true, 0, ""});
        reefwise_dom_menu_item(window, 0, u"");
    }
}

void WebWindowSystem::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    if (Window* w = m_table.FindDialog(window)) {
        w->systemMenu.push_back({false, command, std::string(text)});
        reefwise_dom_menu_item(window, command, Shown(text).c_str());
    }
}

Size WebWindowSystem::GetIconSize() { return {32, 32}; }

// Nothing is painted by the program: it paints only a minimised dialog's icon.
PaintHandle WebWindowSystem::BeginPaint(WindowHandle) { return 0; }
void WebWindowSystem::EraseIconBackground(PaintHandle) {}
void WebWindowSystem::DrawIcon(PaintHandle, int, int, const IconResource*) {}
void WebWindowSystem::EndPaint(PaintHandle) {}

void WebWindowSystem::SetWaitCursor(bool on) { reefwise_dom_wait_cursor(on); }

std::string WebWindowSystem::GetText(WindowHandle control)
{
    const Window* w = m_table.Find(control);
    if (!w)
        return {};
    if (w->IsDialog() || (w->control->kind != ControlKind::Edit && w->control->kind != ControlKind::MultiLineEdit)) {
        if (w->control && w->control->kind == ControlKind::DropDownList)
            return ListGetText(control, w->native.listSelection);
        return w->text;
    }
    // Most boxes hold a short number: one call reads those, a second any longer text.
    constexpr int kFirstRead = 256;
    std::u16string shown(kFirstRead, u'\0');
    const int length = reefwise_dom_get_text(control, shown.data(), kFirstRead);
    shown.resize(static_cast<std::size_t>(length));
    if (length > kFirstRead)
        reefwise_dom_get_text(control, shown.data(), length);
    // The remembered-text rule: while the box shows what the program's bytes became (a
    // text area shows CR LF as one line break), the program gets its bytes back.
    std::u16string remembered = Shown(w->text);
    if (w->control->kind == ControlKind::MultiLineEdit) {
        std::u16string folded;
        for (std::size_t i = 0; i < remembered.size(); ++i) {
            if (remembered[i] == u'\r' && i + 1 < remembered.size() && remembered[i + 1] == u'\n')
                continue;
            folded += remembered[i] == u'\r' ? u'\n' : remembered[i];
        }
        remembered = std::move(folded);
    }
    return shown == remembered ? w->text : EncodeWindows1252(shown);
}

void WebWindowSystem::SetText(WindowHandle control, std::string_view text)
{
    Window* w = m_table.Find(control);
    if (!w)
        return;
    w->text = std::string(text);
    if (!w->control || w->control->kind != ControlKind::DropDownList)
        reefwise_dom_set_text(control, Shown(text).c_str());
}

void WebWindowSystem::SelectAllText(WindowHandle control)
{
    if (m_table.FindControl(control))
        reefwise_dom_select_all(control);
}

int WebWindowSystem::ListAddString(WindowHandle list, const CString& text)
{
    Window* w = m_table.FindControl(list);
    if (!w || w->control->kind != ControlKind::DropDownList)
        return -1;
    w->native.items.push_back(text);
    reefwise_dom_list_add(list, IsolateBidiControls(Shown(text.view())).c_str());
    return static_cast<int>(w->native.items.size()) - 1;
}

int WebWindowSystem::ListGetCount(WindowHandle list)
{
    const Window* w = m_table.Find(list);
    return w ? static_cast<int>(w->native.items.size()) : 0;
}

std::string WebWindowSystem::ListGetText(WindowHandle list, int index)
{
    const Window* w = m_table.Find(list);
    if (!w || index < 0 || index >= static_cast<int>(w->native.items.size()))
        return {};
    return std::string(w->native.items[static_cast<std::size_t>(index)].view());
}

int WebWindowSystem::ListGetSelection(WindowHandle list)
{
    const Window* w = m_table.Find(list);
    return w ? w->native.listSelection : -1;
}

void WebWindowSystem::ListSetSelection(WindowHandle list, int index)
{
    Window* w = m_table.Find(list);
    if (!w)
        return;
    const bool inRange = index >= 0 && index < static_cast<int>(w->native.items.size());
    w->native.listSelection = inRange ? index : -1;
    reefwise_dom_list_select(list, w->native.listSelection);
}

void WebWindowSystem::ListReserve(WindowHandle list, int items, int)
{
    if (Window* w = m_table.Find(list); w && items > 0)
        w->native.items.reserve(static_cast<std::size_t>(items));
}

bool WebWindowSystem::IsChecked(WindowHandle button)
{
    const Window* w = m_table.Find(button);
    return w && w->native.checked;
}

void WebWindowSystem::SetChecked(WindowHandle button, bool checked)
{
    if (Window* w = m_table.Find(button)) {
        w->native.checked = checked;
        reefwise_dom_set_checked(button, checked);
    }
}

} // namespace platform::web
