// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/data_exchange.h"

#include "common/dialog_manager.h"
#include "framework/afx_state.h"
#include "framework/message_box.h"
#include "runtime/number_text.h"

#include <stdexcept>
#include <vector>

// Moves data between a window's controls and its members, one direction per run. UpdateData builds
// a CDataExchange and gives it to DoDataExchange, where each DDX function prepares its control and
// then reads or writes it. A refused number ends in Fail, whose exception skips the rest of the
// exchange and comes back from UpdateData as FALSE. Nothing is rolled back, so members pulled
// before the refusal keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == 0)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    // The controls' notifications during the exchange are the exchange's own doing.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        // Runs on return and after an exception alike. The guard stands outside the try block, so
        // the flag is still set while a handler below shows its message.
        ~Guard() { flag = false; }
    } guard(m_bInExchange);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (const CUserException&) {
        return FALSE; // the user has been told, and the focus is on the refused control
    } catch (...) {
        // The logic_error from PrepareCtrl also ends here, so a wrong control id shows up as this
        // message and FALSE.
        AfxMessageBox(AFX_IDP_INTERNAL_FAILURE, MB_ICONEXCLAMATION);
        return FALSE;
    }
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate),
      m_pDlgWnd(pDlgWnd)
{}

int CDataExchange::TemplateIndex(int nIDC) const
{
    const platform::DialogTemplate* dialogTemplate = m_pDlgWnd->GetDialogTemplate();
    if (!dialogTemplate)
        return -1;
    const auto& controls = dialogTemplate->controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].id == nIDC)
            return static_cast<int>(i);
    return -1;
}

platform::WindowHandle CDataExchange::PrepareCtrl(int nIDC)
{
    const int index = TemplateIndex(nIDC);
    const platform::WindowHandle hWnd = index < 0 ? 0 : AfxWindows().ControlAt(m_pDlgWnd->m_hWnd, index);
    // Covers both an id missing from the template and a control that has no window.
    if (hWnd == 0)
        throw std::logic_error("data exchange with a control the dialog does not have");
    m_hWndLastControl = hWnd;
    // Cleared for each control, so that Fail does not select text in a list prepared after an edit
    // box.
    m_bEditLastControl = false;
    return hWnd;
}

platform::WindowHandle CDataExchange::PrepareEditCtrl(int nIDC)
{
    const platform::WindowHandle hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return hWnd;
}

void CDataExchange::Fail()
{
    // With no control prepared yet there is nothing to focus, but the exchange is still stopped.
    if (m_hWndLastControl != 0) {
        AfxWindows().SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            AfxWindows().SelectAllText(m_hWndLastControl);
    }
    throw CUserException();
}

void AfxSetWindowText(platform::WindowHandle hWndCtrl, std::string_view text)
{
    constexpr std::size_t kCompared = 255;
    // A text of 300 characters is always set, even when the control already holds it.
    if (text.size() <= kCompared && AfxWindows().GetText(hWndCtrl) == text)
        return;
    AfxWindows().SetText(hWndCtrl, text);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != 0)
        return;
    pDX->PrepareCtrl(nIDC);
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const platform::WindowHandle hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = AfxWindows().ListGetSelection(hWnd);
    else
        AfxWindows().ListSetSelection(hWnd, index);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // Must come first: it throws for an unknown id, so the template and index passed to RadioGroup
    // exist.
    pDX->PrepareCtrl(nIDC);
    // The group is the one the dialog manager checks buttons in, starting at the named button.
    const std::vector<int> group =
        platform::dialog_manager::RadioGroup(pDX->m_pDlgWnd->GetDialogTemplate()->controls, pDX->TemplateIndex(nIDC));
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (int button = 0; button < static_cast<int>(group.size()); ++button) {
        const platform::WindowHandle hWnd =
            AfxWindows().ControlAt(pDX->m_pDlgWnd->m_hWnd, group[static_cast<std::size_t>(button)]);
        if (pDX->m_bSaveAndValidate) {
            if (AfxWindows().IsChecked(hWnd))
                value = button; // the last checked button wins
        } else {
            // Writes every button: value 1 in a group of three checks the second and clears the
            // others, and -1 clears them all.
            AfxWindows().SetChecked(hWnd, button == value);
        }
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const platform::WindowHandle hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = CString(AfxWindows().GetText(hWnd));
    else
        AfxSetWindowText(hWnd, value.view());
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    const platform::WindowHandle hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!runtime::ParseNumberText(AfxWindows().GetText(hWnd), value)) {
            // Shown before Fail moves the focus, so the user ends up in the refused box with its
            // text selected.
            AfxMessageBox(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    } else {
        std::string text;
        runtime::AppendGeneral15(text, value);
        AfxSetWindowText(hWnd, text);
    }
}
