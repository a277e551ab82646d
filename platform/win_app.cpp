// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "win_app.h"

#include "framework_state.h"
#include "wnd.h"

#include <algorithm>
#include <span>

// --- names from the program file -----------------------------------------------------------

ModuleNames AfxDeriveModuleNames(std::string_view modulePath)
{
    // Cuts the name after the last separator, so a dot in a folder's name is not taken for an
    // extension. "/opt/reef.v2/reef" gives the name "reef" and the help file
    // "/opt/reef.v2/reef.HLP"; "/opt/reef.exe" gives "reef" and "/opt/reef.HLP".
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

// --- resources -----------------------------------------------------------------------------

void AfxSetResourceModule(const platform::ResourceModule& module) { AfxGetState().resources = &module; }

// Null until AfxSetResourceModule has been called. Only the address is kept, so the module must
// outlive its use.
const platform::ResourceModule* AfxGetResourceModule() { return AfxGetState().resources; }

namespace {

// The resource with this id in one of the module's tables, or null.
template <class Resource, class Id>
const Resource* FindResource(std::span<const Resource> platform::ResourceModule::*table, Id Resource::*key, UINT id)
{
    const platform::ResourceModule* module = AfxGetResourceModule();
    if (!module)
        return nullptr;
    // A plain scan in table order, so the first of two equal ids wins. The pointer returned leads
    // into the module's own table; callers must not free it.
    for (const Resource& resource : module->*table)
        if (static_cast<UINT>(resource.*key) == id)
            return &resource;
    return nullptr;
}

} // namespace

const platform::DialogTemplate* AfxFindDialogTemplate(UINT nIDTemplate)
{
    return FindResource(&platform::ResourceModule::dialogs, &platform::DialogTemplate::id, nIDTemplate);
}

const platform::DialogInitResource* AfxFindDialogInit(UINT nIDTemplate)
{
    return FindResource(&platform::ResourceModule::dialogInits, &platform::DialogInitResource::dialogId, nIDTemplate);
}

HICON AfxFindIcon(UINT nIDResource)
{
    return FindResource(&platform::ResourceModule::icons, &platform::IconResource::id, nIDResource);
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    // Emptied before the search, so a failed load leaves an empty string and not the caller's old
    // text.
    rString.Empty();
    const platform::StringResource* string =
        FindResource(&platform::ResourceModule::strings, &platform::StringResource::id, nID);
    if (!string)
        return FALSE;
    rString = string->text;
    return TRUE;
}
// --- message boxes -------------------------------------------------------------------------

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* app = AfxGetApp();
    // Without an application object no box is shown, and 0 matches none of the button answers.
    return app ? app->DoMessageBox(lpszText, nType, nIDHelp) : 0;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    AfxLoadString(nIDPrompt, text);
    // A help id of -1 means the prompt's own id serves as its help topic. The CString argument
    // selects the overload that takes text. If the string was not found, the box still opens with
    // empty text.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

namespace {

platform::MessageBoxIcon IconOfStyle(UINT nType)
{
    // The style packs its choices into separate hex digits, the icon in the second and the buttons
    // in the first. MB_YESNO with MB_ICONQUESTION is 0x24: 0x20 picks the question icon here and
    // 0x04 picks Yes and No in ButtonsOfStyle.
    switch (nType & 0xF0) {
    case MB_ICONSTOP:
        return platform::MessageBoxIcon::Stop;
    case MB_ICONQUESTION:
        return platform::MessageBoxIcon::Question;
    case MB_ICONINFORMATION:
        return platform::MessageBoxIcon::Information;
    default: // also a box raised with no icon style
        return platform::MessageBoxIcon::Exclamation;
    }
}

platform::MessageBoxButtons ButtonsOfStyle(UINT nType)
{
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        return platform::MessageBoxButtons::OkCancel;
    case MB_YESNOCANCEL:
        return platform::MessageBoxButtons::YesNoCancel;
    case MB_YESNO:
        return platform::MessageBoxButtons::YesNo;
    // Button sets not listed above fall back to a single OK button.
    default:
        return platform::MessageBoxButtons::Ok;
    }
}

} // namespace

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    platform::WindowSystem* windows = AfxGetState().windows;
    if (!windows)
        return 0;
    CWnd* owner = AfxGetLastActivePopup();
    // While the box is open, OnHelp reads m_dwPromptContext to find the topic. The old value is
    // put back afterwards, so a box raised over another one returns the outer box's topic. A
    // prompt id of 0 leaves the current topic in force.
    const DWORD previousContext = m_dwPromptContext;
    if (nIDPrompt != 0)
        m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    const int answer = windows->MessageBox(owner ? owner->m_hWnd : 0, lpszPrompt ? lpszPrompt : "", m_pszAppName,
                                           IconOfStyle(nType), ButtonsOfStyle(nType));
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
    // Points into m_appName's buffer, so it must be taken again whenever that string is assigned,
    // as StartRun does.
    m_pszAppName = m_appName.c_str();
    AfxGetState().app = this;
}

CWinApp::~CWinApp()
{
    // Only the current application hands the place back to the one before it. If a newer one has
    // taken over, it stays.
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
    // A name given to the constructor is kept. Otherwise the title string is used, and when that
    // is missing or empty, the program file's name.
    if (!m_nameGiven) {
        CString title;
        m_appName = AfxLoadString(AFX_IDS_APP_TITLE, title) && !title.IsEmpty() ? title.str() : m_exeName;
    }
    // These pointers are taken last, since assigning to the strings above may move their buffers.
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszHelpFilePath = m_helpPath.c_str();
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd)
{
    CWnd* main = AfxGetMainWnd();
    // Help is asked for through the main window; before it exists or after it is destroyed the
    // request is dropped.
    if (main && main->m_hWnd != 0)
        main->WinHelp(dwData, nCmd);
}

void CWinApp::OnHelp()
{
    // A message box is open with its own topic, so the windows behind it are not asked.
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
    // Tried in this order: the window holding the mouse capture, the one with the focus, then the
    // last active popup. A start of 0 is skipped by the inner loop.
    const platform::WindowHandle starts[] = {windows->GetCapture(), windows->GetFocus(), popup ? popup->m_hWnd : 0};
    for (platform::WindowHandle start : starts) {
        for (platform::WindowHandle h = start; h != 0; h = windows->ParentOrOwner(h)) {
            // A window without a CWnd object counts as having no topic and the climb goes on to
            // its parent or owner. The first non-zero context is shown and ends the search.
            CWnd* wnd = CWnd::FromHandle(h);
            const DWORD context = wnd ? static_cast<DWORD>(wnd->SendMessage(WM_COMMANDHELP)) : 0;
            if (context != 0) {
                WinHelp(context);
                return;
            }
        }
    }
    // No window had a topic, so the main window gets the default help command.
    main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEFAULT_HELP, 0));
}

int AfxWinMain(platform::WindowSystem& windows, const char* modulePath)
{
    AfxState& state = AfxGetState();
    CWinApp* app = state.app;
    if (!app)
        return -1;
    state.windows = &windows;
    // Window records of an earlier run would refer to windows of another window system, so each
    // run starts with none.
    state.attached.clear();
    state.modalDialogs.clear();
    // Events are connected before InitInstance, which may already create windows.
    windows.SetEvents(&state.events);
    // The destructor disconnects events and clears the state on every way out, exceptions
    // included. It runs after the return expression, so Run and ExitInstance can still use the
    // window system.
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
    // When this fails Run is not called: a main window already made is destroyed and ExitInstance
    // supplies the exit code.
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd != 0)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
