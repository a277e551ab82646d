// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "app/aquarium_app.h"

#include "res/reefwise_resources.h"
#include "ui/aquarium_dlg.h"

BEGIN_MESSAGE_MAP(CAquariumApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CAquariumApp::CAquariumApp() : CWinApp(nullptr) {}

CAquariumApp::~CAquariumApp() = default;

namespace {
CAquariumApp theApp;
} // namespace

BOOL CAquariumApp::InitInstance()
{
    Enable3dControlsStatic();

    CAquariumDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog has closed; with FALSE the framework ends the program without a loop.
    return FALSE;
}

int RunReefwise(platform::WindowSystem& windows, const char* modulePath)
{
    AfxSetResourceModule(res::ReefwiseResources());
    return AfxWinMain(windows, modulePath);
}
