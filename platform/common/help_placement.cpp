// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_placement.h"

#include <algorithm>

namespace platform {

namespace {

// Moves a rectangle no larger than the area onto it, as little as it must.
HelpRect OnArea(HelpRect rect, const HelpRect& area)
{
    rect.x = std::clamp(rect.x, area.x, area.Right() - rect.width);
    rect.y = std::clamp(rect.y, area.y, area.Bottom() - rect.height);
    return rect;
}

} // namespace

HelpRect PlaceHelpWindow(const HelpRect& workArea, const std::optional<HelpRect>& owner, const HelpWindowSize& size,
                         int gap)
{
    const int width = std::clamp(size.width, 1, std::max(workArea.width, 1));
    const int height = std::clamp(size.height, 1, std::max(workArea.height, 1));
    const int leastWidth = std::clamp(size.leastWidth, 1, width);
    const int leastHeight = std::clamp(size.leastHeight, 1, height);
    if (!owner) {
        return OnArea(
            {workArea.x + (workArea.width - width) / 2, workArea.y + (workArea.height - height) / 2, width, height},
            workArea);
    }

    // Beside: on the right when the whole window fits there, else on the left when it fits
    // there, else on the roomier side, narrowed to its room but no narrower than readable.
    const int roomRight = workArea.Right() - owner->Right() - gap;
    const int roomLeft = owner->x - gap - workArea.x;
    const bool right = roomRight >= width || (roomLeft < width && roomRight >= roomLeft);
    const int roomBeside = right ? roomRight : roomLeft;
    if (roomBeside >= leastWidth) {
        const int besideWidth = std::min(width, roomBeside);
        const int x = right ? owner->Right() + gap : owner->x - gap - besideWidth;
        return OnArea({x, owner->y, besideWidth, height}, workArea);
    }

    // Below, lined up with the owner's middle and shortened to the room there.
    const int roomBelow = workArea.Bottom() - owner->Bottom() - gap;
    if (roomBelow >= leastHeight) {
        const int belowHeight = std::min(height, roomBelow);
        return OnArea({owner->x + (owner->width - width) / 2, owner->Bottom() + gap, width, belowHeight}, workArea);
    }

    // Over it, at the readable size it would have had.
    return OnArea({owner->x + (owner->width - width) / 2, owner->y, width, height}, workArea);
}

} // namespace platform
