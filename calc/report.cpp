// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/report.h"

#include <cassert>

namespace calc {

// Turns a tank's size into report text. CalculateReport derives surface and contents,
// CalculateFigures computes the figures from them, and FormatReport prints those beside the
// dimension text. Both look up their row through UnitSystemFor, so the same units value must reach
// each or numbers and unit labels disagree.
const UnitSystem& UnitSystemFor(int units) { return kUnitSystems[units == kImperialUnits ? 0 : 1]; }

ReportFigures CalculateFigures(int waterType, int units, double area, double contents)
{
    assert(waterType >= 0 && waterType < kWaterTypeCount);
    const UnitSystem& system = UnitSystemFor(units);
    const WaterType& water = kWaterTypes[waterType];

    // One rounding per step, in this order; the build keeps the compiler from fusing them.
    ReportFigures figures{};
    figures.volume = contents / system.volumeDivisor;
    figures.weight = figures.volume * system.weightFactor;
    figures.heating = system.heatingFactor * figures.volume;
    // The table's ratio is in inches, so the surface is converted to square inches first and the
    // resulting fish length back afterwards. 60 x 30 cm tropical freshwater: 1800 / 6.4516 is
    // about 279, / 12 gives 23.25 in., * 2.54 gives 59.06 cm.
    const double surface = area / (system.lengthFactor * system.lengthFactor);
    figures.fish = (surface / water.surfacePerFishLength) * system.lengthFactor;
    return figures;
}

CString FormatReport(int waterType, int units, const CString& dimensions, const ReportFigures& figures)
{
    assert(waterType >= 0 && waterType < kWaterTypeCount);
    const UnitSystem& system = UnitSystemFor(units);
    CString report = "Calculation Results:\r\n";
    report.AppendFormat("Water Type: %s\r\n", kWaterTypes[waterType].name);
    report.AppendFormat("Tank Dimensions: %s\r\n", dimensions);
    report.AppendFormat("Volume: %.2f %s\r\n", figures.volume, system.volumeUnit);
    report.AppendFormat("Water weight: %.2f %s\r\n", figures.weight, system.weightUnit);
    report.AppendFormat("Approximate heating required: %.2f watts\r\n", figures.heating);
    report.AppendFormat("Approximate total length of fish allowed: %.2f %s\r\n", figures.fish, system.lengthUnit);
    return report;
}

CString RectangleDimensions(int units, double length, double width, double height)
{
    const char* unit = UnitSystemFor(units).lengthUnit;
    CString text;
    // Rounding to two decimals affects only this text; the figures come from the unrounded
    // doubles.
    text.Format("%.2f %s x %.2f %s x %.2f %s", length, unit, width, unit, height, unit);
    return text;
}

CString CalculateReport(int waterType, int units, double length, double width, double height)
{
    // Computed once and reused for the contents; regrouping the product could change its last
    // bits.
    const double area = length * width;
    return FormatReport(waterType, units, RectangleDimensions(units, length, width, height),
                        CalculateFigures(waterType, units, area, height * area));
}

} // namespace calc
