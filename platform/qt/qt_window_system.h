// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/window_system.h"

#include <memory>

class QWidget;

// The window system on a desktop: Qt 6 Widgets. Nothing outside this folder sees a Qt type
// except through the two test hooks at the end of QtWindowSystem.
namespace platform::qt {

class QtWorkings;

class QtWindowSystem final : public WindowSystem {
public:
    // resources supplies the pictures of static icon controls. A QtSession must exist.
    explicit QtWindowSystem(const ResourceModule& resources);
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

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

    // --- for tests that act on the real widgets ----------------------------------------
    QWidget* Widget(WindowHandle window) const;
    WindowHandle HandleOf(const QWidget* widget) const; // the widget's control or dialog, or 0
    QWidget* OpenMessageBox() const;                    // the innermost open box, or null
    QWidget* HelpWindow() const;                        // null while help is closed

private:
    std::unique_ptr<QtWorkings> m; // the workings, private to this folder
};

} // namespace platform::qt
