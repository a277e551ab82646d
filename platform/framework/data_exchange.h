// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/wnd.h"
#include "runtime/cstring.h"

#include <string_view>

// The data exchange, which CWnd::UpdateData runs through DoDataExchange.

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
