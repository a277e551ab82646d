// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "framework/program_api.h"
#include "seam/window_system.h"

// The application: switches on the 3-D look, runs the calculator window modally and
// routes the Help command to the help engine. There is one, a static object.
class CAquariumApp : public CWinApp {
public:
    CAquariumApp();
    ~CAquariumApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

// Runs the program once on a window system: hands the program's resources to the
// framework, then enters the framework with the program file's path (the running program's
// real path, in main()). Returns the framework entry's exit code: 0 however the window was
// closed. The static application object is built once per process; every call starts a
// fresh run.
int RunReefwise(platform::WindowSystem& windows, const char* modulePath);
