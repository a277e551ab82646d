// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/message_box.h"

#include "framework/afx_state.h"
#include "framework/resource_lookup.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

// Raises the framework's message boxes and returns the user's answer. Both AfxMessageBox overloads
// end in CWinApp::DoMessageBox, the one taking an id after loading its string. That method splits
// the style into icon and buttons, and keeps the box's help context in m_dwPromptContext, where
// OnHelp looks first. The result is 0 without an application or a window system.
int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* app = AfxGetApp();
    return app ? app->DoMessageBox(lpszText, nType, nIDHelp) : 0;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    AfxLoadString(nIDPrompt, text);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

namespace {

platform::MessageBoxIcon IconOfStyle(UINT nType)
{
    // The icon and the buttons sit in separate hex digits: 0x24 gives Question here and YesNo in
    // ButtonsOfStyle.
    switch (nType & 0xF0) {
    case MB_ICONSTOP:
        return platform::MessageBoxIcon::Stop;
    case MB_ICONQUESTION:
        return platform::MessageBoxIcon::Question;
    case MB_ICONINFORMATION:
        return platform::MessageBoxIcon::Information;
    default: // also a box raised with no icon style
        return platform::MessageBoxIcon::Exclamation;
    }
}

platform::MessageBoxButtons ButtonsOfStyle(UINT nType)
{
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        return platform::MessageBoxButtons::OkCancel;
    case MB_YESNOCANCEL:
        return platform::MessageBoxButtons::YesNoCancel;
    case MB_YESNO:
        return platform::MessageBoxButtons::YesNo;
    default:
        return platform::MessageBoxButtons::Ok;
    }
}

} // namespace

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    platform::WindowSystem* windows = AfxGetState().windows;
    if (!windows)
        return 0;
    CWnd* owner = AfxGetLastActivePopup();
    // Saved because boxes can nest: closing an inner box must bring back the outer one's context.
    // With an nIDPrompt of 0 the outer context simply stays in force.
    const DWORD previousContext = m_dwPromptContext;
    if (nIDPrompt != 0)
        m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    const int answer = windows->MessageBox(owner ? owner->m_hWnd : 0, lpszPrompt ? lpszPrompt : "", m_pszAppName,
                                           IconOfStyle(nType), ButtonsOfStyle(nType));
    m_dwPromptContext = previousContext;
    return answer;
}
