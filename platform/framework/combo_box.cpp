// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/combo_box.h"

#include "framework/afx_state.h"

// Fills a drop-down list by passing its handle to the current window system; text given as LPCSTR
// becomes a CString first.
int CComboBox::AddString(LPCSTR lpszString) { return AddString(CString(lpszString)); }

int CComboBox::AddString(const CString& string) { return AfxWindows().ListAddString(m_hWnd, string); }

int CComboBox::InitStorage(int nItems, UINT nBytes)
{
    AfxWindows().ListReserve(m_hWnd, nItems, static_cast<int>(nBytes));
    return nItems;
}
