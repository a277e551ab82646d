// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// The one way into the system's headers, for this folder's sources only. The seam names two
// operations as the system names its own (MessageBox, WinHelp), which the headers turn into
// macros; they are undone here, and this folder calls the wide functions by their full names.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// <windows.h> comes first: the others build on its types.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#undef MessageBox
#undef WinHelp
