// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace platform {
// Read in a failure's message.
std::ostream& operator<<(std::ostream& out, const HelpRect& r)
{
    return out << '(' << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << ')';
}
} // namespace platform

namespace {

using platform::HelpRect;
using platform::HelpWindowSize;
using platform::PlaceHelpWindow;

constexpr int kGap = 8;
// A help window that would like 600 x 700 and stays readable down to 500 x 300.
constexpr HelpWindowSize kSize{600, 700, 500, 300};

TEST(HelpPlacement, BesideWhereThereIsRoomElseBelowElseOver)
{
    const struct {
        const char* name;
        HelpRect area;
        std::optional<HelpRect> owner;
        HelpRect placed;
    } cases[] = {
        {"no owner: in the middle of the area", {0, 0, 1920, 1080}, std::nullopt, {660, 190, 600, 700}},
        {"room on the right", {0, 0, 1920, 1080}, HelpRect{660, 300, 600, 480}, {1268, 300, 600, 700}},
        {"room on the left only", {0, 0, 1920, 1080}, HelpRect{1200, 300, 600, 480}, {592, 300, 600, 700}},
        {"the whole window fits only on the left, though the right has more room than readable",
         {0, 0, 1920, 1080},
         HelpRect{650, 300, 700, 480},
         {42, 300, 600, 700}},
        {"neither side holds it whole: the roomier one, narrowed",
         {0, 0, 1600, 1000},
         HelpRect{500, 100, 540, 400},
         {1048, 100, 552, 700}},
        {"beside, lifted to stay on the area", {0, 0, 1920, 1080}, HelpRect{100, 600, 600, 400}, {708, 380, 600, 700}},
        // The desktop's case that once gave a help window of 348 pixels: 1280 wide, a window
        // of 560 in its middle; the sides hold less than readable.
        {"too narrow beside: below, shortened to the room",
         {0, 0, 1280, 1024},
         HelpRect{360, 250, 560, 400},
         {340, 658, 600, 366}},
        {"no room below either: over it", {0, 0, 1280, 800}, HelpRect{360, 200, 560, 400}, {340, 100, 600, 700}},
        {"a work area that does not start at 0",
         {100, 50, 1180, 700},
         HelpRect{100, 50, 560, 400},
         {668, 50, 600, 700}},
        {"an owner partly off the area: beside, on it",
         {0, 0, 1920, 1080},
         HelpRect{-300, -100, 600, 480},
         {308, 0, 600, 700}},
        {"an area smaller than the window: the whole area",
         {0, 0, 480, 600},
         HelpRect{0, 0, 400, 300},
         {0, 0, 480, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceHelpWindow(c.area, c.owner, kSize, kGap), c.placed) << c.name;
}

// Whatever the area and the owner, the window lies wholly on the area and is no narrower
// than readable while the area is wide enough: never squeezed beside a window.
TEST(HelpPlacement, AlwaysOnTheAreaAndReadable)
{
    const HelpRect areas[] = {{0, 0, 1280, 1024}, {0, 0, 1024, 768}, {0, 30, 1920, 1050}, {-1920, 0, 1920, 1080}};
    for (const HelpRect& area : areas) {
        for (int x = area.x - 300; x < area.Right() + 300; x += 97) {
            for (int y = area.y - 200; y < area.Bottom() + 200; y += 89) {
                const HelpRect owner{x, y, 560, 420};
                const HelpRect placed = PlaceHelpWindow(area, owner, kSize, kGap);
                EXPECT_TRUE(placed.x >= area.x && placed.y >= area.y && placed.Right() <= area.Right() &&
                            placed.Bottom() <= area.Bottom())
                    << placed << " on " << area << " by " << owner;
                EXPECT_GE(placed.width, kSize.leastWidth) << placed << " on " << area << " by " << owner;
                EXPECT_GE(placed.height, kSize.leastHeight) << placed << " on " << area << " by " << owner;
            }
        }
    }
}

} // namespace
