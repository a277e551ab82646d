// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/cstring.h"
#include "seam/dialog_template.h"
#include "seam/resource_module.h"

#include <cstdint>
#include <string>
#include <string_view>

// The one seam between the framework and a window system. The framework drives a window
// system only through this interface, and hears back only through WindowEvents. Text crosses
// it as single-byte text; each window system converts at its own edge.
//
// What every window system keeps to (the dialog manager's contract, one test table runs it
// against each of them):
// - CreateDialogWindow builds the window and its controls in template order, invisible.
// - Tab and Shift+Tab move the focus among visible, enabled tab stops in template order.
//   A radio button is a tab stop exactly when its template says so, checked or not.
// - A label's or group box's mnemonic (Alt+letter) focuses the control directly after it in
//   template order; when that control cannot take the focus (disabled or hidden), nothing
//   happens. A button's mnemonic clicks it: a push button takes the focus and sends its
//   command; a radio button takes the focus, is checked, then clicked.
// - A plain letter or digit on a control that reads no characters (a button) is the same
//   mnemonic; an edit types it, and a list chooses the next item it starts.
// - An arrow on a control that reads no arrows (a button) moves the focus to the next (Down,
//   Right) or previous (Up, Left) visible, enabled control of its group, wrapping, a group
//   box included; a group runs from the last control at or before the focus that starts one
//   up to the next one that does. A radio button moved to is checked and clicked, unless it
//   was checked already. An edit and a list keep their arrows; a list moves its selection.
// - Disabling the control that has the focus moves the focus back to the control that had it
//   before (the one the person was using), else to the next tab stop.
// - A paste that would take a single-line edit beyond kEditTextLimit is refused whole.
// - A list shows each bidirectional control of an item in an isolate of its own, and gives the
//   item's bytes back as they came.
// - Enter sends the command of the focused push button, or else of the default push button
//   (IDOK when there is none); Enter in a multi-line edit that wants it goes to that edit.
//   Escape sends IDCANCEL. The close box and Alt+F4 send the system command SC_CLOSE.
// - Clicking an automatic radio button checks it, unchecks the other radio buttons of its
//   group (from the last control that starts a group up to the next one), then sends
//   BN_CLICKED.
// - EndModal before RunModal makes that RunModal return the result at once; during the run,
//   once the current event is handled.
// - Only the user's own actions raise events. A call through this interface never calls
//   back, except DestroyWindow (OnDestroy) and the modal runs, which deliver the user's
//   actions while they run.
// - F1 pressed anywhere in the program's windows, message boxes included, raises OnHelpKey.
namespace platform {

using WindowHandle = std::uint32_t; // 0 is no window
using PaintHandle = std::uint32_t;  // 0 is no painting context

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int cx = 0, cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Command and notification codes that cross the seam, with their Win32 values.
inline constexpr int kNotifyClicked = 0;        // BN_CLICKED; also a menu or keyboard command
inline constexpr int kNotifySelChange = 1;      // CBN_SELCHANGE
inline constexpr int kNotifyEditChange = 0x300; // EN_CHANGE

// The most characters a single-line edit takes from the person, typed or pasted: the system
// edit control's default, which the boxes keep. A paste that would take the box beyond it is
// refused whole and the box keeps its text: a paste cut short could read as another number.
inline constexpr int kEditTextLimit = 32767;

// The dialog manager's commands and the answers of a message box, with their Win32 values.
inline constexpr int kIdOk = 1;     // IDOK
inline constexpr int kIdCancel = 2; // IDCANCEL
inline constexpr int kIdYes = 6;    // IDYES
inline constexpr int kIdNo = 7;     // IDNO

inline constexpr unsigned kSysCommandMinimize = 0xF020; // SC_MINIMIZE
inline constexpr unsigned kSysCommandClose = 0xF060;    // SC_CLOSE
inline constexpr unsigned kSysCommandRestore = 0xF120;  // SC_RESTORE

enum class MessageBoxIcon : std::uint8_t { None, Exclamation, Information, Question, Stop };
enum class MessageBoxButtons : std::uint8_t { Ok, OkCancel, YesNo, YesNoCancel };

enum class HelpCommand : std::uint8_t { Context, Quit };

struct KeyModifiers {
    bool shift = false, control = false, alt = false;
    bool Any() const { return shift || control || alt; }
};

// The framework's side: a window system reports the user's actions here.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    // A control's notification (id, code), or a dialog manager command such as IDOK or
    // IDCANCEL (code kNotifyClicked), for the dialog window it happened in.
    virtual void OnCommand(WindowHandle dialog, int id, int code) = 0;
    // A system command: the system menu's items, the title bar's buttons, Alt+F4.
    virtual void OnSysCommand(WindowHandle dialog, unsigned command) = 0;
    // F1 with the modifiers held. window is the window with the focus or, while a message
    // box is open, the box's owner (0 when it has none).
    virtual void OnHelpKey(WindowHandle window, KeyModifiers modifiers) = 0;
    // The dialog must be painted. Returns false when the framework leaves the painting to
    // the window system's usual drawing.
    virtual bool OnPaint(WindowHandle dialog) = 0;
    // The dialog window is being destroyed; its controls still exist.
    virtual void OnDestroy(WindowHandle dialog) = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual void SetEvents(WindowEvents* events) = 0;

    // --- windows -------------------------------------------------------------------
    // Builds the dialog and its controls, invisible; 0 on failure. owner may be 0.
    virtual WindowHandle CreateDialogWindow(const DialogTemplate& dialog, WindowHandle owner) = 0;
    // The control built from template entry index, or 0.
    virtual WindowHandle ControlAt(WindowHandle dialog, int index) = 0;
    // Raises OnDestroy, then destroys the window and its controls.
    virtual void DestroyWindow(WindowHandle window) = 0;
    // A control's dialog, or a dialog's owner; 0 at the top.
    virtual WindowHandle ParentOrOwner(WindowHandle window) = 0;

    // Runs the dialog's modal loop until EndModal; returns its result.
    virtual int RunModal(WindowHandle dialog) = 0;
    // Makes the running RunModal of dialog return result once the current event is handled.
    virtual void EndModal(WindowHandle dialog, int result) = 0;

    virtual void ShowWindow(WindowHandle window, bool visible) = 0;
    // A control's own visibility: a control nobody hid is visible also in a dialog not yet shown.
    virtual bool IsVisible(WindowHandle window) = 0;
    virtual void EnableWindow(WindowHandle window, bool enabled) = 0;
    virtual bool IsEnabled(WindowHandle window) = 0;
    virtual void SetFocus(WindowHandle window) = 0;
    virtual WindowHandle GetFocus() = 0;
    virtual WindowHandle GetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void SetActiveWindow(WindowHandle window) = 0;

    // Geometry in screen pixels: the outer rectangle, the client size, the work area (the
    // screen less panels and task bars), and a move of the window's outer top-left corner.
    virtual Rect GetWindowRect(WindowHandle window) = 0;
    virtual Rect GetClientRect(WindowHandle window) = 0;
    virtual Rect GetWorkArea() = 0;
    virtual void MoveWindow(WindowHandle window, int x, int y) = 0;
    virtual bool IsMinimized(WindowHandle window) = 0;
    virtual void Minimize(WindowHandle window) = 0;
    virtual void Restore(WindowHandle window) = 0;

    virtual void SetIcon(WindowHandle window, bool big, const IconResource* icon) = 0;
    virtual void AppendSystemMenuSeparator(WindowHandle window) = 0;
    virtual void AppendSystemMenuItem(WindowHandle window, unsigned command, std::string_view text) = 0;
    virtual Size GetIconSize() = 0; // the system's standard icon size

    // Painting the dialog from within OnPaint: the background behind a minimised icon, then
    // the icon itself.
    virtual PaintHandle BeginPaint(WindowHandle window) = 0;
    virtual void EraseIconBackground(PaintHandle paint) = 0;
    virtual void DrawIcon(PaintHandle paint, int x, int y, const IconResource* icon) = 0;
    virtual void EndPaint(PaintHandle paint) = 0;

    virtual void SetWaitCursor(bool on) = 0;

    // --- controls ------------------------------------------------------------------
    virtual std::string GetText(WindowHandle control) = 0;
    virtual void SetText(WindowHandle control, std::string_view text) = 0;
    virtual void SelectAllText(WindowHandle control) = 0;

    // Drop-down lists. Indexes run from 0; -1 is no selection.
    // Appends an item and returns its index, or -1. The list may keep a share of text (a
    // count's increment) instead of a copy, so a long catalogue costs no copy per name.
    virtual int ListAddString(WindowHandle list, const CString& text) = 0;
    virtual int ListGetCount(WindowHandle list) = 0;
    virtual std::string ListGetText(WindowHandle list, int index) = 0;
    virtual int ListGetSelection(WindowHandle list) = 0;
    virtual void ListSetSelection(WindowHandle list, int index) = 0; // out of range: none
    virtual void ListReserve(WindowHandle list, int items, int bytes) = 0;

    virtual bool IsChecked(WindowHandle button) = 0;
    virtual void SetChecked(WindowHandle button, bool checked) = 0;

    // --- modal boxes and help --------------------------------------------------------
    // Shows a modal box owned by owner (0 for none) and returns the button's command id
    // (IDOK, IDCANCEL, IDYES, IDNO) once the user dismisses it.
    virtual int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, MessageBoxIcon icon,
                           MessageBoxButtons buttons) = 0;

    // The help engine: opens (or raises) help for file at context, or tells it to quit.
    // Returns false when the engine refuses the request.
    virtual bool WinHelp(WindowHandle owner, std::string_view helpFile, HelpCommand command, std::uint32_t data) = 0;
};

} // namespace platform
