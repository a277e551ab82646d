// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "app/aquarium_app.h"
#include "web/web_window_system.h"

// The program in a browser page. The page has put the site's catalogue, Reefwise.dat (or
// the person's own), in the folder the program starts in and the help file beside the
// program's path, which is argv[0]; nothing else of the page reaches the program.
int main(int /*argc*/, char** argv)
{
    int status = 0;
    {
        platform::web::WebWindowSystem windows;
        status = RunReefwise(windows, argv[0]);
    }
    platform::web::AnnounceEnd();
    return status;
}
