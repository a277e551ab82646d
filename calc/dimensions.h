// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "calc/report.h"
#include "catalog/catalogue_line.h"
#include "catalog/tank.h"

namespace calc {

// Centimetres per inch, the catalogue's: converts catalogue inches under metric units, and
// metric values when the user switches to metric.
using ::kCentimetresPerInch;
// Inches per centimetre, the double nearest 1/2.54. Switching to imperial multiplies by it;
// nothing divides by 2.54, so both directions are one rounding each.
inline constexpr double kInchesPerCentimetre = 0.39370078740157477;

// A tank's length, width and height in one unit system's length unit.
struct Dimensions {
    double length = 0.0;
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const Dimensions&, const Dimensions&) = default;
};

// Each dimension times factor: a switch of unit system converts the values in place.
Dimensions ScaleDimensions(const Dimensions& dimensions, double factor);

// A catalogue tank's dimensions as the dimension boxes show them: its inches, times 2.54
// when units is the metric row (1). Every choice of a tank converts from the catalogue
// afresh, so earlier switches leave no trace.
Dimensions TankDimensions(const CTank& tank, int units);

// The inches a catalogue line holds for a length in the units' length unit, so that choosing
// the tank under those units shows the length again: the length itself under imperial
// units; under metric units the double whose product with 2.54 lies nearest the
// centimetres (exactly on them where such a double exists), so 60 cm reads back as 60.
double CatalogueInches(double length, int units);

} // namespace calc
