// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "app/aquarium_app.h"
#include "qt/qt_session.h"
#include "qt/qt_window_system.h"
#include "res/reefwise_resources.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// What the program says, in one line, where it cannot open a window.
std::string NoDisplayLine(const char* display)
{
    // Said both by the installed command and by a build in the source tree.
    const char* const instead = "start it on a virtual display: xvfb-run reefwise (in the source tree: xvfb-run ./run)";
    if (display)
        return std::string("Reefwise cannot open the display \"") + display + "\"; without a desktop, " + instead;
    return std::string("Reefwise needs a desktop to show its window; without one, ") + instead;
}

} // namespace

// The program on a Linux desktop. The command line is not read: the toolkit gets only the
// program's name, so no argument can change what the program does.
int main(int /*argc*/, char** argv)
{
    // The help file is looked for beside the program file itself, also when the program is
    // started through a link to it.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string modulePath = error ? std::string(argv[0] ? argv[0] : "reefwise") : self.string();
    const std::string programName = std::filesystem::path(modulePath).filename().string();

    // Without a display the session ends the program here, saying what to do instead.
    platform::qt::QtSession session(programName.c_str(), "org.reefwise.Reefwise", NoDisplayLine);
    platform::qt::QtWindowSystem windows(res::ReefwiseResources());
    return RunReefwise(windows, modulePath.c_str());
}
