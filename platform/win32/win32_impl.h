// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/dialog_manager.h"
#include "common/window_table.h"
#include "win32/win32_api.h"
#include "win32/win32_window_system.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the files of this folder share: the windows the layer made, in the shared window
// table with what the system does not keep of each, and the procedures that answer the
// system. A window's handle in the table is its system handle.
namespace platform::win32 {

inline HWND ToHwnd(WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }
inline WindowHandle FromHwnd(HWND hwnd) { return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd)); }

// The text edge: the framework's single-byte text as the system's UTF-16, and back.
std::wstring ToWide(std::string_view bytes);
std::wstring ToWideListItem(std::string_view bytes); // as the list shows it (DecodeListItem)
// A single-line box's subclass: a paste that does not fit is refused whole.
LRESULT CALLBACK RefuseOverlongPaste(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
std::string FromWide(std::wstring_view text);
std::wstring WindowTextOf(HWND window);

class HelpWindow;

struct Win32WindowSystem::Impl {
    explicit Impl(const ResourceModule& module);
    ~Impl();

    // What the layer keeps of a window beside the table's record, where the system keeps
    // nothing of its own. The record's focus is kept only for a dialog not yet shown: once
    // it shows, the system remembers its focus itself.
    struct Kept {
        std::wstring shown; // what the record's text became in the window
        // A control's own.
        std::vector<std::string> items; // a drop-down list's items as added
        int reportedSelection = -1;     // a drop-down list's selection as the framework knows it
        std::wstring reportedText;      // an edit's text as the framework knows it
        // A dialog's own.
        bool running = false, ended = false;
        int result = 0;
        bool iconsPending = false; // icons given while hidden, handed over as it shows
    };
    using Window = WindowTable<Kept>::Entry;

    // --- building (win32_building.cpp) -----------------------------------------------
    HWND Create(const DialogTemplate& dialog, HWND owner);
    void Destroy(HWND window);
    // The entry of a window the layer made; null for any other.
    Window* Find(HWND window) { return windows.Find(FromHwnd(window)); }
    Window* FindDialog(HWND dialog) { return windows.FindDialog(FromHwnd(dialog)); }
    Window* FindControl(HWND control) { return windows.FindControl(FromHwnd(control)); }
    // The dialog's controls as the dialog manager's rules read them.
    std::vector<dialog_manager::ControlState> ControlStates(HWND dialog) const;
    // A window's text as the framework's bytes (win32_text.cpp).
    std::string TextOf(HWND window, const Window& entry);

    // --- long list fills (win32_list_fill.cpp) ---------------------------------------
    static constexpr UINT kResumeListRedraw = WM_APP + 1; // to a list's dialog; lParam: the list
    void SuspendRedrawForFill(HWND list);
    void ResumeListRedraw(HWND list);

    // --- the dialog procedure (win32_dialog_procedure.cpp) ---------------------------
    void KeepTemplateTabStops(HWND dialog);
    static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // --- keyboard, focus and modal runs (win32_keyboard.cpp) -------------------------
    int RunModal(HWND dialog);
    void EndModal(HWND dialog, int result);
    // One message of a modal loop: to a dialog's manager, or else to its window.
    void Dispatch(MSG& message);
    bool ClaimCaptionMnemonic(HWND dialog, const MSG* message);
    void CarryOutCaptionMnemonic();
    void FilterDialogMessages(bool on);
    void SetFocus(HWND window);
    void NoteFocus(HWND control);
    void EnableWindow(HWND window, bool enabled);
    void FocusControl(HWND window);
    HWND GetFocus();
    void ShowDialog(HWND dialog, bool visible);
    static KeyModifiers HeldModifiers();
    void HelpKey(HWND window);

    // --- message boxes (win32_message_box.cpp) ---------------------------------------
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, MessageBoxIcon icon,
                   MessageBoxButtons buttons);
    HWND OpenMessageBox() const;

    // --- icons and painting (win32_painting.cpp) -------------------------------------
    const IconResource* IconById(int id) const;
    HICON Icon(const IconResource* icon, int size);
    void SetIcon(HWND dialog, bool big, const IconResource* icon);
    void ApplyPendingIcons(HWND dialog);
    PaintHandle BeginPaint(HWND window);
    HDC PaintContext(PaintHandle paint) const;
    void EndPaint(PaintHandle paint);
    bool Paint(HWND dialog);
    void SetWaitCursor(bool on);

    // --- help (win32_help_window.cpp) ------------------------------------------------
    bool ShowHelp(std::string_view path, std::uint32_t context, HWND owner);
    void CloseHelp();
    HWND OpenHelpWindow(); // null while help is closed

    const ResourceModule& resources;
    WindowEvents* events = nullptr;
    WindowTable<Kept> windows;
    int quiet = 0;               // while above 0, the layer's own calls run: their notifications are not the user's
    std::vector<HWND> modalRuns; // innermost last
    std::vector<HWND> boxOwners; // the owner of each open message box, innermost last
    std::optional<HWND> claimedMnemonic; // a caption's letter taken from the dialog manager: the control, or none
    HHOOK messageFilter = nullptr;

    struct Painting {
        HWND window = nullptr;
        PAINTSTRUCT paint{};
        HDC context = nullptr;
    };
    HWND paintWindow = nullptr; // the dialog whose WM_PAINT runs
    std::optional<Painting> painting;
    std::map<std::pair<const IconResource*, int>, HICON> icons;
    HCURSOR cursorBeforeWait = nullptr;

    std::unique_ptr<win32::HelpWindow> help;
};

// The layer's own calls: the notifications they cause (EN_CHANGE from setting a text, for
// one) are not the user's, and are not reported.
class QuietScope {
public:
    explicit QuietScope(Win32WindowSystem::Impl& impl) : m_impl(impl) { ++m_impl.quiet; }
    ~QuietScope() { --m_impl.quiet; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    Win32WindowSystem::Impl& m_impl;
};

} // namespace platform::win32
