// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstdio>
#include <string>

// reefwise-report's shell: one run from its command line to its exit status, and the
// program around it. An entry point converts its arguments to UTF-8 and calls Main.
namespace tool {

// Exit statuses: 0 done; 1 input that cannot be used, a problem of the data (a catalogue
// that cannot be read or does not hold the tank, sizes that make no tank, deductions that
// leave no water, a result that is not finite, a name a catalogue line cannot hold, memory
// run out) or output that was lost; 2 a command line not understood.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A run's outcome. Standard output gets out only when the status is 0, and then err is
// empty; any other status comes with a message in err and nothing in out.
struct RunOutcome {
    int status = kExitSuccess;
    std::string out;
    std::string err;
};

// The run of argv[1] to argv[argc - 1] (argv[0] is the program); input is standard input,
// read only for "--catalog -".
RunOutcome Run(int argc, const char* const* argv, std::FILE* input);

// Run over the process's own standard streams; gives the exit status.
int Main(int argc, const char* const* argv);

} // namespace tool
