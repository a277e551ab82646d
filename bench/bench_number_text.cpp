// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
// The number rules beside the C library's snprintf on the same values: the report's numbers,
// the dimension boxes' numbers, random doubles over the whole range, and the seven report
// lines written both ways.
#include "cstring.h"
#include "number_text.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// What one metric report prints: dimensions, volume, weight, heating, fish length.
const std::vector<double> kReportValues = {60.96, 30.48, 40.64, 75.51209472, 75.28555843584,
                                           49.8379825152, 60.96, 24.0, 0.125, 19.948051948051948};
// What the dimension boxes show after unit conversions.
const std::vector<double> kDimensionValues = {0.0, 12.0, 30.48, 60.96, 23.999999999999996,
                                              11.811023622047244, 1.0 / 3.0, 1e-5};

std::vector<double> RandomDoubles()
{
    std::mt19937_64 random(1);
    std::vector<double> values;
    while (values.size() < 1024) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}
const std::vector<double> kRandomValues = RandomDoubles();

void Runtime(benchmark::State& state, void (*append)(std::string&, double),
             const std::vector<double>* values)
{
    std::string text;
    for (auto _ : state) {
        for (const double value : *values) {
            text.clear();
            append(text, value);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

void Snprintf(benchmark::State& state, const char* format, const std::vector<double>* values)
{
    char text[400];
    for (auto _ : state) {
        for (const double value : *values)
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

BENCHMARK_CAPTURE(Runtime, Fixed2_report, runtime::AppendFixed2, &kReportValues);
BENCHMARK_CAPTURE(Snprintf, Fixed2_report, "%.2f", &kReportValues);
BENCHMARK_CAPTURE(Runtime, General15_dimensions, runtime::AppendGeneral15, &kDimensionValues);
BENCHMARK_CAPTURE(Snprintf, General15_dimensions, "%.15g", &kDimensionValues);
BENCHMARK_CAPTURE(Runtime, Fixed2_random, runtime::AppendFixed2, &kRandomValues);
BENCHMARK_CAPTURE(Snprintf, Fixed2_random, "%.2f", &kRandomValues);
BENCHMARK_CAPTURE(Runtime, General15_random, runtime::AppendGeneral15, &kRandomValues);
BENCHMARK_CAPTURE(Snprintf, General15_random, "%.15g", &kRandomValues);

// The report's seven lines for a metric tank, through CString::Format as the program writes
// them, and through snprintf into one buffer.
void ReportLinesCString(benchmark::State& state)
{
    const double* v = kReportValues.data();
    for (auto _ : state) {
        CString report;
        report.Format("Calculation Results:\r\n");
        report.AppendFormat("Water Type: %s\r\n", "Tropical Freshwater");
        report.AppendFormat("Tank Dimensions: %.2f %s x %.2f %s x %.2f %s\r\n", v[0], "cm", v[1], "cm", v[2], "cm");
        report.AppendFormat("Volume: %.2f %s\r\n", v[3], "liters");
        report.AppendFormat("Water weight: %.2f %s\r\n", v[4], "kg");
        report.AppendFormat("Approximate heating required: %.2f watts\r\n", v[5]);
        report.AppendFormat("Approximate total length of fish allowed: %.2f %s\r\n", v[6], "cm");
        benchmark::DoNotOptimize(report.GetLength());
    }
}
BENCHMARK(ReportLinesCString);

void ReportLinesSnprintf(benchmark::State& state)
{
    const double* v = kReportValues.data();
    char text[1024];
    for (auto _ : state) {
        int n = std::snprintf(text, sizeof text, "Calculation Results:\r\n");
        n += std::snprintf(text + n, sizeof text - n, "Water Type: %s\r\n", "Tropical Freshwater");
        n += std::snprintf(text + n, sizeof text - n, "Tank Dimensions: %.2f %s x %.2f %s x %.2f %s\r\n", v[0], "cm", v[1], "cm", v[2], "cm");
        n += std::snprintf(text + n, sizeof text - n, "Volume: %.2f %s\r\n", v[3], "liters");
        n += std::snprintf(text + n, sizeof text - n, "Water weight: %.2f %s\r\n", v[4], "kg");
        n += std::snprintf(text + n, sizeof text - n, "Approximate heating required: %.2f watts\r\n", v[5]);
        n += std::snprintf(text + n, sizeof text - n, "Approximate total length of fish allowed: %.2f %s\r\n", v[6], "cm");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(ReportLinesSnprintf);

void ParseDimensionText(benchmark::State& state)
{
    const char* const texts[] = {"12", "  30.48", "60.96\t", "1e3", "0.333333333333333", "abc"};
    double value = 0;
    for (auto _ : state) {
        for (const char* text : texts)
            benchmark::DoNotOptimize(runtime::ParseNumberText(text, value));
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(ParseDimensionText);

void StrtodDimensionText(benchmark::State& state)
{
    const char* const texts[] = {"12", "  30.48", "60.96\t", "1e3", "0.333333333333333", "abc"};
    char* end = nullptr;
    for (auto _ : state) {
        for (const char* text : texts)
            benchmark::DoNotOptimize(std::strtod(text, &end));
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(StrtodDimensionText);

} // namespace
