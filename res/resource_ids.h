// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// The program's resource and control ids. IDOK, ID_HELP and ID_DEFAULT_HELP are the
// framework's own.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDR_MAINFRAME 128
#define IDI_ABOUT 129
#define IDM_ABOUTBOX 0x0010

#define IDC_CALCULATE 3
#define IDC_RESULTS 1003
#define IDC_UNITS_IMPERIAL 1007
#define IDC_UNITS_METRIC 1008
#define IDC_TANK_TYPE 1011
#define IDC_WATER_TYPE 1012
#define IDC_LENGTH 1013
#define IDC_HEIGHT 1014
#define IDC_WIDTH 1015
#define IDC_WATER_TYPE_LABEL 1016
#define IDC_TANK_TYPE_LABEL 1017
#define IDC_LENGTH_LABEL 1018
#define IDC_HEIGHT_LABEL 1019
#define IDC_WIDTH_LABEL 1020
#define IDC_INPUT_GROUP 1021
#define IDC_RESULTS_GROUP 1022
#define IDC_UNITS_GROUP 1023
