// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/window_system.h"

#include <cstdint>
#include <memory>
#include <string>

// The window system on Windows: the system's own dialogs, dialog manager, system menu,
// message boxes and painting. Nothing outside this folder sees a system type; a handle of
// the seam is the system's window handle, which fits in 32 bits on either architecture.
// Win32WindowSystem's members are defined in win32_window_system.cpp, the seam's calls, each
// handed to its workings, Win32WindowSystem::Impl (win32_impl.h), whose members are in:
//   win32_building.cpp          building dialogs and controls from their templates
//   win32_dialog_procedure.cpp  what the system tells a dialog, the template's tab stops
//   win32_keyboard.cpp          modal runs, keys, the focus
//   win32_message_box.cpp       message boxes
//   win32_painting.cpp          icons and painting
//   win32_text.cpp              text as the framework's bytes
//   win32_help_window.cpp       the help window
namespace platform::win32 {

// The running program's full path, read as the system holds it (UTF-16) and given as the
// framework's single-byte text in UTF-8: the text edge shows it as it was and the runtime
// opens the help file beside it by its full name, whatever letters the path holds.
std::string ProgramPath();

class Win32WindowSystem final : public WindowSystem {
public:
    // resources supplies the pictures of icons and static icon controls.
    explicit Win32WindowSystem(const ResourceModule& resources);
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    void SetEvents(WindowEvents* events) override;
    WindowHandle CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner) override;
    WindowHandle ControlAt(WindowHandle dialog, int index) override;
    void DestroyWindow(WindowHandle window) override;
    WindowHandle ParentOrOwner(WindowHandle window) override;
    int RunModal(WindowHandle dialog) override;
    void EndModal(WindowHandle dialog, int result) override;
    void ShowWindow(WindowHandle window, bool visible) override;
    bool IsVisible(WindowHandle window) override;
    void EnableWindow(WindowHandle window, bool enabled) override;
    bool IsEnabled(WindowHandle window) override;
    void SetFocus(WindowHandle window) override;
    WindowHandle GetFocus() override;
    WindowHandle GetCapture() override;
    void ReleaseCapture() override;
    void SetActiveWindow(WindowHandle window) override;
    Rect GetWindowRect(WindowHandle window) override;
    Rect GetClientRect(WindowHandle window) override;
    Rect GetWorkArea() override;
    void MoveWindow(WindowHandle window, int x, int y) override;
    bool IsMinimized(WindowHandle window) override;
    void Minimize(WindowHandle window) override;
    void Restore(WindowHandle window) override;
    void SetIcon(WindowHandle window, bool big, const IconResource* icon) override;
    void AppendSystemMenuSeparator(WindowHandle window) override;
    void AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text) override;
    Size GetIconSize() override;
    PaintHandle BeginPaint(WindowHandle window) override;
    void EraseIconBackground(PaintHandle paint) override;
    void DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon) override;
    void EndPaint(PaintHandle paint) override;
    void SetWaitCursor(bool on) override;
    std::string GetText(WindowHandle control) override;
    void SetText(WindowHandle control, std::string_view text) override;
    void SelectAllText(WindowHandle control) override;
    int ListAddString(WindowHandle list, const CString& text) override;
    int ListGetCount(WindowHandle list) override;
    std::string ListGetText(WindowHandle list, int index) override;
    int ListGetSelection(WindowHandle list) override;
    void ListSetSelection(WindowHandle list, int index) override;
    void ListReserve(WindowHandle list, int items, int bytes) override;
    bool IsChecked(WindowHandle button) override;
    void SetChecked(WindowHandle button, bool checked) override;
    int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, MessageBoxIcon icon,
                   MessageBoxButtons buttons) override;
    bool WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command, std::uint32_t data) override;

    // --- for tests that act on the real windows ----------------------------------------
    WindowHandle OpenMessageBox() const; // the innermost open message box, or 0
    WindowHandle HelpWindow() const;     // 0 while help is closed
    WindowHandle HelpView() const;       // the help window's text, or 0

    struct Impl; // the windows and their procedures, in this folder's sources

private:
    std::unique_ptr<Impl> m;
};

} // namespace platform::win32
