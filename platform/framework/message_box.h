// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/types_and_numbers.h"

// A message box captioned with the application's name, owned by the main window's last
// active pop-up (CWinApp::DoMessageBox).
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// A box raised from a string resource carries the prompt context HID_BASE_PROMPT plus the
// string id unless nIDHelp names another.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
