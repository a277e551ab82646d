// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "dimensions.h"

namespace calc {

Dimensions ScaleDimensions(const Dimensions& dimensions, double factor)
{
    return {dimensions.length * factor, dimensions.width * factor, dimensions.height * factor};
}

Dimensions TankDimensions(const CTank& tank, int units)
{
    const Dimensions inches{tank.GetLength(), tank.GetWidth(), tank.GetHeight()};
    return units == kMetricUnits ? ScaleDimensions(inches, kCentimetresPerInch) : inches;
}

} // namespace calc
