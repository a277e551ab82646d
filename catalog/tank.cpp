// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tank.h"

#include <cmath>
#include <cstring>
#include <type_traits>

// Appending to the catalogue moves the record's copy into its slot, which leaves the copy
// nothing to undo should the move fail.
static_assert(std::is_nothrow_move_constructible_v<CTank> && std::is_nothrow_move_assignable_v<CTank>);

inline bool CTank::AcceptableValues(double length, double width, double height, double reserved)
{
    const auto positive = [](double value) { return value > 0.0; };
    const auto size = [](double value) { return value > 0.0 && !std::isinf(value); };
    return size(length) && size(width) && size(height) && positive(reserved);
}

inline void CTank::Take(CString name, double length, double width, double height, double reserved)
{
    m_strName = std::move(name);
    m_dLength = length;
    m_dWidth = width;
    m_dHeight = height;
    m_dReserved = reserved;
}

BOOL CTank::Set(const char* name, double length, double width, double height, double reserved)
{
    if (!name || *name == '\0' || !AcceptableValues(length, width, height, reserved))
        return FALSE;
    Take(CString(name), length, width, height, reserved);
    return TRUE;
}

BOOL CTank::Set(std::string_view name, double length, double width, double height, double reserved,
                runtime::TextPool& names)
{
    if (name.empty() || !AcceptableValues(length, width, height, reserved))
        return FALSE;
    Take(names.Make(name.data(), name.size()), length, width, height, reserved);
    return TRUE;
}
