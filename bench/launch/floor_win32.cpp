// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The launch floor on Windows: the least a Win32 program does to show a dialog with the
// calculator's twenty controls. The system builds it from a resource and runs it; the
// program fills the two lists as the calculator's first push does, and nothing else: no
// framework, no catalogue, no help.
//
// With --tanks it also adds to Tank Type the name of each tank line of Reefwise.dat in the
// current folder, as the calculator does, the cheapest way the system offers: room for them
// all asked for once and the list's redrawing off, then one CB_ADDSTRING a name while the
// dialog is not yet shown. That is what the system's own list costs for those items, with
// nothing of ours around it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The names of the catalogue's tank lines: each line's text up to its first comma, comments
// and lines without a comma left out. The generated catalogues hold nothing but ASCII.
std::vector<std::wstring> CatalogueNames()
{
    std::vector<std::wstring> names;
    std::FILE* file = std::fopen("Reefwise.dat", "rb");
    if (!file)
        return names;
    char line[128];
    while (std::fgets(line, sizeof line, file)) {
        const char* comma = std::strchr(line, ',');
        if (line[0] != '#' && comma)
            names.emplace_back(static_cast<const char*>(line), comma);
    }
    std::fclose(file);
    return names;
}

void AddTanks(HWND dialog)
{
    const std::vector<std::wstring> names = CatalogueNames();
    // The list found once: each SendDlgItemMessage looks for it among the dialog's controls
    // again, which under Wine costs far more than adding an item.
    const HWND list = GetDlgItem(dialog, 1011);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, CB_INITSTORAGE, names.size(), names.size() * 10);
    for (const std::wstring& name : names)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

bool g_withTanks = false;

INT_PTR CALLBACK FloorProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        for (const wchar_t* water : {L"Tropical Freshwater", L"Cold Freshwater", L"Tropical Marine"})
            SendDlgItemMessageW(dialog, 1012, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(water));
        SendDlgItemMessageW(dialog, 1011, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Custom..."));
        if (g_withTanks)
            AddTanks(dialog);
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

int main(int argc, char** argv)
{
    g_withTanks = argc > 1 && std::strcmp(argv[1], "--tanks") == 0;
    return static_cast<int>(
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(102), nullptr, &FloorProcedure, 0));
}
