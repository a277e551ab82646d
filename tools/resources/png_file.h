// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/xpm_image.h"

#include <string>

namespace tool {

// A PNG file of the image: 8-bit red, green, blue and alpha, not interlaced. The pixel data
// is stored, not compressed: the pictures are a few thousand bytes at most, and a stored
// stream needs no compressor.
std::string PngFile(const platform::RgbaImage& image);

} // namespace tool
