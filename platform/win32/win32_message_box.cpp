// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/dialog_manager.h"
#include "win32/win32_impl.h"

// The system's message boxes. F1 inside one reaches the framework as a help key of the
// box's owner, through the box's help callback; the box stays open.
namespace platform::win32 {

namespace {

// The layer whose box is open: a box's help callback carries no context of its own. There
// is one window system a process, on its one thread.
Win32WindowSystem::Impl* g_boxLayer = nullptr;

void CALLBACK BoxHelp(LPHELPINFO)
{
    Win32WindowSystem::Impl* impl = g_boxLayer;
    if (!impl || !impl->events || impl->boxOwners.empty())
        return;
    impl->events->OnHelpKey(FromHwnd(impl->boxOwners.back()), Win32WindowSystem::Impl::HeldModifiers());
}

UINT IconStyle(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Exclamation:
        return MB_ICONEXCLAMATION;
    case MessageBoxIcon::Information:
        return MB_ICONINFORMATION;
    case MessageBoxIcon::Question:
        return MB_ICONQUESTION;
    case MessageBoxIcon::Stop:
        return MB_ICONSTOP;
    case MessageBoxIcon::None:
        break;
    }
    return 0;
}

UINT ButtonStyle(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::OkCancel:
        return MB_OKCANCEL;
    case MessageBoxButtons::YesNo:
        return MB_YESNO;
    case MessageBoxButtons::YesNoCancel:
        return MB_YESNOCANCEL;
    case MessageBoxButtons::Ok:
        break;
    }
    return MB_OK;
}

BOOL CALLBACK CollectBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && std::wstring_view(name) == L"#32770")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

} // namespace

int Win32WindowSystem::Impl::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                                        MessageBoxIcon icon, MessageBoxButtons buttons)
{
    const HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    const std::wstring wideText = ToWide(text);
    const std::wstring wideCaption = ToWide(caption);
    MSGBOXPARAMSW box{};
    box.cbSize = sizeof box;
    box.hwndOwner = root;
    box.hInstance = GetModuleHandleW(nullptr);
    box.lpszText = wideText.c_str();
    box.lpszCaption = wideCaption.c_str();
    // With no owner the box is the program's only window for now: modal to the task.
    box.dwStyle = IconStyle(icon) | ButtonStyle(buttons) | (root ? 0u : MB_TASKMODAL);
    box.lpfnMsgBoxCallback = &BoxHelp;
    Impl* const outer = g_boxLayer;
    g_boxLayer = this;
    boxOwners.push_back(root);
    const int answer = MessageBoxIndirectW(&box);
    boxOwners.pop_back();
    g_boxLayer = outer;
    // Escape closes a box with OK alone as Cancel, a button it lacks: as its OK it answers.
    return dialog_manager::BoxHasButton(buttons, answer) ? answer : dialog_manager::BoxCloseAnswer(buttons);
}

HWND Win32WindowSystem::Impl::OpenMessageBox() const
{
    if (boxOwners.empty())
        return nullptr;
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectBox, reinterpret_cast<LPARAM>(&found));
    for (HWND window : found) {
        if (!windows.FindDialog(FromHwnd(window)))
            return window;
    }
    return nullptr;
}

} // namespace platform::win32
