// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The report beside snprintf writing the same seven lines from the same numbers, over every
// water type and unit system of the report's own tables: the reference for what the
// report's formatting costs.
#include "calc/report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One tank's size in each unit system: 24 by 12 by 16 inches.
constexpr double kLength[] = {24.0, 60.96}, kWidth[] = {12.0, 30.48}, kHeight[] = {16.0, 40.64};

// Every row of the water-type table in every row of the unit-system table, in turn.
struct Case {
    int waterType;
    int units;
};
std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (int water = 0; water < calc::kWaterTypeCount; ++water)
        for (int units = 0; units < static_cast<int>(std::size(calc::kUnitSystems)); ++units)
            cases.push_back({water, units});
    return cases;
}
const std::vector<Case> kCases = AllCases();

void BM_Report(benchmark::State& state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        Case in = kCases[next++ % kCases.size()];
        benchmark::DoNotOptimize(in);
        CString report =
            calc::CalculateReport(in.waterType, in.units, kLength[in.units], kWidth[in.units], kHeight[in.units]);
        benchmark::DoNotOptimize(report);
    }
}

// The same steps and lines with the C library's snprintf, into a std::string as the report
// is (its rounding differs at ties, which does not matter for the cost), from the same
// tables.
void BM_ReportSnprintf(benchmark::State& state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        Case in = kCases[next++ % kCases.size()];
        benchmark::DoNotOptimize(in);
        const calc::UnitSystem& system = calc::UnitSystemFor(in.units);
        const calc::WaterType& water = calc::kWaterTypes[in.waterType];
        const double length = kLength[in.units], width = kWidth[in.units], height = kHeight[in.units];
        const double area = length * width;
        const double volume = (height * area) / system.volumeDivisor;
        const double weight = volume * system.weightFactor;
        const double heating = system.heatingFactor * volume;
        const double surface = area / (system.lengthFactor * system.lengthFactor);
        const double fish = (surface / water.surfacePerFishLength) * system.lengthFactor;
        char text[1024];
        const int size =
            std::snprintf(text, sizeof text,
                          "Calculation Results:\r\n"
                          "Water Type: %s\r\n"
                          "Tank Dimensions: %.2f %s x %.2f %s x %.2f %s\r\n"
                          "Volume: %.2f %s\r\n"
                          "Water weight: %.2f %s\r\n"
                          "Approximate heating required: %.2f watts\r\n"
                          "Approximate total length of fish allowed: %.2f %s\r\n",
                          water.name, length, system.lengthUnit, width, system.lengthUnit, height, system.lengthUnit,
                          volume, system.volumeUnit, weight, system.weightUnit, heating, fish, system.lengthUnit);
        std::string report(text, static_cast<std::size_t>(size));
        benchmark::DoNotOptimize(report);
    }
}

BENCHMARK(BM_Report);
BENCHMARK(BM_ReportSnprintf);

} // namespace
