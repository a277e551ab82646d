// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "wnd.h"

// A drop-down list.
class CComboBox : public CWnd {
public:
    int AddString(LPCSTR lpszString); // the new item's index, or -1
    int InitStorage(int nItems, UINT nBytes);
};
