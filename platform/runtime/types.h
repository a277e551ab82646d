// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// The framework's integer-valued truth type: handlers and validation return it, and the
// dialogs compare it with TRUE and FALSE as the program's own code expects.
using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
