// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32_impl.h"

// Modal runs, keys and the focus. A modal run is a loop of its own that hands every message
// to the system's dialog manager first (IsDialogMessageW): Tab, mnemonics, Enter, Escape and
// automatic radio buttons are the system's. F1 arrives as the system's WM_HELP.
namespace platform::win32 {

int Win32WindowSystem::Impl::RunModal(HWND dialog)
{
    Dialog* entry = FindDialog(dialog);
    if (!entry)
        return -1;
    if (entry->endedEarly) {
        const int result = *entry->endedEarly;
        entry->endedEarly.reset();
        return result;
    }
    if (!IsWindowVisible(dialog))
        ShowDialog(dialog, true);
    entry->running = true;
    entry->ended = false;
    modalRuns.push_back(dialog);
    MSG message{};
    for (;;) {
        entry = FindDialog(dialog);
        if (!entry || entry->ended)
            break;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the loop outside this one
            break;
        }
        if (got < 0)
            break;
        Dispatch(message);
    }
    std::erase(modalRuns, dialog);
    entry = FindDialog(dialog);
    if (!entry)
        return -1;
    entry->running = false;
    return entry->ended ? entry->result : IDCANCEL;
}

void Win32WindowSystem::Impl::EndModal(HWND dialog, int result)
{
    Dialog* entry = FindDialog(dialog);
    if (!entry)
        return;
    if (!entry->running) {
        entry->endedEarly = result;
        return;
    }
    entry->ended = true;
    entry->result = result;
    PostMessageW(dialog, WM_NULL, 0, 0); // wakes the loop, which then sees the end
}

void Win32WindowSystem::Impl::Dispatch(MSG& message)
{
    if (HelpWindowTakes(message))
        return;
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && FindDialog(root) && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

KeyModifiers Win32WindowSystem::Impl::HeldModifiers()
{
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return {held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)};
}

void Win32WindowSystem::Impl::HelpKey(HWND window)
{
    if (!events)
        return;
    HWND focus = ::GetFocus();
    const bool ours = focus && (FindDialog(focus) || FindControl(focus));
    events->OnHelpKey(FromHwnd(ours ? focus : window), HeldModifiers());
}

void Win32WindowSystem::Impl::SetFocus(HWND window)
{
    Dialog* dialog = nullptr;
    if (FindControl(window, &dialog) && !IsWindowVisible(GetParent(window))) {
        // A hidden dialog takes the focus when it shows.
        dialog->pendingFocus = window;
        return;
    }
    ::SetFocus(window);
}

HWND Win32WindowSystem::Impl::GetFocus()
{
    if (HWND focus = ::GetFocus())
        return focus;
    // No window of the program is active: the control the innermost dialog gives the focus
    // to when it is.
    for (auto it = modalRuns.rbegin(); it != modalRuns.rend(); ++it) {
        if (const Dialog* dialog = FindDialog(*it); dialog && dialog->pendingFocus)
            return dialog->pendingFocus;
    }
    return nullptr;
}

void Win32WindowSystem::Impl::ShowDialog(HWND dialog, bool visible)
{
    Dialog* entry = FindDialog(dialog);
    {
        const QuietScope quiet(*this);
        ::ShowWindow(dialog, visible ? SW_SHOW : SW_HIDE);
    }
    if (visible && entry && entry->pendingFocus) {
        const HWND focus = entry->pendingFocus;
        entry->pendingFocus = nullptr;
        ::SetFocus(focus);
    }
}

} // namespace platform::win32
