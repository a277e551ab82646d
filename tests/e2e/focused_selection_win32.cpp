// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// Prints what a copy from the focused control would give: the selected text of the control
// that has the keyboard focus in the foreground window, as UTF-8, with the plain-text line
// ends a desktop's clipboard hands on (LF). The end-to-end scenarios under Wine read the
// program through this rather than through Wine's clipboard hand-over to X, which now and
// then never arrives. It reads the control from outside, by messages, as a screen reader
// does; it changes nothing. Exit status 1 when no control has the focus.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

std::wstring ControlText(HWND control)
{
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

bool IsRichEdit(HWND control)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return _wcsnicmp(name, L"RichEdit", 8) == 0;
}

// A rich edit counts a paragraph end as one character in its selection, an edit control CR LF
// as two; either way the result ends its lines with LF.
std::wstring Selection(HWND control)
{
    std::wstring text = ControlText(control);
    const bool rich = IsRichEdit(control);
    if (rich) {
        std::wstring single;
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
                single += text[i];
        text = single;
    }
    const DWORD range = static_cast<DWORD>(SendMessageW(control, EM_GETSEL, 0, 0));
    const size_t start = LOWORD(range), end = HIWORD(range);
    const std::wstring selected = start < end && start < text.size() ? text.substr(start, end - start) : L"";
    std::wstring plain;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (selected[i] == L'\r') {
            plain += L'\n';
            if (i + 1 < selected.size() && selected[i + 1] == L'\n')
                ++i;
        } else {
            plain += selected[i];
        }
    }
    return plain;
}

} // namespace

int main()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus)
        return 1;
    const std::wstring selected = Selection(info.hwndFocus);
    std::string utf8(static_cast<size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, selected.data(), static_cast<int>(selected.size()), nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, selected.data(), static_cast<int>(selected.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    _setmode(_fileno(stdout), _O_BINARY);
    return std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
