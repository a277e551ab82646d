// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/message_map.h"
#include "framework/types_and_numbers.h"
#include "runtime/cstring.h"
#include "seam/dialog_template.h"

#include <map>
#include <memory>
#include <vector>

class CDataExchange;
class CWnd;

// A window's system menu. Items can only be appended.
class CMenu : public CObject {
public:
    // MF_SEPARATOR appends a separator, MF_STRING an item with the command id and text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);

private:
    friend class CWnd;
    platform::WindowHandle m_hWndOwner = 0;
};

// A window object: the framework's side of one window of the window system. A window
// object attached to a handle receives that window's messages through its message map.
// Its members are defined by concern:
//   wnd.cpp            handles, creation, messages, the window system's calls
//   data_exchange.cpp  UpdateData, the exchange of values with the controls
//   help.cpp           WinHelp
class CWnd : public CCmdTarget {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    platform::WindowHandle m_hWnd = 0;

    // The window object attached to a handle, or null.
    static CWnd* FromHandle(platform::WindowHandle hWnd);

    // The control with this id in this dialog: its attached object, or an object the dialog
    // keeps until its window is destroyed. Null when the dialog has no such control.
    CWnd* GetDlgItem(int nID);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    BOOL EnableWindow(BOOL bEnable = TRUE); // returns whether the window was disabled
    BOOL ShowWindow(int nCmdShow);          // returns whether the window was visible
    BOOL IsIconic() const;
    void GetClientRect(LPRECT lpRect) const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    CMenu* GetSystemMenu(BOOL bRevert);
    // Centres the window over its owner, or over the work area when it has none or the
    // owner is hidden or minimised, then moves it as needed to lie inside the work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL DestroyWindow();

    // WM_COMMAND (wParam = MAKEWPARAM(id, code)), WM_SETICON, WM_ICONERASEBKGND and
    // WM_COMMANDHELP; any other message returns 0.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Exchanges the window's data with its controls: FALSE pushes, TRUE pulls with
    // validation. FALSE when the exchange was stopped; the user has then been told why.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Asks the help engine for help (HELP_CONTEXT or HELP_QUIT), owned by this window's
    // top-level window; tells the user when the engine refuses.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    const platform::DialogTemplate* GetDialogTemplate() const { return m_pDialogTemplate; }

    // Handlers every window has; each hands the message to the default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnDestroy();
    HCURSOR OnQueryDragIcon();

protected:
    // The default processing of the message being handled.
    LRESULT Default();
    // A command or notification for this window: its maps first; a command (code 0) from
    // 0x8000 to 0xEFFF that no map holds goes on to the owner, then to the application.
    virtual BOOL OnCommand(int id, int code);

    void Attach(platform::WindowHandle hWnd);
    // Called once the window is gone: detaches this object and every control object
    // attached inside it.
    void OnWindowDestroyed();

    const platform::DialogTemplate* m_pDialogTemplate = nullptr; // dialogs only

private:
    friend class CDataExchange;
    friend struct AfxWindowEventsSink;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatch of the window system's events through the message map.
    void HandleSysCommand(UINT nID);
    bool HandlePaint();
    void HandleDestroy();

    bool m_bInExchange = false;
    CMenu m_systemMenu;
    std::vector<CWnd*> m_attachedControls;
    std::map<platform::WindowHandle, std::unique_ptr<CWnd>> m_temporaryControls;

    DECLARE_MESSAGE_MAP()
};
