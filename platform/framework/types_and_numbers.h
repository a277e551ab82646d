// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/types.h"
#include "seam/resource_module.h"
#include "seam/standard_ids.h"
#include "seam/window_system.h"

#include <cstdint>

// The framework's scalar types, handles and the command, message and style numbers that
// programs written against it use. The numbers are the ones such programs' resources and
// help files already rely on.
using UINT = unsigned;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using LPCSTR = const char*;

// An icon is its resource; a cursor standing for a window is an icon too.
using HICON = const platform::IconResource*;
using HCURSOR = HICON;
using HDC = platform::PaintHandle;

#ifndef NULL
#define NULL nullptr
#endif

struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};
using LPRECT = RECT*;

class CRect : public RECT {
public:
    CRect() = default;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Help contexts: a dialog's is HID_BASE_RESOURCE plus its help id, a framework message
// box's HID_BASE_PROMPT plus its string id.
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
inline constexpr DWORD HID_BASE_PROMPT = 0x30000;

// Help engine commands.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;

// Message box styles.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

// Menu item flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// Window messages the framework's windows answer through SendMessage.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_COMMANDHELP = 0x0365;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

inline constexpr WPARAM MAKEWPARAM(int low, int high)
{
    return (static_cast<WPARAM>(static_cast<std::uint16_t>(low))) |
           (static_cast<WPARAM>(static_cast<std::uint16_t>(high)) << 16);
}

// System commands.
inline constexpr UINT SC_MINIMIZE = platform::kSysCommandMinimize;
inline constexpr UINT SC_CLOSE = platform::kSysCommandClose;
inline constexpr UINT SC_RESTORE = platform::kSysCommandRestore;

// System metrics.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Control notifications.
inline constexpr int BN_CLICKED = platform::kNotifyClicked;
inline constexpr int CBN_SELCHANGE = platform::kNotifySelChange;
inline constexpr int EN_CHANGE = platform::kNotifyEditChange;
