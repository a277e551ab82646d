// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "catalog/tank.h"

#include <type_traits>

// Appending to the catalogue moves the record's copy into its slot, which leaves the copy
// nothing to undo should the move fail.
static_assert(std::is_nothrow_move_constructible_v<CTank> && std::is_nothrow_move_assignable_v<CTank>);

BOOL CTank::Set(const char* name, double length, double width, double height, double reserved)
{
    if (!name || *name == '\0' || !AcceptableValues(length, width, height, reserved))
        return FALSE;
    Take(CString(name), length, width, height, reserved);
    return TRUE;
}
