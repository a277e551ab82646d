// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "combo_box.h"

#include "framework_state.h"

// A null string is passed on as empty text.
int CComboBox::AddString(LPCSTR lpszString) { return AfxWindows().ListAddString(m_hWnd, lpszString ? lpszString : ""); }

int CComboBox::InitStorage(int nItems, UINT nBytes)
{
    AfxWindows().ListReserve(m_hWnd, nItems, static_cast<int>(nBytes));
    // The requested count is the result, whatever ListReserve did.
    return nItems;
}
