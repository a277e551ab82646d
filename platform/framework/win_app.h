// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/message_map.h"
#include "framework/types_and_numbers.h"
#include "runtime/cstring.h"
#include "seam/resource_module.h"
#include "seam/window_system.h"

#include <string>
#include <string_view>

class CWnd;

// The application: one object per program, registered with the framework by its
// constructor. The entry point runs it once per call, so a test may run the program many
// times in one process; each run starts from fresh per-run state. A test may construct an
// application of its own for a while: the one registered before it is back when it goes.
// Its members are defined by concern:
//   win_app.cpp      the run, the name and help path, the main window, command routing
//   help.cpp         WinHelp and OnHelp
//   message_box.cpp  DoMessageBox
class CWinApp : public CCmdTarget {
public:
    // A null name lets the entry point derive the name from the program file.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    ~CWinApp() override;

    LPCSTR m_pszAppName = "";
    LPCSTR m_pszExeName = "";
    LPCSTR m_pszHelpFilePath = "";
    CWnd* m_pMainWnd = nullptr;
    DWORD m_dwPromptContext = 0; // HID_BASE_PROMPT + string id while such a box is open

    // FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    // The window systems run every window modally, so there is no loop of the
    // application's own to pump: Run goes straight to ExitInstance.
    virtual int Run();
    virtual int ExitInstance();

    // The window systems draw controls with their own look; nothing to switch on.
    BOOL Enable3dControlsStatic();
    HICON LoadIcon(UINT nIDResource) const;

    // Help at a context, through the main window; nothing without a main window.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);
    // The standard Help command: the prompt context of an open framework message box, else
    // the context that the capture, focus and last-active-pop-up chains supply.
    void OnHelp();

    // A message box captioned with the application name, owned by the main window's last
    // active pop-up; nIDPrompt (0 for none) sets the prompt help context while it is open.
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Per-run state and the names derived from the program file's path.
    void StartRun(const char* modulePath);

private:
    std::string m_appName, m_exeName, m_helpPath;
    bool m_bNameGiven;
    CWinApp* m_pPreviousApp; // registered before this one; back in force when this one goes

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
platform::WindowSystem* AfxGetWindowSystem();

// The program's entry point: derives the names from modulePath (the running program's own
// file), then runs InitInstance on the application object; when it returns FALSE no loop
// runs. Returns the exit code.
int AfxWinMain(platform::WindowSystem& windows, const char* modulePath);

// The executable name (file name without directory and extension) and the help file path
// (the module path with the file name's extension replaced by ".HLP", or ".HLP" appended).
// Separators are "/", "\" and ":"; an extension starts at the file name's last "." unless
// that "." opens the name.
struct ModuleNames {
    std::string exeName;
    std::string helpFilePath;
};
ModuleNames AfxDeriveModuleNames(std::string_view modulePath);
