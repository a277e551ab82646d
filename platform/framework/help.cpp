// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/afx_state.h"
#include "framework/message_box.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

// Help: the window's request to the help engine, and the application's Help command,
// which finds the context to ask for.
void CWnd::WinHelp(DWORD dwData, UINT nCmd)
{
    // The help engine knows only these two commands.
    if (nCmd != HELP_CONTEXT && nCmd != HELP_QUIT)
        return;
    const platform::HelpCommand command =
        nCmd == HELP_QUIT ? platform::HelpCommand::Quit : platform::HelpCommand::Context;
    platform::WindowSystem& windows = AfxWindows();
    CWinApp* app = AfxGetApp();
    const platform::WindowHandle topLevel = m_pDialogTemplate ? m_hWnd : windows.ParentOrOwner(m_hWnd);
    windows.SetWaitCursor(true);
    if (windows.GetCapture() != 0)
        windows.ReleaseCapture(); // no mouse tracking may outlast the switch to help
    const bool accepted = windows.WinHelp(topLevel, app ? app->m_pszHelpFilePath : "", command, dwData);
    windows.SetWaitCursor(false);
    if (!accepted)
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd)
{
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd != 0)
        main->WinHelp(dwData, nCmd);
}

void CWinApp::OnHelp()
{
    if (m_dwPromptContext != 0) {
        // Help about "Failed to launch help." could only fail again.
        if (m_dwPromptContext != HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP)
            WinHelp(m_dwPromptContext);
        return;
    }
    CWnd* main = AfxGetMainWnd();
    platform::WindowSystem* windows = AfxGetWindowSystem();
    if (!main || main->m_hWnd == 0 || !windows)
        return;
    CWnd* popup = AfxGetLastActivePopup();
    const platform::WindowHandle starts[] = {windows->GetCapture(), windows->GetFocus(), popup ? popup->m_hWnd : 0};
    for (platform::WindowHandle start : starts) {
        for (platform::WindowHandle h = start; h != 0; h = windows->ParentOrOwner(h)) {
            CWnd* wnd = CWnd::FromHandle(h);
            const DWORD context = wnd ? static_cast<DWORD>(wnd->SendMessage(WM_COMMANDHELP)) : 0;
            if (context != 0) {
                WinHelp(context);
                return;
            }
        }
    }
    main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEFAULT_HELP, 0));
}
