// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <string>
#include <string_view>

// The texts a report shows after each line's label.
struct ReportLines {
    std::string_view water;      // "Tropical Freshwater"
    std::string_view dimensions; // "24.00 in. x 12.00 in. x 16.00 in."
    std::string_view volume;     // "19.95 gal."
    std::string_view weight;     // "165.99 lbs."
    std::string_view heating;    // "49.87", in watts
    std::string_view fish;       // "24.00 in."
};

// The seven-line report, written out as the calculator and reefwise-report print it, each
// line ending in lineEnd: the one place the tests spell the report's labels.
inline std::string ReportText(const ReportLines& lines, std::string_view lineEnd = "\r\n")
{
    std::string text;
    const auto line = [&](std::string_view label, std::string_view value, std::string_view after) {
        text.append(label).append(value).append(after).append(lineEnd);
    };
    line("Calculation Results:", "", "");
    line("Water Type: ", lines.water, "");
    line("Tank Dimensions: ", lines.dimensions, "");
    line("Volume: ", lines.volume, "");
    line("Water weight: ", lines.weight, "");
    line("Approximate heating required: ", lines.heating, " watts");
    line("Approximate total length of fish allowed: ", lines.fish, "");
    return text;
}
