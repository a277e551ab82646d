// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// Everything a program written against the framework uses.
#include "framework/combo_box.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/dialog_init.h"
#include "framework/message_box.h"
#include "framework/message_map.h"
#include "framework/paint_dc.h"
#include "framework/resource_lookup.h"
#include "framework/types_and_numbers.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
#include "runtime/array.h"
#include "runtime/cstring.h"
