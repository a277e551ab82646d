// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "catalog/tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks that a tank record takes a name, three sizes and a fifth number together or not at all,
// and that its copies stand alone. The tests fill records through Set, with or without a pool for
// the name, and read them back here. The fifth number is not read back, so it shows only in
// whether Set accepts the values. Sizes are compared with no tolerance.
void ExpectTank(const CTank& tank, const char* name, double length, double width, double height)
{
    EXPECT_EQ(tank.GetName(), name);
    EXPECT_EQ(tank.GetLength(), length);
    EXPECT_EQ(tank.GetWidth(), width);
    EXPECT_EQ(tank.GetHeight(), height);
}

TEST(Tank, SetTakesNameAndNumbersExactly)
{
    // The smallest positive double must pass, so Set has to compare with zero itself and not with
    // some small threshold. The largest passes too: the limit that keeps centimetres finite
    // belongs to catalogue lines, not to Set.
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    constexpr double huge = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        double length, width, height, reserved;
    } cases[] = {
        {"20 high", 24, 12, 16, 20},
        {"Smallest", tiny, tiny, tiny, tiny},
        {"Largest", huge, huge, huge, huge},
        {"Spaces kept  ", 1.5, 2.25, 3.125, 1},
        {"#,\r\t", 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        CTank tank;
        EXPECT_TRUE(tank.Set(c.name, c.length, c.width, c.height, c.reserved)) << c.name;
        ExpectTank(tank, c.name, c.length, c.width, c.height);
    }
}

// Any one bad value refuses the whole set and leaves every field as it was, whether the
// record was filled before or is still a default one.
TEST(Tank, RefusalChangesNothing)
{
    // Every ordered comparison with NaN is false, so a check written as "refuse if value <= 0"
    // would let it in; "refuse unless value > 0" stops it, and -0.0 as well.
    const double nan = std::nan("");
    const struct {
        const char* what;
        const char* name;
        double length, width, height, reserved;
    } refused[] = {
        {"empty name", "", 5, 6, 7, 8},
        {"no name", nullptr, 5, 6, 7, 8},
        {"zero length", "B", 0, 6, 7, 8},
        {"zero width", "B", 5, 0, 7, 8},
        {"zero height", "B", 5, 6, 0, 8},
        {"zero fifth value", "B", 5, 6, 7, 0},
        {"negative length", "B", -5, 6, 7, 8},
        {"negative width", "B", 5, -6, 7, 8},
        {"negative height", "B", 5, 6, -7, 8},
        {"negative fifth value", "B", 5, 6, 7, -8},
        {"negative zero", "B", -0.0, 6, 7, 8},
        {"not a number", "B", 5, nan, 7, 8},
        {"infinitely negative", "B", 5, 6, -INFINITY, 8},
        {"infinite length", "B", INFINITY, 6, 7, 8},
        {"infinite width", "B", 5, INFINITY, 7, 8},
        {"infinite height", "B", 5, 6, INFINITY, 8},
    };
    runtime::TextPool names;
    for (const auto& r : refused) {
        CTank filled;
        ASSERT_TRUE(filled.Set("A", 1, 2, 3, 4));
        EXPECT_FALSE(filled.Set(r.name, r.length, r.width, r.height, r.reserved)) << r.what;
        // A string_view must not be built from a null pointer, so the "no name" row gives the pool
        // overload an empty name instead.
        const std::string_view name = r.name ? r.name : "";
        EXPECT_FALSE(filled.Set(name, r.length, r.width, r.height, r.reserved, names)) << r.what;
        ExpectTank(filled, "A", 1, 2, 3);

        CTank fresh;
        EXPECT_FALSE(fresh.Set(r.name, r.length, r.width, r.height, r.reserved)) << r.what;
        EXPECT_FALSE(fresh.Set(name, r.length, r.width, r.height, r.reserved, names)) << r.what;
        ExpectTank(fresh, "", 0, 0, 0);
    }
}

// A name packed into the loader's pool: the same record, and a value after the pool is gone.
TEST(Tank, SetIntoAPoolGivesTheSameRecord)
{
    CTank packed;
    CTank copied;
    {
        runtime::TextPool names;
        ASSERT_TRUE(packed.Set("Spaces kept  ", 1.5, 2.25, 3.125, 1, names));
        copied = packed;
    }
    // Refilling packed after the pool's scope has ended replaces a name that came from the pool;
    // copied, assigned while the pool lived, must not change with it.
    ASSERT_TRUE(packed.Set("Next", 4, 5, 6, 7));
    ExpectTank(copied, "Spaces kept  ", 1.5, 2.25, 3.125);
    ExpectTank(packed, "Next", 4, 5, 6);
}

TEST(Tank, CopiesAreIndependentValues)
{
    CTank original;
    ASSERT_TRUE(original.Set("Original", 1, 2, 3, 4));
    CTank copied(original);
    CTank assigned;
    assigned = original;
    // Changing the source after both kinds of copy would show up in them if they shared its fields
    // or name.
    ASSERT_TRUE(original.Set("Changed", 5, 6, 7, 8));
    ExpectTank(copied, "Original", 1, 2, 3);
    ExpectTank(assigned, "Original", 1, 2, 3);
}

} // namespace
