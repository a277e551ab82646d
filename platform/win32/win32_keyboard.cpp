// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/dialog_manager.h"
#include "win32/win32_impl.h"

#include <cctype>
#include <optional>
#include <utility>

// Modal runs, keys and the focus. A modal run is a loop of its own that hands every message
// to the system's dialog manager first (IsDialogMessageW): Tab, mnemonics, Enter, Escape and
// automatic radio buttons are the system's. F1 arrives as the system's WM_HELP.
namespace platform::win32 {

int Win32WindowSystem::Impl::RunModal(HWND dialog)
{
    Window* entry = FindDialog(dialog);
    if (!entry)
        return -1;
    if (entry->pendingResult)
        return *std::exchange(entry->pendingResult, std::nullopt);
    if (!IsWindowVisible(dialog))
        ShowDialog(dialog, true);
    entry->native.running = true;
    entry->native.ended = false;
    modalRuns.push_back(dialog);
    MSG message{};
    for (;;) {
        entry = FindDialog(dialog);
        if (!entry || entry->native.ended)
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
    entry->native.running = false;
    return entry->native.ended ? entry->native.result : IDCANCEL;
}

void Win32WindowSystem::Impl::EndModal(HWND dialog, int result)
{
    Window* entry = FindDialog(dialog);
    if (!entry)
        return;
    if (!entry->native.running) {
        entry->pendingResult = result;
        return;
    }
    entry->native.ended = true;
    entry->native.result = result;
    PostMessageW(dialog, WM_NULL, 0, 0); // wakes the loop, which then sees the end
}

void Win32WindowSystem::Impl::Dispatch(MSG& message)
{
    // The dialogs' keys, and the help window's, are their dialog manager's first.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    const bool managed = root && (FindDialog(root) || root == OpenHelpWindow());
    if (managed && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// A label's or group box's letter names the one control right after it. The system's
// dialog manager would wander on past a control that cannot take the focus, or to the next
// tab stop past a radio button that is none; there the framework's rule is taken, in the
// dialog manager's own message filter (MSGF_DIALOGBOX). The buttons' letters stay the
// system's.
bool Win32WindowSystem::Impl::ClaimCaptionMnemonic(HWND dialog, const MSG* message)
{
    claimedMnemonic.reset();
    if (!FindDialog(dialog) || !message || message->message != WM_SYSCHAR || message->wParam > 0x7F ||
        !std::isalnum(static_cast<int>(message->wParam)))
        return false;
    const int focus = windows.IndexIn(FromHwnd(dialog), FromHwnd(::GetFocus()));
    const char letter = static_cast<char>(std::tolower(static_cast<int>(message->wParam)));
    const dialog_manager::MnemonicAction action = dialog_manager::Mnemonic(ControlStates(dialog), focus, letter);
    switch (action.kind) {
    case dialog_manager::MnemonicAction::Kind::Nothing:
        claimedMnemonic = nullptr;
        return true;
    case dialog_manager::MnemonicAction::Kind::Focus:
        claimedMnemonic = ToHwnd(windows.ControlAt(FromHwnd(dialog), action.index));
        return true;
    default:
        return false;
    }
}

void Win32WindowSystem::Impl::CarryOutCaptionMnemonic()
{
    if (!claimedMnemonic)
        return;
    const HWND target = *claimedMnemonic;
    claimedMnemonic.reset();
    if (target)
        FocusControl(target);
}

namespace {

// The layer whose dialogs are on screen: a message filter carries no context of its own.
// There is one window system a process, on its one thread.
Win32WindowSystem::Impl* g_filterLayer = nullptr;

LRESULT CALLBACK DialogMessageFilter(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && g_filterLayer && message && message->message == WM_SYSCHAR && message->hwnd) {
        const HWND root = GetAncestor(message->hwnd, GA_ROOT);
        if (g_filterLayer->ClaimCaptionMnemonic(root, message)) {
            g_filterLayer->CarryOutCaptionMnemonic();
            return TRUE;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void Win32WindowSystem::Impl::FilterDialogMessages(bool on)
{
    if (on) {
        g_filterLayer = this;
        messageFilter = SetWindowsHookExW(WH_MSGFILTER, &DialogMessageFilter, nullptr, GetCurrentThreadId());
    } else if (messageFilter) {
        UnhookWindowsHookEx(messageFilter);
        messageFilter = nullptr;
        g_filterLayer = nullptr;
    }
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
    const bool ours = focus && Find(focus);
    events->OnHelpKey(FromHwnd(ours ? focus : window), HeldModifiers());
}

// The system leaves the focus on no control when the one that has it is disabled, and Tab
// then does nothing until a click; the dialog manager's rule gives it a control instead.
void Win32WindowSystem::Impl::EnableWindow(HWND window, bool enabled)
{
    const bool hadFocus = !enabled && ::GetFocus() == window && FindControl(window);
    ::EnableWindow(window, enabled);
    if (!hadFocus)
        return;
    NoteFocus(window);
    const WindowHandle next = windows.FocusAfterDisabling(FromHwnd(window), ControlStates(GetParent(window)));
    if (next != 0)
        FocusControl(ToHwnd(next));
}

// The focus the person moves is the system's own: the table hears of it when the program
// moves the focus on, so that it knows where the person was.
void Win32WindowSystem::Impl::NoteFocus(HWND control)
{
    if (control && FindControl(control))
        windows.NoteFocus(FromHwnd(control));
}

void Win32WindowSystem::Impl::SetFocus(HWND window)
{
    NoteFocus(::GetFocus());
    NoteFocus(window);
    if (FindControl(window) && !IsWindowVisible(GetParent(window)))
        return; // a hidden dialog takes the focus when it shows
    FocusControl(window);
}

// Through the dialog, so that a push button given the focus becomes the one Enter presses.
void Win32WindowSystem::Impl::FocusControl(HWND window)
{
    if (FindControl(window))
        SendMessageW(GetParent(window), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    else
        ::SetFocus(window);
}

HWND Win32WindowSystem::Impl::GetFocus()
{
    if (HWND focus = ::GetFocus())
        return focus;
    // No window of the program is active: the control the innermost dialog gives the focus
    // to when it is.
    for (auto it = modalRuns.rbegin(); it != modalRuns.rend(); ++it) {
        if (const Window* dialog = FindDialog(*it); dialog && dialog->focus)
            return ToHwnd(dialog->focus);
    }
    return nullptr;
}

void Win32WindowSystem::Impl::ShowDialog(HWND dialog, bool visible)
{
    Window* entry = FindDialog(dialog);
    {
        const QuietScope quiet(*this);
        ::ShowWindow(dialog, visible ? SW_SHOW : SW_HIDE);
    }
    if (visible && entry && entry->focus)
        FocusControl(ToHwnd(std::exchange(entry->focus, 0)));
    if (visible)
        ApplyPendingIcons(dialog);
}

} // namespace platform::win32
