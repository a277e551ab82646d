// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report's entry point, where the arguments arrive as the system's C runtime gives
// them.
#include "tools/shell.h"

int main(int argc, char** argv) { return tool::Main(argc, argv); }
