// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/dimensions.h"

#include <cmath>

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

double CatalogueInches(double length, int units)
{
    if (units != kMetricUnits)
        return length;
    // The product by the inverse is within an ulp or two of the best; look a few doubles to
    // either side for the one that converts back closest.
    const double first = length * kInchesPerCentimetre;
    double best = first;
    double below = first;
    double above = first;
    for (int step = 0; step < 4; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, INFINITY);
        for (const double candidate : {below, above})
            if (std::fabs(candidate * kCentimetresPerInch - length) < std::fabs(best * kCentimetresPerInch - length))
                best = candidate;
    }
    return best;
}

} // namespace calc
