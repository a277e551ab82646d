// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <optional>

// Where a help window goes on the screen, the same on every window system: beside the
// window it helps with, so that both can be read at once, when there is room for a
// readable width; else below it; else over it. Always wholly on the work area, and never
// narrower than readable unless the work area itself is.
namespace platform {

// A rectangle in the screen's pixels; Right and Bottom are one past its last pixel.
struct HelpRect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const HelpRect&) const = default;
};

struct HelpWindowSize {
    int width = 0, height = 0;           // what the window would like, its frame included
    int leastWidth = 0, leastHeight = 0; // the least it stays readable at
};

// The help window's frame. `owner` is the frame of the window it helps with, if any; `gap`
// the pixels kept between the two.
HelpRect PlaceHelpWindow(const HelpRect& workArea, const std::optional<HelpRect>& owner, const HelpWindowSize& size,
                         int gap);

} // namespace platform
