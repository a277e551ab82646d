// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/cstring.h"

#include <iterator>

namespace calc {

// A row of the unit-system table. Lengths are in the row's length unit; the factors turn
// inches and volumes into the row's units.
struct UnitSystem {
    const char* lengthUnit;
    const char* volumeUnit;
    const char* weightUnit;
    double lengthFactor;  // length units per inch
    double volumeDivisor; // cubic length units per volume unit
    double weightFactor;  // weight of one volume unit of water
    double heatingFactor; // heater watts per volume unit
};

inline constexpr UnitSystem kUnitSystems[] = {
    {"in.", "gal.", "lbs.", 1.0, 231.0, 8.321, 2.5},
    {"cm", "liters", "kg", 2.54, 1000.0, 0.997, 0.66},
};

inline constexpr int kImperialUnits = 0;
inline constexpr int kMetricUnits = 1;

// Row 0 for 0, row 1 (metric) for any other value.
const UnitSystem& UnitSystemFor(int units);

// A row of the water-type table, in the order of the Water Type list.
struct WaterType {
    const char* name;
    double surfacePerFishLength; // square inches of water surface per inch of fish
};

inline constexpr WaterType kWaterTypes[] = {
    {"Tropical Freshwater", 12.0},
    {"Cold Freshwater", 30.0},
    {"Tropical Marine", 48.0},
};

inline constexpr int kWaterTypeCount = static_cast<int>(std::size(kWaterTypes));

// The figures the report prints below its dimensions, for a body of water.
struct ReportFigures {
    double volume;  // in the unit system's volume unit
    double weight;  // of that water, in the weight unit
    double heating; // heater watts
    double fish;    // total fish length the water surface supports, in the length unit
};

// The report's arithmetic from the water surface (square length units) and the water's
// contents (cubic length units), in a fixed order of double operations, so equal inputs give
// equal bits: volume = contents / divisor, weight and heating from the volume, fish length
// from the surface in square inches. The rectangle's surface is length x width and its
// contents height x surface, exactly as the report has always multiplied.
// waterType must be a row of kWaterTypes (0, 1 or 2): the Water Type list offers nothing
// else, and callers that take it from elsewhere check it first.
ReportFigures CalculateFigures(int waterType, int units, double area, double contents);

// The seven lines, each ending in CR LF, with dimensions as the text after
// "Tank Dimensions: " on line 3.
CString FormatReport(int waterType, int units, const CString& dimensions, const ReportFigures& figures);

// Line 3's text for a rectangular tank: "24.00 in. x 12.00 in. x 16.00 in.".
CString RectangleDimensions(int units, double length, double width, double height);

// The seven-line report for a rectangular tank of the given dimensions in the unit system's
// length unit. Zero, negative and non-finite values are calculated like any other; a
// non-finite result prints as "inf", "-inf" or "nan".
CString CalculateReport(int waterType, int units, double length, double width, double height);

} // namespace calc
