// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/xpm_image.h"

#include <span>
#include <string>

namespace tool {

// A Windows icon file of the images, in their order: each a 16-colour (4 bits a pixel)
// bitmap with a transparency mask, as the program file's icon groups hold them. The palette
// is the image's colours in ascending order of their red, green, blue value, filled up with
// black; a transparent pixel is colour 0 under a set mask bit.
//
// Throws std::invalid_argument for an image that cannot be written so: more than 16
// colours, a pixel neither opaque nor transparent, or a side of more than 256 pixels.
std::string IcoFile(std::span<const platform::RgbaImage> images);

} // namespace tool
