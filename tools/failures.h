// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <string>

// The two ways a run of reefwise-report fails, by what the person has to change.
namespace tool {

// A command line not understood: exit 2, with a pointer to --help.
struct UsageError {
    std::string message;
};

// Input that cannot be used, a problem of the data and not of the command line: exit 1.
struct InputError {
    std::string message;
};

} // namespace tool
