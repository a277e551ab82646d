// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/window_table.h"
#include "runtime/cstring.h"
#include "seam/resource_module.h"
#include "seam/window_system.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct DomEvent;

// The window system of a browser page: every dialog is an element of the page, its controls
// positioned elements built from the template (dialog units to pixels from the page's font),
// and a message box an alert dialog of the page. The state the seam asks about is kept here,
// in the shared window table; the page's script (web_dom.js) shows it and queues what a
// person does, and the modal runs take those actions one at a time through the key dispatch
// and the dialog manager's rules, as the headless and Qt window systems do.
// WebWindowSystem's members are defined in:
//   web_window_system.cpp  the seam's windows and controls
//   web_user_actions.cpp   modal runs, message boxes and what a person does in them
//   web_help.cpp           the help window (its page side: web_help.js)
namespace platform::web {

class WebWindowSystem final : public WindowSystem {
public:
    WebWindowSystem();
    ~WebWindowSystem() override;

    // --- for a test that acts as a person from inside the page ---------------------------
    // Carries out the actions the page has queued, now, as a modal run would; outside a run
    // every dialog takes them.
    void HandlePendingActions();
    // Runs step once, when the next modal run (a dialog's or a message box's) is under way
    // and about to wait for the person.
    void OnNextModalRun(std::function<void()> step);
    bool MessageBoxOpen() const { return m_box != nullptr; } // for tests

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

private:
    // What the page's element cannot be asked for, or is asked for too often to ask it.
    struct Element {
        bool visible = false, enabled = true, checked = false;
        std::vector<CString> items; // a list's, sharing the catalogue's names
        int listSelection = -1;
        Rect rect; // a dialog's outer rectangle, in the page's pixels
    };
    using Window = WindowTable<Element>::Entry;

    int PixelsAcross(int dialogUnits) const;
    int PixelsDown(int dialogUnits) const;
    void BuildControl(WindowHandle dialog, const DialogTemplate& dialog_template, int index);

    // --- web_user_actions.cpp ------------------------------------------------------------
    // Takes the page's next action and carries it out; the innermost run's dialog (0 while a
    // message box is open) decides which actions count.
    void HandleNext();
    void Carry(const DomEvent& event);
    void Handle(const DomEvent& event);
    void StartModalRun();
    void HandleKey(WindowHandle dialog, const DomEvent& event);
    void HandleBoxAction(const DomEvent& event);
    void Click(WindowHandle control);
    void CheckRadio(WindowHandle radio);
    void FocusControl(WindowHandle control, bool selectAll);
    bool CanTakeFocus(WindowHandle control) const;
    std::vector<dialog_manager::ControlState> ControlStates(WindowHandle dialog) const;

    WindowTable<Element> m_table;
    WindowHandle m_nextHandle = 1;
    WindowEvents* m_events = nullptr;
    std::vector<WindowHandle> m_runs; // the dialogs running modally, innermost last
    // The open message box: its owner and buttons, its answer once given, and what it
    // shows, to show it again after a box opened over it.
    struct OpenBox {
        WindowHandle owner = 0;
        MessageBoxButtons buttons = MessageBoxButtons::Ok;
        int answer = 0;
        std::u16string text, caption;
        int icon = 0;
    };
    OpenBox* m_box = nullptr;
    std::function<void()> m_onModalRun;
    int m_baseX = 6, m_baseY = 13; // the page font's base units
};

// Tells the page that the program has ended, once its windows have left it.
void AnnounceEnd();

} // namespace platform::web
