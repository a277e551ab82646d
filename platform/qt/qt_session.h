// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace platform::qt {

// The toolkit for the whole process. It gets only the program's name as its arguments, so
// nothing on the command line reaches it, and it writes no settings. Where no window can be
// opened (no display is named, or the one named cannot be reached), the constructor ends
// the process with status 1 after the program's one line on stderr that says so.
class QtSession {
public:
    // The line said for want of a display, without its line end; display is the display
    // named that cannot be reached, or null when none is named.
    using NoDisplayLine = std::string (*)(const char* display);

    // programName is the toolkit's only argument; desktopId names the desktop entry the
    // windows belong to (empty for none).
    QtSession(const char* programName, const char* desktopId, NoDisplayLine noDisplayLine);
    ~QtSession();
    QtSession(const QtSession&) = delete;
    QtSession& operator=(const QtSession&) = delete;

private:
    std::string m_programName; // the toolkit keeps a reference to its argv
    char* m_argv[2] = {};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_application;
};

} // namespace platform::qt
