// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/paint_dc.h"

#include "framework/afx_state.h"

// Ties a window's painting to the lifetime of an object: the constructor begins it, DrawIcon draws
// through the handle, and the destructor ends it. pWnd must not be null. With a zero handle,
// drawing returns FALSE and nothing is ended.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hDC(AfxWindows().BeginPaint(pWnd->m_hWnd)) {}

CPaintDC::~CPaintDC()
{
    if (m_hDC != 0)
        AfxWindows().EndPaint(m_hDC);
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (m_hDC == 0 || !hIcon)
        return FALSE;
    AfxWindows().DrawIcon(m_hDC, x, y, hIcon);
    return TRUE;
}

int GetSystemMetrics(int nIndex)
{
    platform::WindowSystem* windows = AfxGetState().windows;
    if (!windows)
        return 0;
    switch (nIndex) {
    case SM_CXICON:
        return windows->GetIconSize().cx;
    case SM_CYICON:
        return windows->GetIconSize().cy;
    default:
        return 0;
    }
}
