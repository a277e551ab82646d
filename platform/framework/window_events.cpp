// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/afx_state.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

// The window system's events, dispatched to the window objects attached to their windows.
void AfxWindowEventsSink::OnCommand(platform::WindowHandle dialog, int id, int code)
{
    CWnd* wnd = CWnd::FromHandle(dialog);
    if (!wnd || wnd->m_bInExchange)
        return;
    wnd->OnCommand(id, code);
}

void AfxWindowEventsSink::OnSysCommand(platform::WindowHandle dialog, unsigned command)
{
    if (CWnd* wnd = CWnd::FromHandle(dialog))
        wnd->HandleSysCommand(command);
}

void AfxWindowEventsSink::OnHelpKey(platform::WindowHandle, platform::KeyModifiers modifiers)
{
    // With Shift, Ctrl or Alt held F1 gets only the default processing, which does nothing.
    if (modifiers.Any())
        return;
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd != 0)
        main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0));
}

bool AfxWindowEventsSink::OnPaint(platform::WindowHandle dialog)
{
    CWnd* wnd = CWnd::FromHandle(dialog);
    return wnd && wnd->HandlePaint();
}

void AfxWindowEventsSink::OnDestroy(platform::WindowHandle dialog)
{
    if (CWnd* wnd = CWnd::FromHandle(dialog))
        wnd->HandleDestroy();
}
