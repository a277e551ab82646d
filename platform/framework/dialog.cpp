// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/dialog.h"

#include "framework/afx_state.h"
#include "framework/dialog_init.h"
#include "framework/resource_lookup.h"
#include "framework/win_app.h"

#include <algorithm>

// Runs a modal dialog from creation to teardown and answers its standard commands. DoModal finds
// the template, disables the owner, creates and attaches the window, lets OnInitDialog fill it,
// then waits in RunModal until EndDialog supplies a result. The message map leads IDOK, IDCANCEL
// and the help query to their handlers. While it runs, the dialog stands in the shared
// modalDialogs list, which AfxGetLastActivePopup reads to pick the owner of later dialogs and
// message boxes.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, CDialog::OnOK)
    ON_COMMAND(IDCANCEL, CDialog::OnCancel)
    ON_COMMANDHELP(CDialog::OnCommandHelp)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_nIDTemplate(nIDTemplate),
      m_pParentWnd(pParentWnd)
{}

INT_PTR CDialog::DoModal()
{
    AfxState& state = AfxGetState();
    // A dialog that never gets a window is no main window either: the reference must not
    // outlive the object, which ends with the caller's scope.
    const auto fail = [this, &state] {
        if (state.app && state.app->m_pMainWnd == this)
            state.app->m_pMainWnd = nullptr;
        return -1;
    };
    const platform::DialogTemplate* dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    // A nonzero m_hWnd means the object already has a window, so a nested DoModal on it is
    // refused.
    if (!state.windows || !dialogTemplate || m_hWnd != 0)
        return fail();
    platform::WindowSystem& windows = *state.windows;

    platform::WindowHandle owner = 0;
    if (m_pParentWnd)
        owner = m_pParentWnd->m_hWnd;
    else if (CWnd* popup = AfxGetLastActivePopup())
        owner = popup->m_hWnd;
    // Remembers whether this call does the disabling, so an owner that was already disabled stays
    // so afterwards.
    const bool disableOwner = owner != 0 && windows.IsEnabled(owner);
    if (disableOwner)
        windows.EnableWindow(owner, false);

    const platform::WindowHandle hWnd = windows.CreateDialogWindow(*dialogTemplate, owner);
    if (hWnd == 0) {
        if (disableOwner)
            windows.EnableWindow(owner, true);
        return fail();
    }
    // FocusFirstTabStop dereferences this, and CWnd::WinHelp takes a window with a template as its
    // own top level.
    m_pDialogTemplate = dialogTemplate;
    Attach(hWnd);
    // Listed after the owner is chosen, so the dialog cannot own itself, and before OnInitDialog,
    // so a box raised there can be owned by it.
    state.modalDialogs.push_back(this);

    if (OnInitDialog())
        FocusFirstTabStop();
    // A template at (0, 0) with no style that places it is centred by the framework.
    if (dialogTemplate->x == 0 && dialogTemplate->y == 0 && !dialogTemplate->centred)
        CenterWindow();
    windows.ShowWindow(hWnd, true);
    windows.SetActiveWindow(hWnd);

    const int result = windows.RunModal(hWnd);

    std::erase(state.modalDialogs, this);
    windows.ShowWindow(hWnd, false);
    if (disableOwner)
        windows.EnableWindow(owner, true);
    if (owner != 0)
        windows.SetActiveWindow(owner);
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int nResult)
{
    // Only ends the modal run; DoModal destroys the window after RunModal returns.
    if (m_hWnd != 0)
        AfxWindows().EndModal(m_hWnd, nResult);
}

void CDialog::FocusFirstTabStop()
{
    platform::WindowSystem& windows = AfxWindows();
    const auto& controls = m_pDialogTemplate->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const platform::WindowHandle control = windows.ControlAt(m_hWnd, static_cast<int>(i));
        // Passes over controls that OnInitDialog hid or disabled. Control i of the template is
        // matched to the window's control i.
        if (!controls[i].tabStop || !windows.IsVisible(control) || !windows.IsEnabled(control))
            continue;
        windows.SetFocus(control);
        if (controls[i].kind == platform::ControlKind::Edit)
            windows.SelectAllText(control);
        return;
    }
}

void CDialog::ExecuteDlgInit()
{
    const platform::DialogInitResource* init = AfxFindDialogInit(m_nIDTemplate);
    if (!init)
        return;
    for (const DialogInitRecord& record : ParseDialogInit(init->bytes)) {
        // Other messages are skipped, and the records after them are still read.
        if (record.message != kDlgInitComboAddString && record.message != kDlgInitListAddString)
            continue;
        if (CWnd* control = GetDlgItem(record.controlId))
            AfxWindows().ListAddString(control->m_hWnd, CString(record.text));
    }
}

BOOL CDialog::OnInitDialog()
{
    // The strings go in first, so the lists are filled when UpdateData pushes the members.
    ExecuteDlgInit();
    UpdateData(FALSE);
    if (CWnd* help = GetDlgItem(ID_HELP)) {
        CWnd* main = AfxGetMainWnd();
        CWinApp* app = AfxGetApp();
        const bool handled =
            (main && main->HasCommandHandler(ID_HELP, 0)) || (app && app->HasCommandHandler(ID_HELP, 0));
        help->ShowWindow(handled ? SW_SHOW : SW_HIDE);
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the user has seen why, and the focus is on the refused box
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Help id 0x66 gives 0x20066. On 0, CWinApp::OnHelp goes on to the parent or owner.
DWORD CDialog::OnCommandHelp() { return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0; }
