// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "headless/headless_window_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::headless {

namespace {

// A fixed font: 6 x 13 pixel base units, so a dialog unit is 1.5 x 1.625 pixels.
int HorizontalPixels(int dialogUnits) { return dialogUnits * 6 / 4; }
int VerticalPixels(int dialogUnits) { return dialogUnits * 13 / 8; }
constexpr int kFrame = 3;    // border width around a dialog
constexpr int kCaption = 19; // title bar height

} // namespace

HeadlessWindowSystem::HeadlessWindowSystem()
    : m_fail([](const std::string& what) {
          std::fprintf(stderr, "headless window system: %s\n", what.c_str());
          std::abort();
      })
{}

HeadlessWindowSystem::~HeadlessWindowSystem() = default;

void HeadlessWindowSystem::SetFailureHandler(std::function<void(const std::string&)> handler)
{
    m_fail = std::move(handler);
}
void HeadlessWindowSystem::SetWorkArea(Rect area) { m_workArea = area; }
void HeadlessWindowSystem::SetIconSize(Size size) { m_iconSize = size; }
void HeadlessWindowSystem::SetMinimizedClientSize(Size size) { m_minimizedClient = size; }
void HeadlessWindowSystem::SetHelpEngineAccepts(bool accepts) { m_helpAccepts = accepts; }
void HeadlessWindowSystem::SetListCapacity(int items) { m_listCapacity = items; }

void HeadlessWindowSystem::Fail(const std::string& what) { m_fail(what); }

HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(WindowHandle window)
{
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

const HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(WindowHandle window) const
{
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

std::vector<SystemMenuItem> HeadlessWindowSystem::SystemMenu(WindowHandle window) const
{
    const Window* w = Find(window);
    if (!w || !w->isDialog || !w->dialog->sysMenu)
        return {};
    std::vector<SystemMenuItem> menu{{false, kSysCommandRestore, "&Restore"}, {false, 0xF010, "&Move"}};
    if (w->dialog->minimizeBox)
        menu.push_back({false, kSysCommandMinimize, "Mi&nimize"});
    menu.push_back({true, 0, ""});
    menu.push_back({false, kSysCommandClose, "&Close\tAlt+F4"});
    menu.insert(menu.end(), w->systemMenu.begin(), w->systemMenu.end());
    return menu;
}

const IconResource* HeadlessWindowSystem::Icon(WindowHandle window, bool big) const
{
    const Window* w = Find(window);
    return w ? (big ? w->bigIcon : w->smallIcon) : nullptr;
}

std::vector<int> HeadlessWindowSystem::ListReservations(WindowHandle list) const
{
    const Window* w = Find(list);
    return w ? w->reservations : std::vector<int>{};
}

int HeadlessWindowSystem::TextWrites(WindowHandle control) const
{
    const Window* w = Find(control);
    return w ? w->textWrites : 0;
}

void HeadlessWindowSystem::SetEvents(WindowEvents* events) { m_events = events; }

WindowHandle HeadlessWindowSystem::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    if (owner != 0 && !Find(owner))
        return 0;
    const WindowHandle handle = m_nextHandle++;
    Window& w = m_windows[handle];
    w.isDialog = true;
    w.parentOrOwner = owner;
    w.dialog = &dialog;
    w.text = dialog.caption;
    w.client = {HorizontalPixels(dialog.cx), VerticalPixels(dialog.cy)};
    const int left = HorizontalPixels(dialog.x), top = VerticalPixels(dialog.y);
    w.rect = {left, top, left + w.client.cx + 2 * kFrame, top + w.client.cy + kCaption + 2 * kFrame};
    for (const ControlTemplate& control : dialog.controls) {
        const WindowHandle child = m_nextHandle++;
        Window& c = m_windows[child];
        c.parentOrOwner = handle;
        c.control = &control;
        // A drop-down list shows its selection, never its template text.
        c.text = control.kind == ControlKind::DropDownList ? "" : control.text;
        c.visible = control.visible;
        c.enabled = !control.disabled;
        m_windows[handle].children.push_back(child);
    }
    ++m_created;
    return handle;
}

WindowHandle HeadlessWindowSystem::ControlAt(WindowHandle dialog, int index)
{
    const Window* w = Find(dialog);
    if (!w || !w->isDialog || index < 0 || index >= static_cast<int>(w->children.size()))
        return 0;
    return w->children[static_cast<std::size_t>(index)];
}

void HeadlessWindowSystem::DestroyWindow(WindowHandle window)
{
    Window* w = Find(window);
    if (!w)
        return;
    if (w->isDialog && m_events)
        m_events->OnDestroy(window);
    w = Find(window); // the handler may have changed the map
    if (!w)
        return;
    std::vector<WindowHandle> gone = w->children;
    gone.push_back(window);
    if (!w->isDialog) {
        if (Window* parent = Find(w->parentOrOwner))
            std::erase(parent->children, window);
    }
    for (WindowHandle h : gone) {
        m_windows.erase(h);
        if (m_focus == h)
            m_focus = 0;
        if (m_capture == h)
            m_capture = 0;
        if (m_active == h)
            m_active = 0;
    }
}

WindowHandle HeadlessWindowSystem::ParentOrOwner(WindowHandle window)
{
    const Window* w = Find(window);
    return w ? w->parentOrOwner : 0;
}

int HeadlessWindowSystem::RunModal(WindowHandle dialog)
{
    if (!Find(dialog) || !Find(dialog)->isDialog) {
        Fail("RunModal of a window that is not a dialog");
        return -1;
    }
    ModalFrame frame{dialog, 0};
    m_frames.push_back(&frame);
    const bool ended = RunStepsUntil([&] {
        const Window* w = Find(dialog);
        return !w || w->modalEnded;
    });
    m_frames.pop_back();
    Window* w = Find(dialog);
    if (!ended) {
        Fail("the script ran dry while the dialog \"" + (w ? w->text : std::string()) + "\" was running modally");
        return kIdCancel; // as if the user had closed it
    }
    return w ? w->modalResult : -1;
}

void HeadlessWindowSystem::EndModal(WindowHandle dialog, int result)
{
    if (Window* w = Find(dialog)) {
        w->modalEnded = true;
        w->modalResult = result;
    }
}

void HeadlessWindowSystem::ShowWindow(WindowHandle window, bool visible)
{
    if (Window* w = Find(window))
        w->visible = visible;
}

bool HeadlessWindowSystem::IsVisible(WindowHandle window)
{
    const Window* w = Find(window);
    return w && w->visible;
}

void HeadlessWindowSystem::EnableWindow(WindowHandle window, bool enabled)
{
    Window* w = Find(window);
    if (!w)
        return;
    w->enabled = enabled;
    if (!enabled && m_focus == window)
        m_focus = 0; // a disabled control cannot keep the focus
}

bool HeadlessWindowSystem::IsEnabled(WindowHandle window)
{
    const Window* w = Find(window);
    return w && w->enabled;
}

void HeadlessWindowSystem::TakeFocus(WindowHandle window)
{
    m_focus = window;
    const Window* w = Find(window);
    if (Window* dialog = w && !w->isDialog ? Find(w->parentOrOwner) : nullptr)
        dialog->lastFocus = window;
}

void HeadlessWindowSystem::SetFocus(WindowHandle window)
{
    if (window == 0 || Find(window))
        TakeFocus(window);
}

WindowHandle HeadlessWindowSystem::GetFocus() { return m_focus; }
WindowHandle HeadlessWindowSystem::GetCapture() { return m_capture; }
void HeadlessWindowSystem::ReleaseCapture() { m_capture = 0; }

void HeadlessWindowSystem::SetActiveWindow(WindowHandle window)
{
    if (window != 0 && !Find(window))
        return;
    m_active = window;
    // A dialog activated again, as when a modal box it owned has closed, gives the focus back
    // to the control of its own that had it last; a focus already inside it stays.
    const Window* dialog = Find(window);
    if (!dialog || !dialog->isDialog)
        return;
    const Window* focus = Find(m_focus);
    if (m_focus == window || (focus && !focus->isDialog && focus->parentOrOwner == window))
        return;
    if (CanTakeFocus(dialog->lastFocus))
        m_focus = dialog->lastFocus;
}

Rect HeadlessWindowSystem::GetWindowRect(WindowHandle window)
{
    const Window* w = Find(window);
    if (!w)
        return {};
    if (w->isDialog)
        return w->rect;
    // A control: its template rectangle inside the parent's client area.
    const Window* parent = Find(w->parentOrOwner);
    const int left = parent->rect.left + kFrame + HorizontalPixels(w->control->x);
    const int top = parent->rect.top + kFrame + kCaption + VerticalPixels(w->control->y);
    return {left, top, left + HorizontalPixels(w->control->cx), top + VerticalPixels(w->control->cy)};
}

Rect HeadlessWindowSystem::GetClientRect(WindowHandle window)
{
    const Window* w = Find(window);
    if (!w)
        return {};
    if (!w->isDialog)
        return {0, 0, HorizontalPixels(w->control->cx), VerticalPixels(w->control->cy)};
    const Size size = w->minimized ? m_minimizedClient : w->client;
    return {0, 0, size.cx, size.cy};
}

Rect HeadlessWindowSystem::GetWorkArea() { return m_workArea; }

void HeadlessWindowSystem::MoveWindow(WindowHandle window, int x, int y)
{
    Window* w = Find(window);
    if (!w || !w->isDialog)
        return;
    w->rect = {x, y, x + w->rect.Width(), y + w->rect.Height()};
}

bool HeadlessWindowSystem::IsMinimized(WindowHandle window)
{
    const Window* w = Find(window);
    return w && w->minimized;
}

void HeadlessWindowSystem::Minimize(WindowHandle window)
{
    if (Window* w = Find(window); w && w->isDialog)
        w->minimized = true;
}

void HeadlessWindowSystem::Restore(WindowHandle window)
{
    if (Window* w = Find(window); w && w->isDialog)
        w->minimized = false;
}

void HeadlessWindowSystem::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    if (Window* w = Find(window))
        (big ? w->bigIcon : w->smallIcon) = icon;
}

void HeadlessWindowSystem::AppendSystemMenuSeparator(WindowHandle window)
{
    if (Window* w = Find(window); w && w->isDialog)
        w->systemMenu.push_back({true, 0, ""});
}

void HeadlessWindowSystem::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    if (Window* w = Find(window); w && w->isDialog)
        w->systemMenu.push_back({false, command, std::string(text)});
}

Size HeadlessWindowSystem::GetIconSize() { return m_iconSize; }

PaintHandle HeadlessWindowSystem::BeginPaint(WindowHandle window)
{
    if (!Find(window) || m_paint != 0)
        return 0;
    m_paint = 1;
    m_paintWindow = window;
    return m_paint;
}

void HeadlessWindowSystem::EraseIconBackground(PaintHandle paint)
{
    if (paint == 0 || paint != m_paint) {
        Fail("EraseIconBackground outside BeginPaint/EndPaint");
        return;
    }
    m_paints.push_back({PaintRecord::Kind::EraseIconBackground, 0, 0, nullptr});
}

void HeadlessWindowSystem::DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon)
{
    if (paint == 0 || paint != m_paint) {
        Fail("DrawIcon outside BeginPaint/EndPaint");
        return;
    }
    m_paints.push_back({PaintRecord::Kind::DrawIcon, x, y, icon});
}

void HeadlessWindowSystem::EndPaint(PaintHandle paint)
{
    if (paint == m_paint) {
        m_paint = 0;
        m_paintWindow = 0;
    }
}

void HeadlessWindowSystem::SetWaitCursor(bool on) { m_waitCursor = on; }

std::string HeadlessWindowSystem::GetText(WindowHandle control)
{
    const Window* w = Find(control);
    if (!w)
        return {};
    if (w->control && w->control->kind == ControlKind::DropDownList)
        return w->listSelection < 0 ? std::string() : w->items[static_cast<std::size_t>(w->listSelection)];
    return w->text;
}

void HeadlessWindowSystem::SetText(WindowHandle control, std::string_view text)
{
    Window* w = Find(control);
    if (!w)
        return;
    w->text = std::string(text);
    w->selFirst = w->selLast = 0; // a new text puts the caret at its start
    ++w->textWrites;
}

void HeadlessWindowSystem::SelectAllText(WindowHandle control)
{
    if (Window* w = Find(control)) {
        w->selFirst = 0;
        w->selLast = static_cast<int>(w->text.size());
    }
}

int HeadlessWindowSystem::ListAddString(WindowHandle list, const CString& text)
{
    Window* w = Find(list);
    if (!w || !w->control || w->control->kind != ControlKind::DropDownList)
        return -1;
    if (m_listCapacity >= 0 && static_cast<int>(w->items.size()) >= m_listCapacity)
        return -1;
    w->items.emplace_back(text.view());
    return static_cast<int>(w->items.size()) - 1;
}

int HeadlessWindowSystem::ListGetCount(WindowHandle list)
{
    const Window* w = Find(list);
    return w ? static_cast<int>(w->items.size()) : 0;
}

std::string HeadlessWindowSystem::ListGetText(WindowHandle list, int index)
{
    const Window* w = Find(list);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size()))
        return {};
    return w->items[static_cast<std::size_t>(index)];
}

int HeadlessWindowSystem::ListGetSelection(WindowHandle list)
{
    const Window* w = Find(list);
    return w ? w->listSelection : -1;
}

void HeadlessWindowSystem::ListSetSelection(WindowHandle list, int index)
{
    Window* w = Find(list);
    if (!w)
        return;
    w->listSelection = index >= 0 && index < static_cast<int>(w->items.size()) ? index : -1;
}

void HeadlessWindowSystem::ListReserve(WindowHandle list, int items, int)
{
    if (Window* w = Find(list))
        w->reservations.push_back(items);
}

bool HeadlessWindowSystem::IsChecked(WindowHandle button)
{
    const Window* w = Find(button);
    return w && w->checked;
}

void HeadlessWindowSystem::SetChecked(WindowHandle button, bool checked)
{
    if (Window* w = Find(button))
        w->checked = checked;
}

int HeadlessWindowSystem::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                                     MessageBoxIcon icon, MessageBoxButtons buttons)
{
    m_boxes.push_back({owner, std::string(text), std::string(caption), icon, buttons, 0});
    const std::size_t index = m_boxes.size() - 1;
    // The box takes the focus while it is open and gives it back when it closes.
    const WindowHandle focus = m_focus;
    m_focus = 0;
    ModalFrame frame{0, index};
    m_frames.push_back(&frame);
    const bool answered = RunStepsUntil([&] { return m_boxes[index].answer != 0; });
    m_frames.pop_back();
    if (Find(focus))
        m_focus = focus;
    if (!answered) {
        Fail("the script ran dry while the message box \"" + m_boxes[index].text + "\" was open");
        // As if the user had closed the box without choosing a button.
        m_boxes[index].answer = dialog_manager::BoxCloseAnswer(buttons);
    }
    return m_boxes[index].answer;
}

bool HeadlessWindowSystem::WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command,
                                   std::uint32_t data)
{
    m_help.push_back({owner, std::string(helpFile), command, data, m_waitCursor});
    return m_helpAccepts;
}

} // namespace platform::headless
