// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "catalog/tank_catalog.h"

#include <cstdio>

// The program in a browser, for as long as the page has no window system to show the
// dialog on: it loads the catalogue as the dialog does when it starts and writes, one line
// each, what came of it to the page. The page has put the site's Reefwise.dat, when it
// could fetch one, in the folder the program starts in.
int main()
{
    CTankArray tanks;
    CTank scratch;
    if (!LoadTankCatalogFile("Reefwise.dat", tanks, scratch)) {
        std::puts("Can't open Reefwise.dat!");
        return 0;
    }
    std::printf("Reefwise.dat: %d tanks\n", tanks.GetSize());
    for (int i = 0; i < tanks.GetSize(); ++i)
        std::printf("%s\n", tanks[i].GetName().c_str());
    return 0;
}
