// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "dimensions.h"

#include "number_text.h"

#include <gtest/gtest.h>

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
    const calc::Dimensions metric =
        calc::ScaleDimensions({24, 12, 16}, calc::kCentimetresPerInch);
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
    for (long long hundredths = 0; hundredths < 10'000'000;
         hundredths += hundredths < 200'000 ? 1 : 997) {
        const std::string inches = Shown(static_cast<double>(hundredths) / 100);
        const std::string metric = SwitchedAsShown(inches, calc::kCentimetresPerInch);
        ASSERT_EQ(SwitchedAsShown(metric, calc::kInchesPerCentimetre), inches) << metric;
    }
}

} // namespace
