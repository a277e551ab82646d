// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One record of a dialog-initialisation resource.
struct DialogInitRecord {
    int controlId = 0;
    std::uint16_t message = 0;
    std::string_view text; // the data up to its first zero byte
};

// Reads records until the 16-bit zero that ends them. A record that runs past the end of
// the bytes ends the reading, so any bytes at all are read safely.
std::vector<DialogInitRecord> ParseDialogInit(std::span<const std::uint8_t> bytes);
