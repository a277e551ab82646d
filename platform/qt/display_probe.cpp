// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt_window_system.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform::qt {

// The toolkit ends the process when it finds no display, so the program asks first and can
// tell the user what to do instead.
std::string DisplayProblem()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value ? value : nullptr;
    };
    if (set("QT_QPA_PLATFORM") || set("WAYLAND_DISPLAY"))
        return {};
    const char* display = set("DISPLAY");
    if (!display)
        return "Reefwise needs a desktop to show its window; without one, start it with: xvfb-run ./run";
    if (Display* connection = XOpenDisplay(nullptr)) {
        XCloseDisplay(connection);
        return {};
    }
    return std::string("Reefwise cannot open the display \"") + display +
           "\"; without a desktop, start it with: xvfb-run ./run";
}

} // namespace platform::qt
