// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/wnd.h"

#include "framework/afx_state.h"

#include <algorithm>

// --- CMenu --------------------------------------------------------------------------------

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    // The owner is 0 until GetSystemMenu binds the menu, and again once OnWindowDestroyed has run,
    // so a CMenu pointer kept past its window gets FALSE here.
    if (m_hWndOwner == 0)
        return FALSE;
    // A separator drops the id and the text. For an item, a null text is passed on as an empty
    // one.
    if (nFlags & MF_SEPARATOR)
        AfxWindows().AppendSystemMenuSeparator(m_hWndOwner);
    else
        AfxWindows().AppendSystemMenuItem(m_hWndOwner, static_cast<unsigned>(nIDNewItem),
                                          lpszNewItem ? lpszNewItem : "");
    return TRUE;
}

// --- CWnd ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // The shared state holds raw pointers to this object, so the main window and the modal list
    // let go of it even when no handle is attached.
    AfxState& state = AfxGetState();
    AfxForgetMainWnd(this);
    std::erase(state.modalDialogs, this);
    if (m_hWnd == 0)
        return;
    // Detach first, so the destruction reaches no handler of a half-destroyed object.
    const platform::WindowHandle hWnd = m_hWnd;
    state.attached.erase(hWnd);
    m_hWnd = 0;
    // Only an object with a dialog template destroys its window. A control object, or a temporary
    // from GetDlgItem, leaves the control to the dialog that holds it.
    if (m_pDialogTemplate && state.windows)
        state.windows->DestroyWindow(hWnd);
}

CWnd* CWnd::FromHandle(platform::WindowHandle hWnd)
{
    // Temporaries made by GetDlgItem are not entered in this map. Their handles give null here,
    // and the window system's events do not reach them.
    const auto& attached = AfxGetState().attached;
    const auto it = attached.find(hWnd);
    return it == attached.end() ? nullptr : it->second;
}

void CWnd::Attach(platform::WindowHandle hWnd)
{
    m_hWnd = hWnd;
    AfxGetState().attached[hWnd] = this;
}

void CWnd::OnWindowDestroyed()
{
    AfxState& state = AfxGetState();
    // The handle is the map key, so each control's entry is erased before its handle is cleared.
    // The same holds for this object's own entry below.
    for (CWnd* control : m_attachedControls) {
        state.attached.erase(control->m_hWnd);
        control->m_hWnd = 0;
    }
    m_attachedControls.clear();
    // Pointers to temporaries that GetDlgItem handed out end here and must not be kept past the
    // window.
    m_temporaryControls.clear();
    state.attached.erase(m_hWnd);
    m_hWnd = 0;
    m_systemMenu.m_hWndOwner = 0;
    AfxForgetMainWnd(this);
}

CWnd* CWnd::GetDlgItem(int nID)
{
    if (!m_pDialogTemplate || m_hWnd == 0)
        return nullptr;
    const auto& controls = m_pDialogTemplate->controls;
    // A control's position in the template is also its position in ControlAt. If two controls
    // share an id, the first in the template is used.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != nID)
            continue;
        const platform::WindowHandle hWnd = AfxWindows().ControlAt(m_hWnd, static_cast<int>(i));
        if (hWnd == 0)
            return nullptr;
        if (CWnd* attached = FromHandle(hWnd))
            return attached;
        // The temporary is stored under its handle, so asking again for the same control returns
        // the same object.
        auto& temporary = m_temporaryControls[hWnd];
        if (!temporary) {
            temporary = std::make_unique<CWnd>();
            temporary->m_hWnd = hWnd;
        }
        return temporary.get();
    }
    return nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!item || m_hWnd != 0)
        return FALSE;
    // The handle is copied out first, because the erase below frees item when it is a temporary.
    const platform::WindowHandle hWnd = item->m_hWnd;
    pParent->m_temporaryControls.erase(hWnd); // item is gone from here on
    Attach(hWnd);
    pParent->m_attachedControls.push_back(this);
    return TRUE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // The old state must be read before the call changes it, since it is the return value.
    const BOOL wasDisabled = !AfxWindows().IsEnabled(m_hWnd);
    AfxWindows().EnableWindow(m_hWnd, bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    const BOOL wasVisible = AfxWindows().IsVisible(m_hWnd);
    AfxWindows().ShowWindow(m_hWnd, nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsIconic() const { return AfxWindows().IsMinimized(m_hWnd); }

void CWnd::GetClientRect(LPRECT lpRect) const
{
    const platform::Rect r = AfxWindows().GetClientRect(m_hWnd);
    *lpRect = {r.left, r.top, r.right, r.bottom};
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // WM_SETICON goes through Default to DefWindowProc, which returns 0, so the result is a null
    // handle and not the previous icon.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

CMenu* CWnd::GetSystemMenu(BOOL)
{
    if (!m_pDialogTemplate || !m_pDialogTemplate->sysMenu || m_hWnd == 0)
        return nullptr;
    // The menu is a member of this window object, so the caller must not delete it. Repeated calls
    // return the same one.
    m_systemMenu.m_hWndOwner = m_hWnd;
    return &m_systemMenu;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    platform::WindowSystem& windows = AfxWindows();
    const platform::Rect area = windows.GetWorkArea();
    const platform::Rect self = windows.GetWindowRect(m_hWnd);
    // An alternate owner replaces the real one even when it has no window. Its handle is then 0
    // and the work area is used.
    const platform::WindowHandle owner = pAlternateOwner ? pAlternateOwner->m_hWnd : windows.ParentOrOwner(m_hWnd);
    platform::Rect centre = area;
    if (owner != 0 && windows.IsVisible(owner) && !windows.IsMinimized(owner))
        centre = windows.GetWindowRect(owner);
    // An owner from 100 to 500 and a window 200 wide give x = 100 + (400 - 200) / 2 = 200.
    int x = centre.left + (centre.Width() - self.Width()) / 2;
    int y = centre.top + (centre.Height() - self.Height()) / 2;
    // Inside the work area; a window larger than it keeps its title bar reachable.
    if (x + self.Width() > area.right)
        x = area.right - self.Width();
    // The left edge is tested after the right so that it wins. In a work area from 0 to 800, a
    // window 1000 wide is first put at -200, then at 0.
    if (x < area.left)
        x = area.left;
    if (y + self.Height() > area.bottom)
        y = area.bottom - self.Height();
    if (y < area.top)
        y = area.top;
    windows.MoveWindow(m_hWnd, x, y);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == 0)
        return FALSE;
    // The object is still attached during this call, so its OnDestroy handler can use the handle
    // and the controls. Detaching first would keep the event from reaching it.
    AfxWindows().DestroyWindow(m_hWnd); // OnDestroy runs in here
    OnWindowDestroyed();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The low word is the id and the high word the code: 0x00010005 gives id 5 and code 1.
        return OnCommand(static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
    case WM_COMMANDHELP:
        if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(AfxMsgKind::CommandHelp))
            return static_cast<LRESULT>((this->*entry->pfnCommandHelp)());
        return 0;
    default: {
        // Default takes its arguments from the current message, so this one is made current before
        // the call.
        AfxMessage current{message, wParam, lParam, false};
        AfxMessageScope scope(current);
        return Default();
    }
    }
}

BOOL CWnd::OnCommand(int id, int code)
{
    if (OnCmdMsg(id, code))
        return TRUE;
    // Notifications and ids such as IDCANCEL stop at this window. Only the range from 0x8000 to
    // 0xEFFF is routed further.
    if (code != 0 || id < 0x8000 || id > 0xEFFF)
        return FALSE;
    if (CWnd* owner = FromHandle(AfxWindows().ParentOrOwner(m_hWnd)); owner && owner->OnCmdMsg(id, code))
        return TRUE;
    return AfxRouteCommandToApp(id, code);
}

LRESULT CWnd::Default()
{
    AfxMessage* current = AfxGetState().currentMessage;
    if (!current)
        return 0;
    // HandlePaint reads this flag to learn whether the handler left the painting to the default.
    current->defaultRan = true;
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

namespace {
constexpr UINT kMessageSysCommand = 0x0112;
constexpr UINT kMessagePaint = 0x000F;
constexpr UINT kMessageDestroy = 0x0002;
} // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    platform::WindowSystem& windows = AfxWindows();
    switch (message) {
    case kMessageSysCommand:
        // The low four bits of a system command are used by the system itself, so they are masked
        // off: 0xF063 becomes 0xF060, which is SC_CLOSE.
        switch (static_cast<UINT>(wParam) & 0xFFF0) {
        case SC_CLOSE: // a dialog closes as Cancel
            // Closing goes through OnCommand, so a map entry for IDCANCEL decides whether the
            // dialog really ends.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0));
            break;
        case SC_MINIMIZE:
            windows.Minimize(m_hWnd);
            break;
        case SC_RESTORE:
            windows.Restore(m_hWnd);
            break;
        default:
            break; // moving and the rest belong to the window system
        }
        return 0;
    case WM_SETICON: {
        const bool big = wParam == ICON_BIG;
        windows.SetIcon(m_hWnd, big, reinterpret_cast<HICON>(lParam));
        return 0;
    }
    case WM_ICONERASEBKGND:
        windows.EraseIconBackground(static_cast<HDC>(wParam));
        return 1;
    default:
        return 0; // painting and destruction need nothing more here
    }
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnDestroy() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return nullptr; }

void CWnd::HandleSysCommand(UINT nID)
{
    AfxMessage current{kMessageSysCommand, nID, 0, false};
    AfxMessageScope scope(current);
    // A handler found in the map replaces the default action. The command is carried out only if
    // the handler calls Default itself.
    if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(AfxMsgKind::SysCommand))
        (this->*entry->pfnSysCommand)(nID, 0);
    else
        Default();
}

bool CWnd::HandlePaint()
{
    AfxMessage current{kMessagePaint, 0, 0, false};
    AfxMessageScope scope(current);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(AfxMsgKind::Paint);
    if (!entry)
        return false;
    (this->*entry->pfnCommand)();
    // True means that the handler did the painting. A missing handler, or one that called Default,
    // gives false, and the window system then paints.
    return !current.defaultRan;
}

void CWnd::HandleDestroy()
{
    AfxMessage current{kMessageDestroy, 0, 0, false};
    AfxMessageScope scope(current);
    if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(AfxMsgKind::Destroy))
        (this->*entry->pfnCommand)();
}

void CWnd::DoDataExchange(CDataExchange*) {}
