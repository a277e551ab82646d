// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_impl.h"

#include <cwchar>

// What the system tells a dialog, and what of it reaches the framework. The system's own
// dialog procedure does the rest: keys, focus, default buttons, radio groups, painting.
namespace platform::win32 {

namespace {

// The notifications the seam carries, each from the kind of control that sends it.
bool Reported(const ControlTemplate& control, int code)
{
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoRadioButton:
        return code == kNotifyClicked;
    case ControlKind::DropDownList:
        return code == kNotifySelChange;
    case ControlKind::Edit:
    case ControlKind::MultiLineEdit:
        return code == kNotifyEditChange;
    default:
        return false;
    }
}

// The system commands the framework decides on; moving, the menu keys and the rest stay the
// system's.
bool FrameworkSysCommand(WPARAM command)
{
    const UINT masked = static_cast<UINT>(command) & 0xFFF0;
    return masked < 0xF000 || masked == SC_CLOSE || masked == SC_MINIMIZE || masked == SC_RESTORE;
}

// The number of characters of text on the clipboard, 0 when it holds none.
std::size_t ClipboardTextLength(HWND owner)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return 0;
    std::size_t length = 0;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            length = std::wcslen(text);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}

} // namespace

// The system's edit cuts a paste at its limit, and what is left may read as another number
// ("5", blanks, "7" cut after the blanks reads as 5): a paste that does not fit is refused
// whole, and the box keeps its text.
LRESULT CALLBACK RefuseOverlongPaste(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, &RefuseOverlongPaste, 0);
    if (message == WM_PASTE) {
        DWORD first = 0, last = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        const auto kept = static_cast<std::size_t>(GetWindowTextLengthW(edit)) - (last - first);
        const auto limit = static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
        if (kept + ClipboardTextLength(edit) > limit)
            return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

namespace {

INT_PTR Handled(HWND dialog, LRESULT result)
{
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

} // namespace

// The system's button control gives a radio button the tab-stop style while it is checked,
// so Tab would stop on the checked unit button that the template says is none: after every
// check change, the layer's own and the person's, each radio button has the style exactly
// when its template does.
void Win32WindowSystem::Impl::KeepTemplateTabStops(HWND dialog)
{
    const Window* entry = FindDialog(dialog);
    if (!entry)
        return;
    for (const WindowHandle handle : entry->controls) {
        const Window* control = windows.Find(handle);
        if (!control || control->control->kind != ControlKind::AutoRadioButton)
            continue;
        const HWND button = ToHwnd(handle);
        const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
        const LONG_PTR wanted = control->control->tabStop ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
        if (wanted != style)
            SetWindowLongPtrW(button, GWL_STYLE, wanted);
    }
}

INT_PTR CALLBACK Win32WindowSystem::Impl::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return FALSE; // the framework gives the first focus
    }
    auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return impl ? impl->OnMessage(dialog, message, wParam, lParam) : FALSE;
}

INT_PTR Win32WindowSystem::Impl::OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* entry = FindDialog(dialog);
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        const HWND from = reinterpret_cast<HWND>(lParam);
        if (entry && from && code == BN_CLICKED)
            KeepTemplateTabStops(dialog);
        if (quiet > 0 || !entry || !events)
            return TRUE;
        if (from) {
            Window* control = FindControl(from);
            if (!control || !Reported(*control->control, code))
                return TRUE;
            // A list reports a choice also of the item it already shows, an edit a paste into
            // a full box; only a change is one.
            if (code == kNotifySelChange) {
                const int now = static_cast<int>(SendMessageW(from, CB_GETCURSEL, 0, 0));
                if (now == control->native.reportedSelection)
                    return TRUE;
                control->native.reportedSelection = now;
            } else if (code == kNotifyEditChange) {
                std::wstring now = WindowTextOf(from);
                if (now == control->native.reportedText)
                    return TRUE;
                control->native.reportedText = std::move(now);
            }
        } else if (code != kNotifyClicked) {
            return TRUE; // an accelerator's: the program has none
        }
        events->OnCommand(FromHwnd(dialog), id, code);
        return TRUE;
    }
    case WM_SYSCOMMAND:
        if (!entry || !events || !FrameworkSysCommand(wParam))
            return FALSE;
        events->OnSysCommand(FromHwnd(dialog), static_cast<unsigned>(wParam));
        return Handled(dialog, 0);
    case WM_HELP:
        // While a message box is open, its own help callback reports the key.
        if (boxOwners.empty())
            HelpKey(dialog);
        return Handled(dialog, TRUE);
    case WM_PAINT:
        return entry && Paint(dialog) ? Handled(dialog, 0) : FALSE;
    case kResumeListRedraw:
        ResumeListRedraw(reinterpret_cast<HWND>(lParam));
        return Handled(dialog, 0);
    case WM_QUERYDRAGICON:
        if (!entry || !entry->bigIcon)
            return FALSE;
        return Handled(dialog, reinterpret_cast<LRESULT>(Icon(entry->bigIcon, GetSystemMetrics(SM_CXICON))));
    case WM_CONTEXTMENU: {
        // A right click on the window's background opens its system menu, as on the title bar.
        if (reinterpret_cast<HWND>(wParam) != dialog || !entry || !entry->dialog->sysMenu)
            return FALSE;
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) {
            RECT r{};
            ::GetWindowRect(dialog, &r);
            at = {r.left, r.top};
        }
        const UINT command = static_cast<UINT>(TrackPopupMenu(
            GetSystemMenu(dialog, FALSE), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr));
        if (command != 0)
            PostMessageW(dialog, WM_SYSCOMMAND, command, 0);
        return Handled(dialog, 0);
    }
    default:
        return FALSE;
    }
}

} // namespace platform::win32
