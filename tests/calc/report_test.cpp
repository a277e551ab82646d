// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/report.h"
#include "tests/support/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReportCase {
    const char* name;
    int waterType;
    int units;
    double length, width, height;
    ReportLines expected;
};

// Whole reports, byte for byte, CR LF included.
const ReportCase kReportCases[] = {
    {"Imperial24x12x16",
     0,
     0,
     24,
     12,
     16,
     {"Tropical Freshwater", "24.00 in. x 12.00 in. x 16.00 in.", "19.95 gal.", "165.99 lbs.", "49.87", "24.00 in."}},
    // The same tank in centimetres: the same fish length, slightly different heating.
    {"MetricSameTank",
     0,
     1,
     60.96,
     30.48,
     40.64,
     {"Tropical Freshwater", "60.96 cm x 30.48 cm x 40.64 cm", "75.51 liters", "75.29 kg", "49.84", "60.96 cm"}},
    {"MarineImperial",
     2,
     0,
     48,
     13,
     21,
     {"Tropical Marine", "48.00 in. x 13.00 in. x 21.00 in.", "56.73 gal.", "472.03 lbs.", "141.82", "13.00 in."}},
    {"ColdImperial",
     1,
     0,
     36,
     18,
     24,
     {"Cold Freshwater", "36.00 in. x 18.00 in. x 24.00 in.", "67.32 gal.", "560.21 lbs.", "168.31", "21.60 in."}},
    {"ColdMetric",
     1,
     1,
     100,
     40,
     50,
     {"Cold Freshwater", "100.00 cm x 40.00 cm x 50.00 cm", "200.00 liters", "199.40 kg", "132.00", "52.49 cm"}},
    {"MarineMetric",
     2,
     1,
     120,
     50,
     60,
     {"Tropical Marine", "120.00 cm x 50.00 cm x 60.00 cm", "360.00 liters", "358.92 kg", "237.60", "49.21 cm"}},
    // The state when the dialog opens.
    {"AllZero",
     0,
     0,
     0,
     0,
     0,
     {"Tropical Freshwater", "0.00 in. x 0.00 in. x 0.00 in.", "0.00 gal.", "0.00 lbs.", "0.00", "0.00 in."}},
    {"NegativeLength",
     0,
     0,
     -24,
     12,
     16,
     {"Tropical Freshwater", "-24.00 in. x 12.00 in. x 16.00 in.", "-19.95 gal.", "-165.99 lbs.", "-49.87",
      "-24.00 in."}},
    // The fish length is exactly 0.125: a tie goes away from zero.
    {"TieRoundsUp",
     0,
     0,
     1.5,
     1,
     1,
     {"Tropical Freshwater", "1.50 in. x 1.00 in. x 1.00 in.", "0.01 gal.", "0.05 lbs.", "0.02", "0.13 in."}},
    // Dividing the area by 2.54 twice, or multiplying by the length factor before dividing
    // by the surface per inch of fish, prints a different last hundredth on these two.
    {"StepOrderMarine",
     2,
     1,
     86.36,
     67.56,
     10,
     {"Tropical Marine", "86.36 cm x 67.56 cm x 10.00 cm", "58.34 liters", "58.17 kg", "38.51", "47.86 cm"}},
    {"StepOrderTropical",
     0,
     1,
     33.48,
     166.37,
     20,
     {"Tropical Freshwater", "33.48 cm x 166.37 cm x 20.00 cm", "111.40 liters", "111.07 kg", "73.52", "182.75 cm"}},
    // Any unit value other than 0 is metric.
    {"UnitsTwoIsMetric",
     0,
     2,
     100,
     40,
     50,
     {"Tropical Freshwater", "100.00 cm x 40.00 cm x 50.00 cm", "200.00 liters", "199.40 kg", "132.00", "131.23 cm"}},
    {"UnitsMinusOneIsMetric",
     0,
     -1,
     100,
     40,
     50,
     {"Tropical Freshwater", "100.00 cm x 40.00 cm x 50.00 cm", "200.00 liters", "199.40 kg", "132.00", "131.23 cm"}},
};

class ReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, PrintsTheSevenLines)
{
    const ReportCase& c = GetParam();
    EXPECT_EQ(calc::CalculateReport(c.waterType, c.units, c.length, c.width, c.height).str(), ReportText(c.expected));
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
              ReportText({"Tropical Freshwater", huge + " in. x " + huge + " in. x 0.00 in.", "nan gal.", "nan lbs.",
                          "nan", "inf in."}));

    const std::string big = "10000000000000001" + std::string(284, '0') + ".00";
    EXPECT_EQ(calc::CalculateReport(1, 1, -1e300, 1e300, 1).str(),
              ReportText({"Cold Freshwater", "-" + big + " cm x " + big + " cm x 1.00 cm", "-inf liters", "-inf kg",
                          "-inf", "-inf cm"}));
}

} // namespace
