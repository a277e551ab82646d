// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// The help file each window system's help window is walked through as a reader would:
// three topics, the first linking to the second, the second with a word found twice.
// Returns its path.
inline std::string WriteHelpToWalk()
{
    const std::string path = testing::TempDir() + "reefwise_help_window.HLP";
    std::ofstream(path, std::ios::binary) << "title: Test Help\n"
                                             "topic 0x20066 Main\nSee [the other](0x20064) for a tank.\n"
                                             "topic 0x20064 Other\nA tank, a tank and a filter.\n"
                                             "topic 0x3F111 Third\nNothing links here.\n";
    return path;
}
