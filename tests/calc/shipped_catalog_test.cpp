// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "dimensions.h"
#include "number_text.h"
#include "tank_catalog.h"

#include <gtest/gtest.h>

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

} // namespace
