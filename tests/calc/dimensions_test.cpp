// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/dimensions.h"

#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace {

// What a dimension box shows for a value.
std::string Shown(double value)
{
    std::string text;
    runtime::AppendGeneral15(text, value);
    return text;
}

// A unit switch as the dialog makes it: it reads the box's text back, then converts.
std::string SwitchedAsShown(const std::string& shown, double factor)
{
    double value = 0.0;
    EXPECT_TRUE(runtime::ParseNumberText(shown, value)) << shown;
    return Shown(calc::ScaleDimensions({value, value, value}, factor).length);
}

CTank Tank24x12x16()
{
    CTank tank;
    EXPECT_TRUE(tank.Set("20 high", 24, 12, 16, 20));
    return tank;
}

TEST(TankDimensions, InchesUnderImperialCentimetresUnderMetric)
{
    const CTank tank = Tank24x12x16();
    EXPECT_EQ(calc::TankDimensions(tank, calc::kImperialUnits), (calc::Dimensions{24, 12, 16}));
    const calc::Dimensions metric = calc::TankDimensions(tank, calc::kMetricUnits);
    EXPECT_EQ(Shown(metric.length), "60.96");
    EXPECT_EQ(Shown(metric.width), "30.48");
    EXPECT_EQ(Shown(metric.height), "40.64");
    // Only the metric row converts: the choice of a tank tests for 1, not for "not 0".
    EXPECT_EQ(calc::TankDimensions(tank, 2), (calc::Dimensions{24, 12, 16}));
}

TEST(ScaleDimensions, ConvertsEachDimensionAndBack)
{
    const calc::Dimensions metric = calc::ScaleDimensions({24, 12, 16}, calc::kCentimetresPerInch);
    EXPECT_EQ(Shown(metric.length), "60.96");
    // Back to imperial multiplies by the stored inverse; the boxes show the inches again.
    const calc::Dimensions back = calc::ScaleDimensions(metric, calc::kInchesPerCentimetre);
    EXPECT_EQ(Shown(back.length), "24");
    EXPECT_EQ(Shown(back.width), "12");
    EXPECT_EQ(Shown(back.height), "16");
}

TEST(ScaleDimensions, CentimetreRoundTripShowsTheFifteenthDigit)
{
    const struct {
        const char* centimetres;
        const char* inches;
        const char* back;
    } cases[] = {
        {"3", "1.18110236220472", "2.99999999999999"},
        {"5", "1.96850393700787", "4.99999999999999"},
    };
    for (const auto& c : cases) {
        const std::string inches = SwitchedAsShown(c.centimetres, calc::kInchesPerCentimetre);
        EXPECT_EQ(inches, c.inches);
        EXPECT_EQ(SwitchedAsShown(inches, calc::kCentimetresPerInch), c.back);
    }
}

// Inch values below 100000 with at most two decimals, such as catalogue sizes, show the
// same text after a switch to metric and back.
TEST(ScaleDimensions, InchRoundTripKeepsTheText)
{
    // Every hundredth up to 2000, then a sparser walk to 100000.
    for (long long hundredths = 0; hundredths < 10'000'000; hundredths += hundredths < 200'000 ? 1 : 997) {
        const std::string inches = Shown(static_cast<double>(hundredths) / 100);
        const std::string metric = SwitchedAsShown(inches, calc::kCentimetresPerInch);
        ASSERT_EQ(SwitchedAsShown(metric, calc::kInchesPerCentimetre), inches) << metric;
    }
}

// A catalogue line written for a metric size: choosing it under metric units gives the
// centimetres back as the boxes show them, for every whole centimetre up to 5000 and for
// halves and quarters; exactly, where a double converts to them exactly, else the nearest.
// Under imperial units the inches are the size.
TEST(CatalogueInches, MetricSizesComeBackAsTyped)
{
    const auto back = [](double centimetres) {
        CTank tank;
        const double inches = calc::CatalogueInches(centimetres, calc::kMetricUnits);
        EXPECT_TRUE(tank.Set("metric", inches, inches, inches, 1));
        return calc::TankDimensions(tank, calc::kMetricUnits).length;
    };
    int exact = 0;
    for (int centimetres = 1; centimetres <= 5000; ++centimetres) {
        ASSERT_EQ(Shown(back(centimetres)), std::to_string(centimetres));
        exact += back(centimetres) == centimetres;
    }
    // 60 cm, the shipped catalogue's example, is exact; so are most.
    EXPECT_EQ(back(60), 60.0);
    EXPECT_GT(exact, 4000);
    for (const char* centimetres : {"0.5", "12.25", "60.5", "99.75"})
        EXPECT_EQ(Shown(back(std::stod(centimetres))), centimetres);
    EXPECT_EQ(calc::CatalogueInches(23.5, calc::kImperialUnits), 23.5);
}

// Nothing in the search is closer: each neighbour converts back no nearer than the answer.
TEST(CatalogueInches, NoNeighbourIsCloser)
{
    for (const double centimetres : {11.0, 37.0, 150.0, 1234.0}) {
        const double inches = calc::CatalogueInches(centimetres, calc::kMetricUnits);
        const double error = std::fabs(inches * calc::kCentimetresPerInch - centimetres);
        for (const double neighbour : {std::nextafter(inches, 0.0), std::nextafter(inches, 1e9)})
            EXPECT_GE(std::fabs(neighbour * calc::kCentimetresPerInch - centimetres), error);
    }
}

} // namespace
