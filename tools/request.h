// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "calc/report.h"
#include "calc/shapes.h"

#include <optional>
#include <string>
#include <string_view>

// What one run of reefwise-report is asked to do, read from its command line and checked
// there: every value a command line can get wrong is refused here (a UsageError, exit 2),
// before anything is read or computed.
namespace tool {

enum class Command { Report, List, CatalogueLine, Help, Version };

enum class Format { Text, Json, Csv };

// The names --water and --units take, and the machine formats write, by table row.
inline constexpr const char* kWaterNames[calc::kWaterTypeCount] = {"tropical-freshwater", "cold-freshwater",
                                                                   "tropical-marine"};
inline constexpr const char* kUnitNames[] = {"imperial", "metric"};

// --tank's item: its number from 1 up as given, and its text for messages. Any number past
// what a catalogue can hold is kept as kPastAnyCatalogue, so no text overflows.
struct TankItem {
    static constexpr long long kPastAnyCatalogue = 1LL << 40;
    long long number = 0;
    std::string text;
};

struct Request {
    Command command = Command::Report;
    int waterType = 0;
    int units = calc::kImperialUnits;
    Format format = Format::Text;
    bool crlf = false; // the text report's lines end in CR LF
    calc::Shape shape = calc::Shape::Rectangle;
    calc::Sizes sizes; // the shape's sizes as given; for a catalogue line, the rectangle's
    calc::Deductions deductions;
    std::optional<TankItem> tank;         // the report of a catalogue tank instead of sizes
    std::optional<std::string> catalogue; // --catalog: a file, or "-" for standard input
    std::string catalogueName;            // --catalog-line's name
};

// Reads argv[1] to argv[argc - 1]. Refuses unknown options, a value missing, given twice or
// not of its option, a flag given a value, options that exclude each other, sizes missing
// or not of the shape, and anything after "--", which ends the options.
Request ParseRequest(int argc, const char* const* argv);

// The text in quotes, escaped as names are, for messages: what a message repeats of the
// command line cannot command or reorder a terminal.
std::string Quoted(std::string_view text);

} // namespace tool
