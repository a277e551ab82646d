// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "headless/headless_window_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace platform::headless {

namespace {

// A fixed font: 6 x 13 pixel base units, so a dialog unit is 1.5 x 1.625 pixels.
int HorizontalPixels(int dialogUnits) { return dialogUnits * 6 / 4; }
// Multiplying before the integer division keeps the fraction until the end: 10 dialog units give
// 130 / 8 = 16 pixels, while dividing first would give 13.
int VerticalPixels(int dialogUnits) { return dialogUnits * 13 / 8; }
constexpr int kFrame = 3;    // border width around a dialog
constexpr int kCaption = 19; // title bar height

} // namespace

// The default handler ends the process, so the fallback values that callers return after Fail
// matter just when a test has installed a handler that returns.
HeadlessWindowSystem::HeadlessWindowSystem()
    : m_fail([](const std::string& what) {
          std::fprintf(stderr, "headless window system: %s\n", what.c_str());
          std::abort();
      })
{}

HeadlessWindowSystem::~HeadlessWindowSystem() = default;

// The handler must be callable: Fail invokes it unchecked, and an empty std::function throws
// std::bad_function_call.
void HeadlessWindowSystem::SetFailureHandler(std::function<void(const std::string&)> handler)
{
    m_fail = std::move(handler);
}
void HeadlessWindowSystem::SetWorkArea(Rect area) { m_workArea = area; }
void HeadlessWindowSystem::SetIconSize(Size size) { m_iconSize = size; }
void HeadlessWindowSystem::SetMinimizedClientSize(Size size) { m_minimizedClient = size; }
void HeadlessWindowSystem::SetHelpEngineAccepts(bool accepts) { m_helpAccepts = accepts; }
// A negative number means no limit. Lowering the capacity leaves the items a list already holds
// and affects later ListAddString calls.
void HeadlessWindowSystem::SetListCapacity(int items) { m_listCapacity = items; }

void HeadlessWindowSystem::Fail(const std::string& what) { m_fail(what); }

// Builds the menu afresh on each call from the template's flags, then adds what
// AppendSystemMenuSeparator and AppendSystemMenuItem stored for the dialog. A control, an unknown
// handle or a dialog without a system menu gives an empty list.
std::vector<SystemMenuItem> HeadlessWindowSystem::SystemMenu(WindowHandle window) const
{
    const Window* w = m_table.FindDialog(window);
    if (!w || !w->dialog->sysMenu)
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
    const Window* w = m_table.Find(window);
    return w ? (big ? w->bigIcon : w->smallIcon) : nullptr;
}

std::vector<int> HeadlessWindowSystem::ListReservations(WindowHandle list) const
{
    const Window* w = m_table.Find(list);
    return w ? w->native.reservations : std::vector<int>{};
}

int HeadlessWindowSystem::TextWrites(WindowHandle control) const
{
    const Window* w = m_table.Find(control);
    return w ? w->native.textWrites : 0;
}

void HeadlessWindowSystem::SetEvents(WindowEvents* events) { m_events = events; }

WindowHandle HeadlessWindowSystem::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    // Owner 0 means no owner. An unknown owner is refused before a handle is taken, so a failed
    // call leaves no trace in the table or the counters.
    if (owner != 0 && !m_table.Find(owner))
        return 0;
    // Handles count up from 1, which keeps 0 free to mean "no window". The dialog takes the first
    // and its controls the next ones in template order: a first dialog with three controls gets 1,
    // and its controls get 2, 3 and 4.
    const WindowHandle handle = m_nextHandle++;
    Simulated& w = m_table.AddDialog(handle, dialog, owner).native;
    w.client = {HorizontalPixels(dialog.cx), VerticalPixels(dialog.cy)};
    const int left = HorizontalPixels(dialog.x), top = VerticalPixels(dialog.y);
    // The outer rectangle adds a frame on both sides and one caption to the client size. A
    // template of 100 x 80 units has a client area of 150 x 130 pixels and an outer size of 156 x
    // 155. GetWindowRect uses the same constants to place controls, so the two must change
    // together.
    w.rect = {left, top, left + w.client.cx + 2 * kFrame, top + w.client.cy + kCaption + 2 * kFrame};
    for (const ControlTemplate& control : dialog.controls) {
        Simulated& c = m_table.AddControl(m_nextHandle++, handle).native;
        // Controls start as the template says, whereas the dialog itself keeps the default of
        // hidden until ShowWindow is called.
        c.visible = control.visible;
        c.enabled = !control.disabled;
    }
    ++m_created;
    return handle;
}

WindowHandle HeadlessWindowSystem::ControlAt(WindowHandle dialog, int index)
{
    return m_table.ControlAt(dialog, index);
}

void HeadlessWindowSystem::DestroyWindow(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    if (!w)
        return;
    // The event goes out while the dialog and its controls are still in the table, so the handler
    // can still read their state. Destroying a control raises no event here.
    if (w->IsDialog() && m_events)
        m_events->OnDestroy(window);
    w = m_table.Find(window); // the handler may have changed the table
    if (!w)
        return;
    // The control handles are copied first because the entry that w points to does not survive
    // Remove. The copy then serves to clear focus, capture and activation, which would otherwise
    // keep naming windows that are gone.
    std::vector<WindowHandle> gone = w->controls;
    gone.push_back(window);
    m_table.Remove(window);
    for (WindowHandle h : gone) {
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
    const Window* w = m_table.Find(window);
    return w ? w->parentOrOwner : 0;
}

// Runs queued steps until the dialog has a result or no longer exists. Returns the result, -1 when
// the window is not a dialog or was destroyed during the run, or kIdCancel when the script runs
// dry and the failure handler returns.
int HeadlessWindowSystem::RunModal(WindowHandle dialog)
{
    if (!m_table.FindDialog(dialog)) {
        Fail("RunModal of a window that is not a dialog");
        return -1;
    }
    // Steps run one at a time, so an EndModal during the run and one before it are alike:
    // the run ends as soon as it sees the result, at once when it was there first.
    ModalFrame frame{dialog, 0};
    // The list holds a pointer to a local variable, so the frame must be popped before this
    // function returns. Nested runs push and pop in stack order, which keeps the innermost one
    // last.
    m_frames.push_back(&frame);
    // The dialog is looked up anew at each check, since a step may destroy it or change the table.
    // No entry pointer is held across steps.
    const bool ended = RunStepsUntil([&] {
        const Window* w = m_table.Find(dialog);
        return !w || w->pendingResult;
    });
    m_frames.pop_back();
    Window* w = m_table.Find(dialog);
    if (!ended) {
        Fail("the script ran dry while the dialog \"" + (w ? w->text : std::string()) + "\" was running modally");
        return kIdCancel; // as if the user had closed it
    }
    // Taking the result out leaves the dialog with none pending, so a second RunModal of the same
    // dialog does not end at once with the old value.
    return w ? *std::exchange(w->pendingResult, std::nullopt) : -1;
}

// Stores the result and returns; the loop in RunModal notices it once the current step has
// finished. A second call before that replaces the first result.
void HeadlessWindowSystem::EndModal(WindowHandle dialog, int result)
{
    if (Window* w = m_table.FindDialog(dialog))
        w->pendingResult = result;
}

void HeadlessWindowSystem::ShowWindow(WindowHandle window, bool visible)
{
    if (Window* w = m_table.Find(window))
        w->native.visible = visible;
}

bool HeadlessWindowSystem::IsVisible(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    return w && w->native.visible;
}

void HeadlessWindowSystem::EnableWindow(WindowHandle window, bool enabled)
{
    Window* w = m_table.Find(window);
    if (!w)
        return;
    w->native.enabled = enabled;
    // Only a focused control hands the focus on; disabling a dialog leaves the focus where it is.
    // The disabled flag is already stored when ControlStates gathers the dialog's controls.
    if (!enabled && m_focus == window && !w->IsDialog()) {
        const WindowHandle next = m_table.FocusAfterDisabling(window, ControlStates(w->parentOrOwner));
        TakeFocus(next); // a disabled control cannot keep the focus
    }
}

bool HeadlessWindowSystem::IsEnabled(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    return w && w->native.enabled;
}

void HeadlessWindowSystem::TakeFocus(WindowHandle window)
{
    m_focus = window;
    m_table.NoteFocus(window);
}

// Zero clears the focus and an unknown handle is ignored. Whether the window is visible or enabled
// is not checked here.
void HeadlessWindowSystem::SetFocus(WindowHandle window)
{
    if (window == 0 || m_table.Find(window))
        TakeFocus(window);
}

WindowHandle HeadlessWindowSystem::GetFocus() { return m_focus; }
WindowHandle HeadlessWindowSystem::GetCapture() { return m_capture; }
void HeadlessWindowSystem::ReleaseCapture() { m_capture = 0; }

void HeadlessWindowSystem::SetActiveWindow(WindowHandle window)
{
    if (window != 0 && !m_table.Find(window))
        return;
    m_active = window;
    // A dialog activated again, as when a modal box it owned has closed, gives the focus back
    // to the control of its own that had it last; a focus already inside it stays.
    const Window* dialog = m_table.FindDialog(window);
    // Zero or a control's handle ends here, with the activation recorded and the focus unchanged.
    if (!dialog)
        return;
    if (m_focus == window || m_table.IndexIn(window, m_focus) >= 0)
        return;
    // The remembered control may have become unable to take the focus since; then the focus stays
    // as it was. Assigning m_focus directly is enough, because the dialog already remembers this
    // control.
    if (CanTakeFocus(dialog->focus))
        m_focus = dialog->focus;
}

// Only dialogs store a screen rectangle. A control's is worked out on each call from its parent's,
// so controls follow MoveWindow without being updated. The parent is used unchecked, which
// requires a control's dialog to stay in the table as long as the control does.
Rect HeadlessWindowSystem::GetWindowRect(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    if (!w)
        return {};
    if (w->IsDialog())
        return w->native.rect;
    // A control: its template rectangle inside the parent's client area.
    const Rect& parent = m_table.Find(w->parentOrOwner)->native.rect;
    // With the dialog at (0, 0), a control at (10, 10) units starts at 3 + 15 = 18 pixels across
    // and 3 + 19 + 16 = 38 down.
    const int left = parent.left + kFrame + HorizontalPixels(w->control->x);
    const int top = parent.top + kFrame + kCaption + VerticalPixels(w->control->y);
    return {left, top, left + HorizontalPixels(w->control->cx), top + VerticalPixels(w->control->cy)};
}

Rect HeadlessWindowSystem::GetClientRect(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    if (!w)
        return {};
    if (!w->IsDialog())
        return {0, 0, HorizontalPixels(w->control->cx), VerticalPixels(w->control->cy)};
    // Minimizing sets a flag and leaves the normal client size stored, so Restore has nothing to
    // recompute. The outer rectangle from GetWindowRect does not change either.
    const Size size = w->native.minimized ? m_minimizedClient : w->native.client;
    return {0, 0, size.cx, size.cy};
}

Rect HeadlessWindowSystem::GetWorkArea() { return m_workArea; }

void HeadlessWindowSystem::MoveWindow(WindowHandle window, int x, int y)
{
    Window* w = m_table.FindDialog(window);
    if (!w)
        return;
    Rect& rect = w->native.rect;
    // Width and height are read from the old rectangle before the assignment takes place, so the
    // size is kept: (10, 10, 166, 165) moved to (0, 0) becomes (0, 0, 156, 155).
    rect = {x, y, x + rect.Width(), y + rect.Height()};
}

bool HeadlessWindowSystem::IsMinimized(WindowHandle window)
{
    const Window* w = m_table.Find(window);
    return w && w->native.minimized;
}

void HeadlessWindowSystem::Minimize(WindowHandle window)
{
    if (Window* w = m_table.FindDialog(window))
        w->native.minimized = true;
}

void HeadlessWindowSystem::Restore(WindowHandle window)
{
    if (Window* w = m_table.FindDialog(window))
        w->native.minimized = false;
}

void HeadlessWindowSystem::SetIcon(WindowHandle window, bool big, const IconResource* icon)
{
    // The pointer itself is stored and later returned by Icon, so the resource must outlive its
    // use here.
    if (Window* w = m_table.Find(window))
        (big ? w->bigIcon : w->smallIcon) = icon;
}

void HeadlessWindowSystem::AppendSystemMenuSeparator(WindowHandle window)
{
    if (Window* w = m_table.FindDialog(window))
        w->systemMenu.push_back({true, 0, ""});
}

void HeadlessWindowSystem::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    if (Window* w = m_table.FindDialog(window))
        w->systemMenu.push_back({false, command, std::string(text)});
}

Size HeadlessWindowSystem::GetIconSize() { return m_iconSize; }

PaintHandle HeadlessWindowSystem::BeginPaint(WindowHandle window)
{
    // One painting can be open at a time. A second BeginPaint before EndPaint gets 0, and drawing
    // with 0 is reported as a failure.
    if (!m_table.Find(window) || m_paint != 0)
        return 0;
    m_paint = 1;
    m_paintWindow = window;
    return m_paint;
}

void HeadlessWindowSystem::EraseIconBackground(PaintHandle paint)
{
    // The separate test for 0 is needed because m_paint is also 0 when no painting is open, so
    // comparing the two alone would accept a null handle.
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
    // A handle that does not match leaves the open painting as it is.
    if (paint == m_paint) {
        m_paint = 0;
        m_paintWindow = 0;
    }
}

void HeadlessWindowSystem::SetWaitCursor(bool on) { m_waitCursor = on; }

std::string HeadlessWindowSystem::GetText(WindowHandle control)
{
    const Window* w = m_table.Find(control);
    if (!w)
        return {};
    // A drop-down list shows its selected item, so its text comes from there and is empty without
    // a selection. Testing w->control first lets a window without a control template, such as a
    // dialog, fall through to its own text. The index relies on the range check in
    // ListSetSelection.
    if (w->control && w->control->kind == ControlKind::DropDownList) {
        const Simulated& list = w->native;
        return list.listSelection < 0 ? std::string() : list.items[static_cast<std::size_t>(list.listSelection)];
    }
    return w->text;
}

void HeadlessWindowSystem::SetText(WindowHandle control, std::string_view text)
{
    Window* w = m_table.Find(control);
    if (!w)
        return;
    w->text = std::string(text);
    w->native.selFirst = w->native.selLast = 0; // a new text puts the caret at its start
    // Counts writes, not changes: setting the same text again adds one too.
    ++w->native.textWrites;
}

void HeadlessWindowSystem::SelectAllText(WindowHandle control)
{
    if (Window* w = m_table.Find(control)) {
        w->native.selFirst = 0;
        // The end is exclusive and counted in bytes: "abc" selects [0, 3), and an empty text gives
        // [0, 0).
        w->native.selLast = static_cast<int>(w->text.size());
    }
}

int HeadlessWindowSystem::ListAddString(WindowHandle list, const CString& text)
{
    Window* w = m_table.FindControl(list);
    if (!w || w->control->kind != ControlKind::DropDownList)
        return -1;
    std::vector<std::string>& items = w->native.items;
    // With a capacity of 2, the first two calls return 0 and 1 and the third returns -1 without
    // adding anything. A capacity of 0 refuses every item.
    if (m_listCapacity >= 0 && static_cast<int>(items.size()) >= m_listCapacity)
        return -1;
    items.emplace_back(text.view());
    return static_cast<int>(items.size()) - 1;
}

int HeadlessWindowSystem::ListGetCount(WindowHandle list)
{
    const Window* w = m_table.Find(list);
    return w ? static_cast<int>(w->native.items.size()) : 0;
}

std::string HeadlessWindowSystem::ListGetText(WindowHandle list, int index)
{
    const Window* w = m_table.Find(list);
    if (!w || index < 0 || index >= static_cast<int>(w->native.items.size()))
        return {};
    return w->native.items[static_cast<std::size_t>(index)];
}

int HeadlessWindowSystem::ListGetSelection(WindowHandle list)
{
    const Window* w = m_table.Find(list);
    return w ? w->native.listSelection : -1;
}

void HeadlessWindowSystem::ListSetSelection(WindowHandle list, int index)
{
    Window* w = m_table.Find(list);
    if (!w)
        return;
    Simulated& box = w->native;
    // An index outside the list clears the selection: with three items, 3 and -1 both store -1.
    box.listSelection = index >= 0 && index < static_cast<int>(box.items.size()) ? index : -1;
}

void HeadlessWindowSystem::ListReserve(WindowHandle list, int items, int)
{
    // The request is recorded for ListReservations and has no effect on the items or the capacity.
    if (Window* w = m_table.Find(list))
        w->native.reservations.push_back(items);
}

bool HeadlessWindowSystem::IsChecked(WindowHandle button)
{
    const Window* w = m_table.Find(button);
    return w && w->native.checked;
}

void HeadlessWindowSystem::SetChecked(WindowHandle button, bool checked)
{
    if (Window* w = m_table.Find(button))
        w->native.checked = checked;
}

// Records the box, then runs queued steps until one of them answers it. An answer of 0 means the
// box is still open, so a button id must not be 0.
int HeadlessWindowSystem::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                                     MessageBoxIcon icon, MessageBoxButtons buttons)
{
    m_boxes.push_back({owner, std::string(text), std::string(caption), icon, buttons, 0});
    // The box is kept by index, not by reference, because a step may open another box, and growing
    // m_boxes can move the records.
    const std::size_t index = m_boxes.size() - 1;
    // The box takes the focus while it is open and gives it back when it closes.
    const WindowHandle focus = m_focus;
    m_focus = 0;
    ModalFrame frame{0, index};
    m_frames.push_back(&frame);
    const bool answered = RunStepsUntil([&] { return m_boxes[index].answer != 0; });
    m_frames.pop_back();
    // If a step destroyed the window that had the focus, there is nothing to give it back to, and
    // the focus stays as the steps left it.
    if (m_table.Find(focus))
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
    // The request is recorded before the result is known, so HelpRequests also lists those the
    // engine is set to refuse.
    m_help.push_back({owner, std::string(helpFile), command, data, m_waitCursor});
    return m_helpAccepts;
}

} // namespace platform::headless
