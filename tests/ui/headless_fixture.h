// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "headless/headless_window_system.h"
#include "headless/user_driver.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The in-memory window system with a user driver whose mistakes fail the test, run in a
// fresh, empty current directory (the program reads its catalogue from there).
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest()
    {
        windows.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_directory.path());
    }
    ~HeadlessTest() override
    {
        EXPECT_EQ(user.PendingSteps(), 0u) << "the script has steps nobody ran";
        std::filesystem::current_path(m_previous);
    }

    // Writes a file of the current directory, byte for byte.
    void WriteFile(const std::string& name, std::string_view bytes) { std::ofstream(name, std::ios::binary) << bytes; }

    platform::headless::HeadlessWindowSystem windows;
    platform::headless::UserDriver user{windows};

private:
    TempDir m_directory;
    std::filesystem::path m_previous;
};
