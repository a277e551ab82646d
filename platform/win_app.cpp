// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win_app.h"

#include "framework_state.h"
#include "wnd.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// --- names from the program file -----------------------------------------------------------

ModuleNames AfxDeriveModuleNames(std::string_view modulePath)
{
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

std::string AfxGetModulePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// --- resources -----------------------------------------------------------------------------

void AfxSetResourceModule(const platform::ResourceModule& module) { AfxGetState().resources = &module; }

const platform::ResourceModule* AfxGetResourceModule() { return AfxGetState().resources; }

const platform::DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate)
{
    const platform::ResourceModule* module = AfxGetResourceModule();
    if (!module)
        return nullptr;
    for (const platform::DialogTemplate& dialog : module->dialogs)
        if (dialog.id == static_cast<int>(nIDTemplate))
            return &dialog;
    return nullptr;
}

const platform::DialogInitResource* AfxFindDialogInit(UINT nIDTemplate)
{
    const platform::ResourceModule* module = AfxGetResourceModule();
    if (!module)
        return nullptr;
    for (const platform::DialogInitResource& init : module->dialogInits)
        if (init.dialogId == static_cast<int>(nIDTemplate))
            return &init;
    return nullptr;
}

HICON AfxFindIcon(UINT nIDResource)
{
    const platform::ResourceModule* module = AfxGetResourceModule();
    if (!module)
        return nullptr;
    for (const platform::IconResource& icon : module->icons)
        if (icon.id == static_cast<int>(nIDResource))
            return &icon;
    return nullptr;
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    rString.Empty();
    const platform::ResourceModule* module = AfxGetResourceModule();
    if (!module)
        return FALSE;
    for (const platform::StringResource& string : module->strings) {
        if (string.id == nID) {
            rString = string.text;
            return TRUE;
        }
    }
    return FALSE;
}

// --- message boxes -------------------------------------------------------------------------

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* app = AfxGetApp();
    return app ? app->DoMessageBox(lpszText, nType, nIDHelp) : 0;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    AfxLoadString(nIDPrompt, text);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    platform::WindowSystem* windows = AfxGetState().windows;
    if (!windows)
        return 0;
    platform::MessageBoxIcon icon = platform::MessageBoxIcon::Exclamation; // for a box with no icon style
    switch (nType & 0xF0) {
    case MB_ICONSTOP:
        icon = platform::MessageBoxIcon::Stop;
        break;
    case MB_ICONQUESTION:
        icon = platform::MessageBoxIcon::Question;
        break;
    case MB_ICONINFORMATION:
        icon = platform::MessageBoxIcon::Information;
        break;
    default:
        break;
    }
    platform::MessageBoxButtons buttons = platform::MessageBoxButtons::Ok;
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        buttons = platform::MessageBoxButtons::OkCancel;
        break;
    case MB_YESNOCANCEL:
        buttons = platform::MessageBoxButtons::YesNoCancel;
        break;
    case MB_YESNO:
        buttons = platform::MessageBoxButtons::YesNo;
        break;
    default:
        break;
    }
    CWnd* owner = AfxGetLastActivePopup();
    const DWORD previousContext = m_dwPromptContext;
    if (nIDPrompt != 0)
        m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    const int answer = windows->MessageBox(owner ? owner->m_hWnd : 0, lpszPrompt ? lpszPrompt : "", m_pszAppName,
                                           icon, buttons);
    m_dwPromptContext = previousContext;
    return answer;
}

// --- the application -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) : m_nameGiven(lpszAppName != nullptr), m_pPreviousApp(AfxGetState().app)
{
    if (lpszAppName)
        m_appName = lpszAppName;
    m_pszAppName = m_appName.c_str();
    AfxGetState().app = this;
}

CWinApp::~CWinApp()
{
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
    if (!m_nameGiven) {
        CString title;
        m_appName = AfxLoadString(AFX_IDS_APP_TITLE, title) && !title.IsEmpty() ? title.str() : m_exeName;
    }
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszHelpFilePath = m_helpPath.c_str();
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd)
{
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd != 0)
        main->WinHelp(dwData, nCmd);
}

void CWinApp::OnHelp()
{
    if (m_dwPromptContext != 0) {
        // Help about "Failed to launch help." could only fail again.
        if (m_dwPromptContext != HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP)
            WinHelp(m_dwPromptContext);
        return;
    }
    CWnd* main = AfxGetMainWnd();
    platform::WindowSystem* windows = AfxGetWindowSystem();
    if (!main || main->m_hWnd == 0 || !windows)
        return;
    CWnd* popup = AfxGetLastActivePopup();
    const platform::WindowHandle starts[] = {windows->GetCapture(), windows->GetFocus(), popup ? popup->m_hWnd : 0};
    for (platform::WindowHandle start : starts) {
        for (platform::WindowHandle h = start; h != 0; h = windows->ParentOrOwner(h)) {
            CWnd* wnd = CWnd::FromHandle(h);
            const DWORD context = wnd ? static_cast<DWORD>(wnd->SendMessage(WM_COMMANDHELP)) : 0;
            if (context != 0) {
                WinHelp(context);
                return;
            }
        }
    }
    main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEFAULT_HELP, 0));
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
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd != 0)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
