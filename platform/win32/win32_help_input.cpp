// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// What a reader does in the help window: its keys, wherever the focus is in it; choosing,
// following and clicking links; finding in the page.
#include "win32/win32_help_window.h"

#include "win32/win32_impl.h"

#include <algorithm>

namespace platform::win32 {

namespace {

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

} // namespace

// Tab picks the next link of the page (Shift+Tab the one before), round from the other end.
void HelpWindow::ChooseLink(bool backward)
{
    if (m_links.empty())
        return;
    CHARRANGE now{};
    SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
    const RichTextLink* chosen = nullptr;
    if (!backward) {
        for (const RichTextLink& link : m_links) {
            if (link.first > now.cpMin || (link.first == now.cpMin && now.cpMax <= now.cpMin)) {
                chosen = &link;
                break;
            }
        }
    } else {
        for (auto it = m_links.rbegin(); it != m_links.rend(); ++it) {
            if (it->first < now.cpMin || now.cpMax <= now.cpMin) {
                chosen = &*it;
                break;
            }
        }
    }
    if (!chosen)
        chosen = backward ? &m_links.back() : &m_links.front();
    CHARRANGE select{chosen->first, chosen->last};
    SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&select));
    SendMessageW(m_view, EM_SCROLLCARET, 0, 0);
}

void HelpWindow::FollowChosen()
{
    CHARRANGE now{};
    SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
    for (const RichTextLink& link : m_links) {
        if (link.first == now.cpMin && link.last == now.cpMax && m_file.Find(link.context)) {
            Go(HelpPlace::Topic(link.context));
            return;
        }
    }
}

// The link under a point of the text. The control answers with the place between two
// characters nearest the point, which is the right edge of the one under it when the point
// is on its right half, and may lie beside the point (past a line's end): the point must be
// on the character found.
const RichTextLink* HelpWindow::LinkAt(POINT point) const
{
    const auto positionOf = [this](long index) {
        POINTL at{};
        SendMessageW(m_view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), index);
        return at;
    };
    POINTL at{point.x, point.y};
    auto index = static_cast<long>(SendMessageW(m_view, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
    POINTL here = positionOf(index);
    if (index > 0 && (point.x < here.x || point.y < here.y))
        here = positionOf(--index);
    const auto after = std::upper_bound(m_links.begin(), m_links.end(), index,
                                        [](long i, const RichTextLink& link) { return i < link.first; });
    if (after == m_links.begin() || index >= std::prev(after)->last)
        return nullptr;
    const POINTL next = positionOf(index + 1);
    const bool sameLine = next.y == here.y;
    const bool on =
        point.x >= here.x && point.y >= here.y && (!sameLine || point.x < next.x) && (sameLine || point.y < next.y);
    return on ? &*std::prev(after) : nullptr;
}

void HelpWindow::ShowFind()
{
    if (!IsWindowVisible(m_findText)) {
        for (const HWND control : {m_findLabel, m_findText, m_findResult})
            ShowWindow(control, SW_SHOW);
        LayOut();
    }
    SetFocus(m_findText);
    SendMessageW(m_findText, EM_SETSEL, 0, -1);
}

// The next match after the selection (or the one before it), case aside, round from the
// other end of the page when there is none that way.
void HelpWindow::Find(bool backward)
{
    const std::wstring wanted = WindowTextOf(m_findText);
    if (wanted.empty()) {
        ShowFind();
        return;
    }
    CHARRANGE now{};
    SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
    const WPARAM flags = backward ? 0 : FR_DOWN;
    FINDTEXTEXW find{};
    find.lpstrText = wanted.c_str();
    find.chrg = backward ? CHARRANGE{now.cpMin, 0} : CHARRANGE{now.cpMax, -1};
    LRESULT found = SendMessageW(m_view, EM_FINDTEXTEXW, flags, reinterpret_cast<LPARAM>(&find));
    if (found < 0) {
        const auto length = static_cast<LONG>(GetWindowTextLengthW(m_view));
        find.chrg = backward ? CHARRANGE{length, 0} : CHARRANGE{0, -1};
        found = SendMessageW(m_view, EM_FINDTEXTEXW, flags, reinterpret_cast<LPARAM>(&find));
    }
    if (found >= 0) {
        SendMessageW(m_view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&find.chrgText));
        SendMessageW(m_view, EM_SCROLLCARET, 0, 0);
    }
    SetWindowTextW(m_findResult, found >= 0 ? L"" : L"Not found");
}

// The window's own keys, wherever the focus is in it; true when the key was one.
bool HelpWindow::OnKey(HWND child, UINT message, WPARAM key)
{
    if (message == WM_SYSKEYDOWN) {
        switch (key) {
        case VK_LEFT:
            SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(kBackId, BN_CLICKED), 0);
            return true;
        case VK_RIGHT:
            SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(kForwardId, BN_CLICKED), 0);
            return true;
        case VK_HOME:
            Go(HelpPlace::Contents());
            return true;
        default:
            return false;
        }
    }
    const bool control = Held(VK_CONTROL), shift = Held(VK_SHIFT);
    switch (key) {
    case 'F':
        if (!control || shift)
            return false;
        ShowFind();
        return true;
    case VK_F3:
        if (control)
            return false;
        Find(shift);
        return true;
    case VK_ESCAPE:
        Escape();
        return true;
    case VK_BACK:
        if (child == m_findText || control || shift)
            return false;
        SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(kBackId, BN_CLICKED), 0);
        return true;
    case VK_RETURN:
        if (child != m_findText)
            return false;
        Find(shift);
        return true;
    default:
        return false;
    }
}

// The text's own: Tab among the links, Enter to follow one, a click on one, the hand over one.
bool HelpWindow::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_GETDLGCODE:
        result = DefSubclassProc(m_view, message, wParam, lParam) | DLGC_WANTALLKEYS;
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            if (m_links.empty() || Held(VK_CONTROL))
                SetFocus(GetNextDlgTabItem(m_window, m_view, Held(VK_SHIFT)));
            else
                ChooseLink(Held(VK_SHIFT));
            return true;
        }
        if (wParam == VK_RETURN) {
            FollowChosen();
            return true;
        }
        return false;
    case WM_SETCURSOR: {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(m_view, &cursor);
        if (!LinkAt(cursor))
            return false;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        result = TRUE;
        return true;
    }
    case WM_LBUTTONUP: {
        result = DefSubclassProc(m_view, message, wParam, lParam);
        CHARRANGE now{};
        SendMessageW(m_view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RichTextLink* link = now.cpMin == now.cpMax ? LinkAt(point) : nullptr; // not a drag that selected
        if (link && m_file.Find(link->context))
            Go(HelpPlace::Topic(link->context));
        return true;
    }
    default:
        return false;
    }
}

LRESULT CALLBACK HelpWindow::ChildProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self)
{
    auto* help = reinterpret_cast<HelpWindow*>(self);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (help->OnKey(child, message, wParam))
            return 0; // the window may be gone: nothing more of it is touched
        break;
    case WM_CHAR:
        // The characters of the keys taken above; the find box keeps its Backspace and Tab.
        if (wParam == L'\r' || wParam == 0x1B || wParam == 0x06 ||
            (child != help->m_findText && (wParam == L'\t' || wParam == L'\b')))
            return 0;
        break;
    case WM_GETDLGCODE:
        // The system's dialog manager would take Enter and Escape from the find box.
        if (const auto* key = reinterpret_cast<const MSG*>(lParam);
            child == help->m_findText && key && key->message == WM_KEYDOWN &&
            (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE))
            return DefSubclassProc(child, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    default:
        break;
    }
    LRESULT result = 0;
    if (child == help->m_view && help->OnViewMessage(message, wParam, lParam, result))
        return result;
    return DefSubclassProc(child, message, wParam, lParam);
}

} // namespace platform::win32
