// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/wnd.h"

// A modal dialog built from a dialog template of the program's resources.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Creates the window, initialises it, centres and shows it, runs it until EndDialog,
    // then hides and destroys it. Returns the result given to EndDialog, or -1 when the
    // window cannot be created. The owner is the parent given at construction or else the
    // main window's last active pop-up; it is disabled while the dialog runs.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Adds the template's list strings, pushes the data once and shows the Help button only
    // when a handler for ID_HELP exists. TRUE lets the framework focus the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();     // pulls with validation; ends with IDOK only when it succeeds
    virtual void OnCancel(); // ends with IDCANCEL at once

    UINT m_nIDHelp;

protected:
    DWORD OnCommandHelp(); // HID_BASE_RESOURCE + m_nIDHelp, or 0 without a help id

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    void ExecuteDlgInit();
    void FocusFirstTabStop();

    DECLARE_MESSAGE_MAP()
};
