// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/win_app.h"

#include "framework/afx_state.h"
#include "framework/resource_lookup.h"
#include "framework/wnd.h"

#include <algorithm>
#include <span>

// --- names from the program file -----------------------------------------------------------

ModuleNames AfxDeriveModuleNames(std::string_view modulePath)
{
    // For "C:\APPS\REEF.EXE" the last separator is at 7, so the name starts at 8 and its dot is at
    // 4. That gives "REEF" and, cutting the path at 8 + 4 = 12, "C:\APPS\REEF.HLP".
    const std::size_t slash = modulePath.find_last_of("/\\:");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view fileName = modulePath.substr(nameStart);
    // Only the file name's own "." counts, and a leading one (a hidden file) starts no
    // extension, so the name is never empty for a non-empty file name.
    const std::size_t dot = fileName.find_last_of('.');
    const bool hasExtension = dot != std::string_view::npos && dot != 0;
    ModuleNames names;
    names.exeName = std::string(hasExtension ? fileName.substr(0, dot) : fileName);
    names.helpFilePath = std::string(modulePath.substr(0, hasExtension ? nameStart + dot : modulePath.size())) + ".HLP";
    return names;
}

// --- the application -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) : m_bNameGiven(lpszAppName != nullptr), m_pPreviousApp(AfxGetState().app)
{
    if (lpszAppName)
        m_appName = lpszAppName;
    // Points into the member string, so it must be taken again whenever m_appName changes, as
    // StartRun does.
    m_pszAppName = m_appName.c_str();
    AfxGetState().app = this;
}

CWinApp::~CWinApp()
{
    // If another application is registered by now, it stays in force.
    if (AfxGetState().app == this)
        AfxGetState().app = m_pPreviousApp;
}

CWinApp* AfxGetApp() { return AfxGetState().app; }

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

platform::WindowSystem* AfxGetWindowSystem() { return AfxGetState().windows; }

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::Run() { return ExitInstance(); }
int CWinApp::ExitInstance() { return 0; }
BOOL CWinApp::Enable3dControlsStatic() { return TRUE; }

HICON CWinApp::LoadIcon(UINT nIDResource) const { return AfxFindIcon(nIDResource); }

void CWinApp::StartRun(const char* modulePath)
{
    m_pMainWnd = nullptr;
    m_dwPromptContext = 0;
    const ModuleNames names = AfxDeriveModuleNames(modulePath ? modulePath : "");
    m_exeName = names.exeName;
    m_helpPath = names.helpFilePath;
    // A name given to the constructor wins, then a non-empty title string, then the executable
    // name, which must therefore be set before this.
    if (!m_bNameGiven) {
        CString title;
        m_appName = AfxLoadString(AFX_IDS_APP_TITLE, title) && !title.IsEmpty() ? title.str() : m_exeName;
    }
    // Assigning to a string can move its buffer, so the public pointers are taken once all three
    // strings are final.
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszHelpFilePath = m_helpPath.c_str();
}

int AfxWinMain(platform::WindowSystem& windows, const char* modulePath)
{
    AfxState& state = AfxGetState();
    CWinApp* app = state.app;
    if (!app)
        return -1;
    state.windows = &windows;
    state.attached.clear();
    state.modalDialogs.clear();
    windows.SetEvents(&state.events);
    // Its destructor runs on each way out below, exceptions included, and only after the return
    // value is computed, so ExitInstance still has the window system. Afterwards no pointer to the
    // caller's window system remains in the state.
    struct RunEnd {
        AfxState& state;
        platform::WindowSystem& windows;
        ~RunEnd()
        {
            windows.SetEvents(nullptr);
            state.windows = nullptr;
        }
    } runEnd{state, windows};

    app->StartRun(modulePath);
    if (!app->InitInstance()) {
        // A main window created before InitInstance returned FALSE is destroyed here, while the
        // window system is still attached.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd != 0)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

// --- what the windows ask of the application ------------------------------------------------

CWnd* AfxGetLastActivePopup()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || main->m_hWnd == 0)
        return nullptr;
    platform::WindowSystem& windows = AfxWindows();
    const auto& dialogs = AfxGetState().modalDialogs;
    // Newest first. With B owned by A and A by the main window, the chain from B reaches the main
    // window, so B is returned. A dialog whose chain never gets there is passed over. A main
    // window that is itself a running dialog matches at its first step.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        for (platform::WindowHandle h = (*it)->m_hWnd; h != 0; h = windows.ParentOrOwner(h))
            if (h == main->m_hWnd)
                return *it;
    }
    return main;
}

void AfxForgetMainWnd(const CWnd* wnd)
{
    CWinApp* app = AfxGetApp();
    // Compares addresses only, so forgetting some other window leaves the main window in place.
    if (app && app->m_pMainWnd == wnd)
        app->m_pMainWnd = nullptr;
}

BOOL AfxRouteCommandToApp(int id, int code)
{
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
}
