// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "seam/dialog_template.h"

#include <cstdint>
#include <span>

// What a program's resources hold, as plain data the framework looks up by id. The program
// hands its module to the framework once, before anything is created (AfxSetResourceModule).
namespace platform {

// One image of an icon: as XPM text (header line, colour lines, then pixel rows), or, for
// an image drawn from the scalable picture, as the bytes of a PNG file.
struct IconImage {
    int width = 0;
    int height = 0;
    std::span<const char* const> xpm = {};
    std::span<const std::uint8_t> png = {};
};

// An icon group. HICON in the framework is a pointer to one of these.
struct IconResource {
    int id = 0;
    std::span<const IconImage> images; // the group as the program file holds it, XPM, largest first
    // The same picture at the sizes a display scaled by 1.5 to 3 draws the group's images at,
    // as PNG, smallest first. A window system that draws at scale 1 never needs them.
    std::span<const IconImage> scaled = {};
};

struct StringResource {
    unsigned id = 0;
    const char* text = "";
};

// A dialog-initialisation resource: records of control id, message number and data, ending
// in a 16-bit zero, exactly as the bytes are laid out (little-endian).
struct DialogInitResource {
    int dialogId = 0;
    std::span<const std::uint8_t> bytes;
};

struct VersionString {
    const char* key = "";
    const char* value = "";
};
struct VersionStringTable {
    const char* name = ""; // language and code page, e.g. "040904b0"
    std::span<const VersionString> strings;
};
struct VersionInfo {
    std::uint16_t fileVersion[4] = {};
    std::uint16_t productVersion[4] = {};
    std::span<const std::uint32_t> translations; // low word language, high word code page
    std::span<const VersionStringTable> stringTables;
};

struct ResourceModule {
    std::span<const DialogTemplate> dialogs;
    std::span<const DialogInitResource> dialogInits;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;
    const VersionInfo* version = nullptr;
};

} // namespace platform
