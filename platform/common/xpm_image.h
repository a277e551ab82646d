// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/resource_module.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The one reading of the program's XPM pictures, shared by every window system and by the
// build that writes the Windows icon files, so all of them show the same pixels.
//
// What is read: a header line "width height colours chars-per-pixel" (a hot spot after it
// is ignored), one line per colour ("<chars> c <colour>", other keys such as "s" may stand
// beside "c"), then exactly one row per line of exactly width x chars-per-pixel characters.
// A colour is "#RRGGBB" (opaque) or "None" (transparent). Anything else, a pixel whose
// characters no colour line names, or a key named twice, makes the whole picture unreadable
// rather than partly drawn.
namespace platform {

// Pixels as 4 bytes each, red, green, blue, alpha (0 or 255), rows top first. A transparent
// pixel is all zero.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

std::optional<RgbaImage> DecodeXpm(std::span<const char* const> xpm);

// An icon's image, read only when its picture has the size the image declares.
std::optional<RgbaImage> DecodeIconImage(const IconImage& image);

} // namespace platform
