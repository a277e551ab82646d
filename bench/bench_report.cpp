// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The report beside snprintf writing the same seven lines from the same numbers: the
// reference for what the report's formatting costs.
#include "report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

struct Inputs {
    int waterType;
    int units;
    double length, width, height;
};
constexpr Inputs kMetric{2, 1, 60.96, 30.48, 40.64};

void BM_Report(benchmark::State& state)
{
    for (auto _ : state) {
        Inputs in = kMetric;
        benchmark::DoNotOptimize(in);
        CString report = calc::CalculateReport(in.waterType, in.units, in.length, in.width, in.height);
        benchmark::DoNotOptimize(report);
    }
}

// The same steps and lines with the C library's snprintf, into a std::string as the report
// is (its rounding differs at ties, which does not matter for the cost).
void BM_ReportSnprintf(benchmark::State& state)
{
    for (auto _ : state) {
        Inputs in = kMetric;
        benchmark::DoNotOptimize(in);
        const calc::UnitSystem& system = calc::UnitSystemFor(in.units);
        const calc::WaterType& water = calc::kWaterTypes[in.waterType];
        const double area = in.length * in.width;
        const double volume = (in.height * area) / system.volumeDivisor;
        const double weight = volume * system.weightFactor;
        const double heating = system.heatingFactor * volume;
        const double surface = area / (system.lengthFactor * system.lengthFactor);
        const double fish = (surface / water.surfacePerFishLength) * system.lengthFactor;
        char text[1024];
        const int size = std::snprintf(
            text, sizeof text,
            "Calculation Results:\r\n"
            "Water Type: %s\r\n"
            "Tank Dimensions: %.2f %s x %.2f %s x %.2f %s\r\n"
            "Volume: %.2f %s\r\n"
            "Water weight: %.2f %s\r\n"
            "Approximate heating required: %.2f watts\r\n"
            "Approximate total length of fish allowed: %.2f %s\r\n",
            water.name, in.length, system.lengthUnit, in.width, system.lengthUnit, in.height,
            system.lengthUnit, volume, system.volumeUnit, weight, system.weightUnit, heating, fish,
            system.lengthUnit);
        std::string report(text, static_cast<std::size_t>(size));
        benchmark::DoNotOptimize(report);
    }
}

BENCHMARK(BM_Report);
BENCHMARK(BM_ReportSnprintf);

} // namespace
