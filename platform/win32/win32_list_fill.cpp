// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win32/win32_impl.h"

// A long fill of a drop-down list. For each item added the system's list sets its scroll bar
// and marks the new row for painting, which costs several times what storing the item does
// (under Wine about 10 us an item against 1.5). The framework asks for room before a long
// fill, so from that request on the list does not redraw until the message loop runs next:
// by then the fill is done, and the list redraws once. The resume is posted before any
// paint or input can come, so nothing is ever drawn or chosen from a list that is not
// redrawing.
namespace platform::win32 {

void Win32WindowSystem::Impl::SuspendRedrawForFill(HWND list)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    PostMessageW(GetParent(list), kResumeListRedraw, 0, reinterpret_cast<LPARAM>(list));
}

void Win32WindowSystem::Impl::ResumeListRedraw(HWND list)
{
    if (!FindControl(list))
        return; // destroyed since
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace platform::win32
