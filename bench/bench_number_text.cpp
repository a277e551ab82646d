// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
// The number rules beside the C library's snprintf on the same values: the report's numbers,
// the dimension boxes' numbers and random doubles over the whole range (the whole report
// is bench_report's).
#include "runtime/number_text.h"
#include "tests/runtime/random_doubles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What one metric report prints: dimensions, volume, weight, heating, fish length.
const std::vector<double> kReportValues = {60.96,         30.48, 40.64, 75.51209472, 75.28555843584,
                                           49.8379825152, 60.96, 24.0,  0.125,       19.948051948051948};
// What the dimension boxes show after unit conversions.
const std::vector<double> kDimensionValues = {0.0,       12.0, 30.48, 60.96, 23.999999999999996, 11.811023622047244,
                                              1.0 / 3.0, 1e-5};

// Built once during static initialisation and read by both the Runtime and the Snprintf cases, so
// the two sides format identical values.
const std::vector<double> kRandomValues = exactness::RandomBitPatterns(1024, 1);

// One iteration formats the whole list, and the item count is iterations times list size, so the
// reported rate is per number: 100 iterations over the 1024 random values count as 102400 items.
void Runtime(benchmark::State& state, void (*append)(std::string&, double), const std::vector<double>* values)
{
    // Declared outside the loops so that its storage is reused; once it has grown to the longest
    // text, the timing is of formatting and not of allocation.
    std::string text;
    for (auto _ : state) {
        for (const double value : *values) {
            // The append functions add to the end, so without this the text would grow with every
            // value.
            text.clear();
            append(text, value);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

void Snprintf(benchmark::State& state, const char* format, const std::vector<double>* values)
{
    // Room for the longest "%.2f" result: the largest double has 309 digits before the point,
    // which with sign, point, two decimals and the terminator makes 314.
    char text[400];
    for (auto _ : state) {
        for (const double value : *values)
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values->size()));
}

// Cases come in pairs over the same list; a change to one needs the same change in its partner.
BENCHMARK_CAPTURE(Runtime, Fixed2_report, runtime::AppendFixed2, &kReportValues);
BENCHMARK_CAPTURE(Snprintf, Fixed2_report, "%.2f", &kReportValues);
BENCHMARK_CAPTURE(Runtime, General15_dimensions, runtime::AppendGeneral15, &kDimensionValues);
BENCHMARK_CAPTURE(Snprintf, General15_dimensions, "%.15g", &kDimensionValues);
BENCHMARK_CAPTURE(Runtime, Fixed2_random, runtime::AppendFixed2, &kRandomValues);
BENCHMARK_CAPTURE(Snprintf, Fixed2_random, "%.2f", &kRandomValues);
BENCHMARK_CAPTURE(Runtime, General15_random, runtime::AppendGeneral15, &kRandomValues);
BENCHMARK_CAPTURE(Snprintf, General15_random, "%.15g", &kRandomValues);

void ParseDimensionText(benchmark::State& state)
{
    const char* const texts[] = {"12", "  30.48", "60.96\t", "1e3", "0.333333333333333", "abc"};
    double value = 0;
    for (auto _ : state) {
        for (const char* text : texts)
            benchmark::DoNotOptimize(runtime::ParseNumberText(text, value));
    }
    // The 6 is the length of texts and must follow it.
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(ParseDimensionText);

void StrtodDimensionText(benchmark::State& state)
{
    // The same six texts as in ParseDimensionText, to keep the rates comparable. For "abc" strtod
    // converts nothing and returns 0.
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
