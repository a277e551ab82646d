// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The launch floor on Windows: the least a Win32 program does to show a dialog with the
// calculator's twenty controls. The system builds it from a resource and runs it; the
// program fills the two lists as the calculator's first push does, and nothing else: no
// framework, no catalogue, no help.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <initializer_list>

namespace {

INT_PTR CALLBACK FloorProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        for (const wchar_t* water : {L"Tropical Freshwater", L"Cold Freshwater", L"Tropical Marine"})
            SendDlgItemMessageW(dialog, 1012, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(water));
        SendDlgItemMessageW(dialog, 1011, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Custom..."));
        SendDlgItemMessageW(dialog, 1012, CB_SETCURSEL, 0, 0);
        SendDlgItemMessageW(dialog, 1011, CB_SETCURSEL, 0, 0);
        CheckDlgButton(dialog, 1007, BST_CHECKED);
        for (const int box : {1013, 1015, 1014})
            SetDlgItemTextW(dialog, box, L"0");
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int main()
{
    return static_cast<int>(
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(102), nullptr, &FloorProcedure, 0));
}
