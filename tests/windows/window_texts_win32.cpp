// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// Prints what the window in front shows in words: its caption, then the text of each of its
// visible controls, nested ones included, one a line. The installer's checks read its pages
// through this, from outside and by messages, as a screen reader would; it changes nothing.
// The installer's texts are English: a character beyond ASCII is printed as '?'. Exit status
// 1 when no window is in front.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void PrintText(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(
        static_cast<size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    if (text.empty())
        return;
    for (const wchar_t c : text)
        std::putchar(c == L'\r' || c == L'\n' ? ' ' : c < 0x80 ? static_cast<char>(c) : '?');
    std::putchar('\n');
}

BOOL CALLBACK PrintIfVisible(HWND control, LPARAM)
{
    if (IsWindowVisible(control))
        PrintText(control);
    return TRUE;
}

} // namespace

int main()
{
    const HWND front = GetForegroundWindow();
    if (!front)
        return 1;
    PrintText(front);
    EnumChildWindows(front, &PrintIfVisible, 0);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
