// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// Everything a program written against the framework uses.
#include "array.h"
#include "cstring.h"
#include "dialog.h"
#include "framework_types.h"
#include "message_map.h"
#include "win_app.h"
#include "wnd.h"
