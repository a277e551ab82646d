// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/dialog_manager.h"
#include "common/window_table.h"
#include "headless/user_input.h"
#include "seam/window_system.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A complete window system that lives in memory: no display, no clock, no threads. It keeps
// every window's state, runs modal loops and message boxes by pulling scripted user steps
// (see user_input.h and user_driver.h), and records what a person would see happen: message boxes, help
// requests and painting. Dialog units become pixels at a fixed 6 x 13 base unit, so every
// geometry is the same on every machine. Its windows are kept in the shared window table.
// HeadlessWindowSystem's members are defined in:
//   headless_window_system.cpp  the seam's calls, and what a test may set and read back
//   headless_user_input.cpp     UserInput: the script, a person's keys, clicks and picks
namespace platform::headless {

struct MessageBoxRecord {
    WindowHandle owner = 0;
    std::string text;
    std::string caption;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    int answer = 0; // the button that dismissed it; 0 while the box is open
};

struct HelpRecord {
    WindowHandle owner = 0;
    std::string file;
    HelpCommand command = HelpCommand::Context;
    std::uint32_t data = 0;
    bool waitCursor = false; // the wait cursor was showing while the engine was called
};

// The system menu as a person sees it: the system's items, then the framework's.
using platform::SystemMenuItem;

// One painting operation inside OnPaint.
struct PaintRecord {
    enum class Kind { EraseIconBackground, DrawIcon, DefaultPaint } kind = Kind::DefaultPaint;
    int x = 0, y = 0;
    const IconResource* icon = nullptr;
};

class HeadlessWindowSystem final : public WindowSystem, public UserInput {
public:
    HeadlessWindowSystem();
    ~HeadlessWindowSystem() override;

    // --- set-up a test may change ------------------------------------------------------
    // Called with a description whenever a script goes wrong; the default prints it and
    // aborts, so nothing fails silently.
    void SetFailureHandler(std::function<void(const std::string&)> handler);
    void SetWorkArea(Rect area);             // default (0, 0, 1024, 740)
    void SetIconSize(Size size);             // default 32 x 32
    void SetMinimizedClientSize(Size size);  // default 36 x 36
    void SetHelpEngineAccepts(bool accepts); // default true
    void SetListCapacity(int items);         // ListAddString fails beyond it; default none

    // --- what happened -----------------------------------------------------------------
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_boxes; }
    const std::vector<HelpRecord>& HelpRequests() const { return m_help; }
    const std::vector<PaintRecord>& Paints() const { return m_paints; }
    std::vector<SystemMenuItem> SystemMenu(WindowHandle window) const;
    const IconResource* Icon(WindowHandle window, bool big) const;
    std::vector<int> ListReservations(WindowHandle list) const; // items of each ListReserve
    int TextWrites(WindowHandle control) const;                 // SetText calls that reached the control
    int WindowsCreated() const { return m_created; }
    WindowHandle ActiveWindow() const { return m_active; }

    // --- WindowSystem ------------------------------------------------------------------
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

    // --- UserInput (headless_user_input.cpp) ---------------------------------------------
    void QueueStep(std::function<void()> step) override;
    std::size_t PendingSteps() const override;
    WindowHandle CurrentDialog() const override;
    WindowHandle ControlWithId(WindowHandle dialog, int id) const override;
    int IdOf(WindowHandle control) const override;
    bool MessageBoxOpen() const override;
    void Type(std::string_view text) override;
    void SelectText(WindowHandle edit, int first, int last) override;
    void Pick(WindowHandle list, int index) override;
    void Click(WindowHandle control) override;
    void Press(const key_dispatch::KeyPress& key) override;
    void ClickCloseBox() override;
    void ClickMinimizeBox() override;
    void ClickMinimized() override;
    void ChooseSystemMenuItem(unsigned command) override;
    void SendSysCommand(unsigned command) override;
    void Repaint() override;
    void HoldMouse(WindowHandle window) override;
    void Notify(WindowHandle control, int code) override;
    void Answer(int buttonId) override;
    std::vector<std::string> Items(WindowHandle list) const override;
    std::pair<int, int> TextSelection(WindowHandle edit) const override;

private:
    // What a toolkit would keep of a window, simulated. The record's text is the text as it
    // stands: these controls show bytes as they are, and what is typed becomes the bytes.
    struct Simulated {
        bool visible = false, enabled = true, checked = false, minimized = false;
        int selFirst = 0, selLast = 0; // edit selection [first, last)
        std::vector<std::string> items;
        int listSelection = -1;
        std::vector<int> reservations;
        int textWrites = 0;
        Rect rect;   // a dialog's outer rectangle on the screen
        Size client; // a dialog's client size when not minimised
    };
    using Window = WindowTable<Simulated>::Entry;
    // A running modal loop: a dialog's run, or a message box while it waits for an answer.
    struct ModalFrame {
        WindowHandle dialog = 0; // 0 for a message box
        std::size_t box = 0;     // a message box's index in m_boxes
    };

    void Fail(const std::string& what);
    // Pulls and runs steps until done() holds; false when the script ran dry first.
    bool RunStepsUntil(const std::function<bool()>& done);
    MessageBoxRecord* OpenBox();
    const MessageBoxRecord* OpenBox() const;
    // Why a person could not act on a dialog now, or empty when they can.
    std::string Blocked() const;
    // The dialog's controls as the dialog manager sees them, and the focus's index there.
    std::vector<dialog_manager::ControlState> ControlStates(WindowHandle dialog) const;
    int FocusIndex(WindowHandle dialog) const;
    bool CanTakeFocus(WindowHandle control) const;
    // Gives window the focus; its dialog remembers it, to hand it back on reactivation.
    void TakeFocus(WindowHandle window);
    void FocusControl(WindowHandle control, bool selectAll);
    void PressControl(WindowHandle control); // a click, or a button's mnemonic
    // A key while a message box is open: true when the box took it.
    bool PressInMessageBox(const MessageBoxRecord& box, const key_dispatch::KeyPress& key);
    void CarryOut(WindowHandle dialog, const key_dispatch::KeyPress& key, const key_dispatch::KeyAction& action);
    void ControlKey(const key_dispatch::KeyPress& key);
    static int ItemStartingWith(const Simulated& box, char letter);
    void Command(WindowHandle dialog, int id, int code);

    WindowTable<Simulated> m_table;
    WindowHandle m_nextHandle = 1;
    WindowHandle m_focus = 0, m_capture = 0, m_active = 0;
    WindowEvents* m_events = nullptr;
    std::vector<ModalFrame*> m_frames; // innermost last
    std::deque<std::function<void()>> m_steps;
    std::function<void(const std::string&)> m_fail;
    std::vector<MessageBoxRecord> m_boxes;
    std::vector<HelpRecord> m_help;
    std::vector<PaintRecord> m_paints;
    PaintHandle m_paint = 0;
    WindowHandle m_paintWindow = 0;
    Rect m_workArea{0, 0, 1024, 740};
    Size m_iconSize{32, 32};
    Size m_minimizedClient{36, 36};
    bool m_helpAccepts = true;
    int m_listCapacity = -1;
    int m_created = 0;
    bool m_waitCursor = false;
};

} // namespace platform::headless
