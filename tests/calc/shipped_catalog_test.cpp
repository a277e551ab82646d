// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "calc/dimensions.h"
#include "catalog/tank_catalog.h"
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string Shown(double value)
{
    std::string text;
    runtime::AppendGeneral15(text, value);
    return text;
}

// Each shipped name ends in its size, "LxWxH" in inches or "LxWxH cm"; choosing the tank
// must show that size again in the unit the name gives, as whole numbers.
TEST(ShippedCatalog, EveryTankShowsTheSizeItsNameGives)
{
    CTankArray tanks;
    CTank scratch;
    ASSERT_TRUE(LoadTankCatalogFile(REEFWISE_SHIPPED_CATALOG, tanks, scratch));
    ASSERT_EQ(tanks.GetSize(), 27);
    int metricTanks = 0;
    for (int i = 0; i < tanks.GetSize(); ++i) {
        const std::string name = tanks[i].GetName().str();
        SCOPED_TRACE(name);
        // The Tank Type list is narrow.
        EXPECT_LE(name.size(), 20u);
        const bool metric = name.ends_with(" cm");
        std::string size = metric ? name.substr(0, name.size() - 3) : name;
        size.erase(0, size.rfind(' ') + 1);
        const calc::Dimensions shown =
            calc::TankDimensions(tanks[i], metric ? calc::kMetricUnits : calc::kImperialUnits);
        EXPECT_EQ(Shown(shown.length) + "x" + Shown(shown.width) + "x" + Shown(shown.height), size);
        metricTanks += metric;
    }
    EXPECT_EQ(metricTanks, 6);
}

// The help shows catalogue lines for a reader to copy. Each must show its size in the unit
// its name gives as whole numbers, as the shipped tanks do: an inch value cut short shows
// 30.00000096 in a metric box, not 30.
TEST(ShippedCatalog, TheHelpsExampleTanksShowWholeNumbersInTheirNamesUnit)
{
    std::ifstream help(REEFWISE_HELP_SOURCE, std::ios::binary);
    ASSERT_TRUE(help) << REEFWISE_HELP_SOURCE;
    std::string line, examples;
    while (std::getline(help, line)) {
        const bool preformatted = line.starts_with("    ") && !line.starts_with("    #");
        if (preformatted && line.find(',') != std::string::npos)
            examples += line.substr(4) + "\n";
    }
    const std::string path = testing::TempDir() + "reefwise_help_examples.dat";
    std::ofstream(path, std::ios::binary) << examples;
    CTankArray tanks;
    CTank scratch;
    ASSERT_TRUE(LoadTankCatalogFile(path.c_str(), tanks, scratch));
    ASSERT_EQ(tanks.GetSize(), 2);
    for (int i = 0; i < tanks.GetSize(); ++i) {
        const std::string name = tanks[i].GetName().str();
        SCOPED_TRACE(name);
        const calc::Dimensions shown =
            calc::TankDimensions(tanks[i], name.ends_with(" cm") ? calc::kMetricUnits : calc::kImperialUnits);
        for (const double value : {shown.length, shown.width, shown.height})
            EXPECT_EQ(Shown(value).find('.'), std::string::npos) << Shown(value);
    }
}

} // namespace
