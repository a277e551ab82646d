// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "app/aquarium_app.h"
#include "res/reefwise_resources.h"
#include "win32/win32_window_system.h"

#include <string>

// The program on Windows. The command line is not read.
int main()
{
    const std::string modulePath = platform::win32::ProgramPath();
    platform::win32::Win32WindowSystem windows(res::ReefwiseResources());
    return RunReefwise(windows, modulePath.c_str());
}
