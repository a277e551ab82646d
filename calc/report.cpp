// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "report.h"

#include <cassert>

namespace calc {

const UnitSystem& UnitSystemFor(int units)
{
    return kUnitSystems[units == kImperialUnits ? 0 : 1];
}

CString CalculateReport(int waterType, int units, double length, double width, double height)
{
    assert(waterType >= 0 && waterType < kWaterTypeCount);
    const UnitSystem& system = UnitSystemFor(units);
    const WaterType& water = kWaterTypes[waterType];

    // One rounding per step, in this order; the build keeps the compiler from fusing them.
    const double area = length * width;
    const double volume = (height * area) / system.volumeDivisor;
    const double weight = volume * system.weightFactor;
    const double heating = system.heatingFactor * volume;
    const double surface = area / (system.lengthFactor * system.lengthFactor);
    const double fish = (surface / water.surfacePerFishLength) * system.lengthFactor;

    CString report = "Calculation Results:\r\n";
    report.AppendFormat("Water Type: %s\r\n", water.name);
    report.AppendFormat("Tank Dimensions: %.2f %s x %.2f %s x %.2f %s\r\n", length,
                        system.lengthUnit, width, system.lengthUnit, height, system.lengthUnit);
    report.AppendFormat("Volume: %.2f %s\r\n", volume, system.volumeUnit);
    report.AppendFormat("Water weight: %.2f %s\r\n", weight, system.weightUnit);
    report.AppendFormat("Approximate heating required: %.2f watts\r\n", heating);
    report.AppendFormat("Approximate total length of fish allowed: %.2f %s\r\n", fish,
                        system.lengthUnit);
    return report;
}

} // namespace calc
