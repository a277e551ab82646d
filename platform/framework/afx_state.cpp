// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/afx_state.h"

// Holds the framework's single shared state, built on first use, and restores the previous current
// message after nested dispatches.
AfxState& AfxGetState()
{
    static AfxState state;
    return state;
}

AfxMessageScope::AfxMessageScope(AfxMessage& message) : m_pPrevious(AfxGetState().currentMessage)
{
    AfxGetState().currentMessage = &message;
}

AfxMessageScope::~AfxMessageScope() { AfxGetState().currentMessage = m_pPrevious; }
