// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/types_and_numbers.h"
#include "seam/window_system.h"

#include <map>
#include <vector>

class CWinApp;
class CWnd;

// The framework's own state for the one program in the process: the application object,
// the window system of the current run, the window objects attached to handles, and the
// dialogs whose modal runs are open. Inside the framework only.
struct AfxMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool defaultRan = false;
};

struct AfxWindowEventsSink final : platform::WindowEvents {
    void OnCommand(platform::WindowHandle dialog, int id, int code) override;
    void OnSysCommand(platform::WindowHandle dialog, unsigned command) override;
    void OnHelpKey(platform::WindowHandle window, platform::KeyModifiers modifiers) override;
    bool OnPaint(platform::WindowHandle dialog) override;
    void OnDestroy(platform::WindowHandle dialog) override;
};

struct AfxState {
    CWinApp* app = nullptr;
    platform::WindowSystem* windows = nullptr;
    const platform::ResourceModule* resources = nullptr;
    std::map<platform::WindowHandle, CWnd*> attached;
    std::vector<CWnd*> modalDialogs; // innermost last
    AfxMessage* currentMessage = nullptr;
    AfxWindowEventsSink events;
};

AfxState& AfxGetState();

// The window system of the current run; only called while one runs.
inline platform::WindowSystem& AfxWindows() { return *AfxGetState().windows; }

// The application's side that the windows below it need, defined with the application:
// The main window's most recently active pop-up: the innermost open modal dialog owned by
// it, else the main window itself; null when there is no main window.
CWnd* AfxGetLastActivePopup();
// A window object is going: it is no main window from here on.
void AfxForgetMainWnd(const CWnd* wnd);
// A command no window handled, offered to the application's message map.
BOOL AfxRouteCommandToApp(int id, int code);

// Runs a dispatch with message as the current message, so Default() knows what to do.
class AfxMessageScope {
public:
    explicit AfxMessageScope(AfxMessage& message);
    ~AfxMessageScope();
    AfxMessageScope(const AfxMessageScope&) = delete;
    AfxMessageScope& operator=(const AfxMessageScope&) = delete;

private:
    AfxMessage* m_pPrevious;
};
