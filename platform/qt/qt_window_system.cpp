// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_window_system.h"

#include "qt/qt_workings.h"

// The seam's adapter: every call goes to the window system's workings (qt_workings.h).
namespace platform::qt {

// Passes the program's window calls on, with arguments and results unchanged, to a single
// QtWorkings object that is made with the adapter and destroyed with it. Callers name windows by
// WindowHandle, so no Qt type passes through the interface; Widget and HandleOf translate between
// handles and real widgets for tests. A dialog is created first, its controls are then reached
// through ControlAt, and RunModal holds the caller until EndModal supplies a result. No state is
// kept here besides the pointer to the workings.
QtWindowSystem::QtWindowSystem(const ResourceModule& resources) : m(std::make_unique<QtWorkings>(resources)) {}
// Defaulted here and not in the header, because the header only forward-declares QtWorkings and
// unique_ptr needs the complete type to delete it.
QtWindowSystem::~QtWindowSystem() = default;

void QtWindowSystem::SetEvents(WindowEvents* events) { m->SetEvents(events); }
WindowHandle QtWindowSystem::CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner)
{
    return m->CreateDialogWindow(dialog, owner);
}
WindowHandle QtWindowSystem::ControlAt(WindowHandle dialog, int index) { return m->ControlAt(dialog, index); }
void QtWindowSystem::DestroyWindow(WindowHandle window) { m->DestroyWindow(window); }
WindowHandle QtWindowSystem::ParentOrOwner(WindowHandle window) { return m->ParentOrOwner(window); }
// Unless a result is already waiting, this blocks in a nested event loop, so handlers for other
// windows, and further RunModal calls, can run before it returns. A handle that names no dialog
// gives -1.
int QtWindowSystem::RunModal(WindowHandle dialog) { return m->RunModal(dialog); }
// May come before RunModal: the result is then kept, and the next RunModal for that dialog returns
// it without waiting.
void QtWindowSystem::EndModal(WindowHandle dialog, int result) { m->EndModal(dialog, result); }
void QtWindowSystem::ShowWindow(WindowHandle window, bool visible) { m->ShowWindow(window, visible); }
bool QtWindowSystem::IsVisible(WindowHandle window) { return m->IsVisible(window); }
void QtWindowSystem::EnableWindow(WindowHandle window, bool enabled) { m->EnableWindow(window, enabled); }
bool QtWindowSystem::IsEnabled(WindowHandle window) { return m->IsEnabled(window); }
void QtWindowSystem::SetFocus(WindowHandle window) { m->SetFocus(window); }
WindowHandle QtWindowSystem::GetFocus() { return m->GetFocus(); }
WindowHandle QtWindowSystem::GetCapture() { return m->GetCapture(); }
// A mouse grab held by a widget that belongs to no known handle is left alone.
void QtWindowSystem::ReleaseCapture() { m->ReleaseCapture(); }
// A control's handle is accepted too: the dialog that holds it is raised and activated.
void QtWindowSystem::SetActiveWindow(WindowHandle window) { m->SetActiveWindow(window); }
Rect QtWindowSystem::GetWindowRect(WindowHandle window) { return m->GetWindowRect(window); }
Rect QtWindowSystem::GetClientRect(WindowHandle window) { return m->GetClientRect(window); }
Rect QtWindowSystem::GetWorkArea() { return m->GetWorkArea(); }
void QtWindowSystem::MoveWindow(WindowHandle window, int x, int y) { m->MoveWindow(window, x, y); }
bool QtWindowSystem::IsMinimized(WindowHandle window) { return m->IsMinimized(window); }
void QtWindowSystem::Minimize(WindowHandle window) { m->Minimize(window); }
void QtWindowSystem::Restore(WindowHandle window) { m->Restore(window); }
void QtWindowSystem::SetIcon(WindowHandle window, bool big, const IconResource* icon) { m->SetIcon(window, big, icon); }
void QtWindowSystem::AppendSystemMenuSeparator(WindowHandle window) { m->AppendSystemMenuSeparator(window); }
void QtWindowSystem::AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text)
{
    m->AppendSystemMenuItem(window, command, text);
}
Size QtWindowSystem::GetIconSize() { return m->GetIconSize(); }
PaintHandle QtWindowSystem::BeginPaint(WindowHandle window) { return m->BeginPaint(window); }
void QtWindowSystem::EraseIconBackground(PaintHandle paint) { m->EraseIconBackground(paint); }
void QtWindowSystem::DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon)
{
    m->DrawIcon(paint, x, y, icon);
}
void QtWindowSystem::EndPaint(PaintHandle paint) { m->EndPaint(paint); }
void QtWindowSystem::SetWaitCursor(bool on) { m->SetWaitCursor(on); }
std::string QtWindowSystem::GetText(WindowHandle control) { return m->GetText(control); }
void QtWindowSystem::SetText(WindowHandle control, std::string_view text) { m->SetText(control, text); }
void QtWindowSystem::SelectAllText(WindowHandle control) { m->SelectAllText(control); }
int QtWindowSystem::ListAddString(WindowHandle list, const CString& text) { return m->ListAddString(list, text); }
int QtWindowSystem::ListGetCount(WindowHandle list) { return m->ListGetCount(list); }
std::string QtWindowSystem::ListGetText(WindowHandle list, int index) { return m->ListGetText(list, index); }
int QtWindowSystem::ListGetSelection(WindowHandle list) { return m->ListGetSelection(list); }
void QtWindowSystem::ListSetSelection(WindowHandle list, int index) { m->ListSetSelection(list, index); }
void QtWindowSystem::ListReserve(WindowHandle list, int items, int bytes) { m->ListReserve(list, items, bytes); }
bool QtWindowSystem::IsChecked(WindowHandle button) { return m->IsChecked(button); }
void QtWindowSystem::SetChecked(WindowHandle button, bool checked) { m->SetChecked(button, checked); }
int QtWindowSystem::MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, MessageBoxIcon icon,
                               MessageBoxButtons buttons)
{
    return m->MessageBox(owner, text, caption, icon, buttons);
}
bool QtWindowSystem::WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command, std::uint32_t data)
{
    return m->WinHelp(owner, helpFile, command, data);
}

// Looks the handle up in the workings' table and gives out the bare pointer behind the entry. The
// caller borrows the widget and must not delete it; DestroyWindow is the way to end a window.
QWidget* QtWindowSystem::Widget(WindowHandle window) const
{
    // Find gives null for an unknown handle, so the entry is tested before its widget is read.
    QtWorkings::Window* entry = m->Find(window);
    return entry ? entry->native.widget.data() : nullptr;
}

// Climbs from the widget through its parents to the nearest one with a handle, so a part inside a
// control answers with that control.
WindowHandle QtWindowSystem::HandleOf(const QWidget* widget) const { return m->HandleOf(widget); }
QWidget* QtWindowSystem::OpenMessageBox() const { return m->OpenMessageBox(); }
QWidget* QtWindowSystem::HelpWindow() const { return m->HelpWindow(); }

} // namespace platform::qt
