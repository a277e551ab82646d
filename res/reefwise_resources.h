// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/resource_module.h"

#include <span>

namespace res {

// Everything the program's resources hold: the two dialog templates, the main dialog's
// list strings, the string table, the icons and the version information.
const platform::ResourceModule& ReefwiseResources();

// The icon groups 128 (IDR_MAINFRAME, 32x32 and 16x16) and 129 (IDI_ABOUT, 32x32), each
// with the same picture at 48, 64 and 96 pixels for scaled displays.
std::span<const platform::IconResource> ReefwiseIcons();

// The About box's copyright line, also the version information's LegalCopyright.
extern const char kCopyright[];

} // namespace res
