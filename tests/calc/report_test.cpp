// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReportCase {
    const char* name;
    int waterType;
    int units;
    double length, width, height;
    const char* expected;
};

// Whole reports, byte for byte, CR LF included.
const ReportCase kReportCases[] = {
    {"Imperial24x12x16", 0, 0, 24, 12, 16,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 24.00 in. x 12.00 in. x 16.00 in.\r\n"
     "Volume: 19.95 gal.\r\n"
     "Water weight: 165.99 lbs.\r\n"
     "Approximate heating required: 49.87 watts\r\n"
     "Approximate total length of fish allowed: 24.00 in.\r\n"},
    // The same tank in centimetres: the same fish length, slightly different heating.
    {"MetricSameTank", 0, 1, 60.96, 30.48, 40.64,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 60.96 cm x 30.48 cm x 40.64 cm\r\n"
     "Volume: 75.51 liters\r\n"
     "Water weight: 75.29 kg\r\n"
     "Approximate heating required: 49.84 watts\r\n"
     "Approximate total length of fish allowed: 60.96 cm\r\n"},
    {"MarineImperial", 2, 0, 48, 13, 21,
     "Calculation Results:\r\n"
     "Water Type: Tropical Marine\r\n"
     "Tank Dimensions: 48.00 in. x 13.00 in. x 21.00 in.\r\n"
     "Volume: 56.73 gal.\r\n"
     "Water weight: 472.03 lbs.\r\n"
     "Approximate heating required: 141.82 watts\r\n"
     "Approximate total length of fish allowed: 13.00 in.\r\n"},
    {"ColdImperial", 1, 0, 36, 18, 24,
     "Calculation Results:\r\n"
     "Water Type: Cold Freshwater\r\n"
     "Tank Dimensions: 36.00 in. x 18.00 in. x 24.00 in.\r\n"
     "Volume: 67.32 gal.\r\n"
     "Water weight: 560.21 lbs.\r\n"
     "Approximate heating required: 168.31 watts\r\n"
     "Approximate total length of fish allowed: 21.60 in.\r\n"},
    {"ColdMetric", 1, 1, 100, 40, 50,
     "Calculation Results:\r\n"
     "Water Type: Cold Freshwater\r\n"
     "Tank Dimensions: 100.00 cm x 40.00 cm x 50.00 cm\r\n"
     "Volume: 200.00 liters\r\n"
     "Water weight: 199.40 kg\r\n"
     "Approximate heating required: 132.00 watts\r\n"
     "Approximate total length of fish allowed: 52.49 cm\r\n"},
    {"MarineMetric", 2, 1, 120, 50, 60,
     "Calculation Results:\r\n"
     "Water Type: Tropical Marine\r\n"
     "Tank Dimensions: 120.00 cm x 50.00 cm x 60.00 cm\r\n"
     "Volume: 360.00 liters\r\n"
     "Water weight: 358.92 kg\r\n"
     "Approximate heating required: 237.60 watts\r\n"
     "Approximate total length of fish allowed: 49.21 cm\r\n"},
    // The state when the dialog opens.
    {"AllZero", 0, 0, 0, 0, 0,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 0.00 in. x 0.00 in. x 0.00 in.\r\n"
     "Volume: 0.00 gal.\r\n"
     "Water weight: 0.00 lbs.\r\n"
     "Approximate heating required: 0.00 watts\r\n"
     "Approximate total length of fish allowed: 0.00 in.\r\n"},
    {"NegativeLength", 0, 0, -24, 12, 16,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: -24.00 in. x 12.00 in. x 16.00 in.\r\n"
     "Volume: -19.95 gal.\r\n"
     "Water weight: -165.99 lbs.\r\n"
     "Approximate heating required: -49.87 watts\r\n"
     "Approximate total length of fish allowed: -24.00 in.\r\n"},
    // The fish length is exactly 0.125: a tie goes away from zero.
    {"TieRoundsUp", 0, 0, 1.5, 1, 1,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 1.50 in. x 1.00 in. x 1.00 in.\r\n"
     "Volume: 0.01 gal.\r\n"
     "Water weight: 0.05 lbs.\r\n"
     "Approximate heating required: 0.02 watts\r\n"
     "Approximate total length of fish allowed: 0.13 in.\r\n"},
    // Dividing the area by 2.54 twice, or multiplying by the length factor before dividing
    // by the surface per inch of fish, prints a different last hundredth on these two.
    {"StepOrderMarine", 2, 1, 86.36, 67.56, 10,
     "Calculation Results:\r\n"
     "Water Type: Tropical Marine\r\n"
     "Tank Dimensions: 86.36 cm x 67.56 cm x 10.00 cm\r\n"
     "Volume: 58.34 liters\r\n"
     "Water weight: 58.17 kg\r\n"
     "Approximate heating required: 38.51 watts\r\n"
     "Approximate total length of fish allowed: 47.86 cm\r\n"},
    {"StepOrderTropical", 0, 1, 33.48, 166.37, 20,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 33.48 cm x 166.37 cm x 20.00 cm\r\n"
     "Volume: 111.40 liters\r\n"
     "Water weight: 111.07 kg\r\n"
     "Approximate heating required: 73.52 watts\r\n"
     "Approximate total length of fish allowed: 182.75 cm\r\n"},
    // Any unit value other than 0 is metric.
    {"UnitsTwoIsMetric", 0, 2, 100, 40, 50,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 100.00 cm x 40.00 cm x 50.00 cm\r\n"
     "Volume: 200.00 liters\r\n"
     "Water weight: 199.40 kg\r\n"
     "Approximate heating required: 132.00 watts\r\n"
     "Approximate total length of fish allowed: 131.23 cm\r\n"},
    {"UnitsMinusOneIsMetric", 0, -1, 100, 40, 50,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 100.00 cm x 40.00 cm x 50.00 cm\r\n"
     "Volume: 200.00 liters\r\n"
     "Water weight: 199.40 kg\r\n"
     "Approximate heating required: 132.00 watts\r\n"
     "Approximate total length of fish allowed: 131.23 cm\r\n"},
};

class ReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, PrintsTheSevenLines)
{
    const ReportCase& c = GetParam();
    EXPECT_EQ(calc::CalculateReport(c.waterType, c.units, c.length, c.width, c.height).str(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportTest, testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Products past the largest double print as infinities, and infinity times zero as not a
// number; the dimensions themselves print in full, digits past the seventeenth as zeros
// (1e300 is 1.00000000000000005...e300, so its seventeenth digit rounds up).
TEST(ReportNonFinite, OverflowPrintsInfAndNan)
{
    const std::string huge = "99999999999999997" + std::string(183, '0') + ".00";
    EXPECT_EQ(calc::CalculateReport(0, 0, 1e200, 1e200, 0).str(),
              "Calculation Results:\r\n"
              "Water Type: Tropical Freshwater\r\n"
              "Tank Dimensions: " + huge + " in. x " + huge + " in. x 0.00 in.\r\n"
              "Volume: nan gal.\r\n"
              "Water weight: nan lbs.\r\n"
              "Approximate heating required: nan watts\r\n"
              "Approximate total length of fish allowed: inf in.\r\n");

    const std::string big = "10000000000000001" + std::string(284, '0') + ".00";
    EXPECT_EQ(calc::CalculateReport(1, 1, -1e300, 1e300, 1).str(),
              "Calculation Results:\r\n"
              "Water Type: Cold Freshwater\r\n"
              "Tank Dimensions: -" + big + " cm x " + big + " cm x 1.00 cm\r\n"
              "Volume: -inf liters\r\n"
              "Water weight: -inf kg\r\n"
              "Approximate heating required: -inf watts\r\n"
              "Approximate total length of fish allowed: -inf cm\r\n");
}

} // namespace
