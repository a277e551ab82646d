// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/array.h"
#include "runtime/cstring.h"
#include "runtime/object.h"
#include "runtime/text_pool.h"
#include "runtime/types.h"

#include <cmath>
#include <string_view>
#include <utility>

// One catalogue entry: a display name, the length, width and height in inches, and the
// catalogue's fifth value, which is stored and copied but never read. A record is a value;
// only Set gives it new contents, and Set changes all five fields or none.
class CTank : public CObject {
public:
    CTank() = default;
    CTank(const CTank&) = default;
    CTank& operator=(const CTank&) = default;
    // Moving hands the name over without touching its count.
    CTank(CTank&&) noexcept = default;
    CTank& operator=(CTank&&) noexcept = default;
    ~CTank() override = default;

    // Takes the values if the name is not empty, all four numbers are greater than zero (a
    // not-a-number is not greater than zero either) and length, width and height are finite.
    // An infinite size would show as "inf" in the dimension boxes, which no reading of them
    // accepts, so choosing such a tank would lock the window's Exit. Otherwise returns FALSE
    // and leaves the record as it was. The name is stored exactly as passed.
    BOOL Set(const char* name, double length, double width, double height, double reserved);
    // The same, with the name given as its characters (a NUL among them is one of them) and
    // packed into names (the loader keeps its names there). The name is only copied into
    // the pool once the values are taken.
    BOOL Set(std::string_view name, double length, double width, double height, double reserved,
             runtime::TextPool& names);

    CString GetName() const { return m_strName; }
    double GetLength() const { return m_dLength; }
    double GetWidth() const { return m_dWidth; }
    double GetHeight() const { return m_dHeight; }

private:
    static bool AcceptableValues(double length, double width, double height, double reserved);
    void Take(CString name, double length, double width, double height, double reserved);

    CString m_strName;
    double m_dReserved = 0.0;
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    double m_dLength = 0.0;
};

// Inline, as the loader sets a record for each line it reads.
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

inline BOOL CTank::Set(std::string_view name, double length, double width, double height, double reserved,
                       runtime::TextPool& names)
{
    if (name.empty() || !AcceptableValues(length, width, height, reserved))
        return FALSE;
    Take(names.Make(name.data(), name.size()), length, width, height, reserved);
    return TRUE;
}

// The catalogue: records by value, in file order.
using CTankArray = CArray<CTank, CTank>;
