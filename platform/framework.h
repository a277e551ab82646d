// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// Everything a program written against the framework uses.
#include "array.h"
#include "combo_box.h"
#include "cstring.h"
#include "data_exchange.h"
#include "dialog.h"
#include "dialog_init.h"
#include "framework_types.h"
#include "message_box.h"
#include "message_map.h"
#include "paint_dc.h"
#include "resource_lookup.h"
#include "win_app.h"
#include "wnd.h"
