// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/wnd.h"

// A drop-down list.
class CComboBox : public CWnd {
public:
    int AddString(LPCSTR lpszString); // the new item's index, or -1
    // The same; the list shares the string's characters rather than copying them.
    int AddString(const CString& string);
    int InitStorage(int nItems, UINT nBytes);
};
