// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tank.h"

#include <cmath>
#include <type_traits>

// The catalogue's storage moves records when it grows only if moving cannot throw; else it
// copies each one, name included.
static_assert(std::is_nothrow_move_constructible_v<CTank> && std::is_nothrow_move_assignable_v<CTank>);

BOOL CTank::Set(const char* name, double length, double width, double height, double reserved)
{
    const auto positive = [](double value) { return value > 0.0; };
    const auto size = [](double value) { return value > 0.0 && !std::isinf(value); };
    if (!name || *name == '\0' || !size(length) || !size(width) || !size(height) || !positive(reserved))
        return FALSE;
    m_strName = name;
    m_dLength = length;
    m_dWidth = width;
    m_dHeight = height;
    m_dReserved = reserved;
    return TRUE;
}
