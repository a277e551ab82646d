// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "wnd.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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

// One record of a dialog-initialisation resource.
struct DialogInitRecord {
    int controlId = 0;
    std::uint16_t message = 0;
    std::string_view text; // the data up to its first zero byte
};

// Reads records until the 16-bit zero that ends them. A record that runs past the end of
// the bytes ends the reading, so any bytes at all are read safely.
std::vector<DialogInitRecord> ParseDialogInit(std::span<const std::uint8_t> bytes);

// Thrown by CDataExchange::Fail to stop an exchange; UpdateData catches it.
class CUserException {};

// One run of DoDataExchange: its direction, and the last control prepared, which a refused
// pull puts the focus on.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;

    platform::WindowHandle PrepareCtrl(int nIDC);
    platform::WindowHandle PrepareEditCtrl(int nIDC);
    // Focuses the last prepared control (selecting all of an edit's text) and stops the
    // exchange.
    [[noreturn]] void Fail();

    // The template index of a control id in the dialog, or -1.
    int TemplateIndex(int nIDC) const;

private:
    platform::WindowHandle m_hWndLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Sets a control's text unless it already holds that text (compared for texts of up to
// 255 characters), so an unchanged box keeps its caret and selection.
void AfxSetWindowText(platform::WindowHandle hWndCtrl, std::string_view text);
