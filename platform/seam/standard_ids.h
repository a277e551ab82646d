// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstdint>

// The framework's standard ids that a program's resources name: its dialogs' buttons, the
// framework's own strings (whose texts the program's string table supplies) and the
// list-initialisation records' message numbers. Numbers only, so that resources need
// nothing of the framework; they are the ones existing resources and help files rely on.

// Dialog commands and framework commands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int ID_HELP = 0xE146;         // 57670
inline constexpr int ID_DEFAULT_HELP = 0xE147; // 57671

// Strings the framework itself shows; a program's string table supplies their texts.
inline constexpr unsigned AFX_IDS_APP_TITLE = 0xE000;             // 57344, an optional title
inline constexpr unsigned AFX_IDP_FAILED_TO_LAUNCH_HELP = 0xF107; // 61703
inline constexpr unsigned AFX_IDP_INTERNAL_FAILURE = 0xF108;      // 61704
inline constexpr unsigned AFX_IDP_PARSE_REAL = 0xF111;            // 61713

// The list-initialisation records' message numbers: the 16-bit-era numbers of adding a
// string to a combo box and to a list box.
inline constexpr std::uint16_t kDlgInitComboAddString = 0x0403;
inline constexpr std::uint16_t kDlgInitListAddString = 0x0401;
