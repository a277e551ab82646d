// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/wnd.h"

// A painting context for a window, from construction to destruction.
class CPaintDC : public CObject {
public:
    explicit CPaintDC(CWnd* pWnd);
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ~CPaintDC() override;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON hIcon);

    HDC m_hDC = 0;
};

// The system's measurements: SM_CXICON and SM_CYICON; anything else is 0.
int GetSystemMetrics(int nIndex);
