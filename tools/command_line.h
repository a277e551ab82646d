// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "calc/report.h"
#include "calc/shapes.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// reefwise-report's command line: the options, their reading ("--name value" or
// "--name=value") and the checks of their values. A value that cannot be read is a
// UsageError (exit 2); input that reads but cannot be used is an InputError (exit 1).
namespace tool {

// The options that take a value, and their slots in Arguments::values.
enum Option {
    kCatalog,
    kWater,
    kUnits,
    kShape,
    kLength,
    kWidth,
    kCentreWidth,
    kDiameter,
    kRadius,
    kSide,
    kHeight,
    kGlass,
    kSubstrate,
    kFreeboard,
    kTank,
    kFormat,
    kCatalogLine,
    kOptionCount
};
inline constexpr const char* kOptionNames[kOptionCount] = {
    "--catalog",      "--water",     "--units",  "--shape",  "--length",      "--width",
    "--centre-width", "--diameter",  "--radius", "--side",   "--height",      "--glass",
    "--substrate",    "--freeboard", "--tank",   "--format", "--catalog-line"};

// The value option for each shape size, in calc::Size's order.
inline constexpr Option kSizeOptions[calc::kSizeCount] = {kLength, kWidth, kCentreWidth, kDiameter,
                                                          kRadius, kSide,  kHeight};

struct Arguments {
    std::optional<std::string_view> values[kOptionCount];
    bool crlf = false;
    bool list = false;
    bool help = false;
    bool version = false;

    const std::optional<std::string_view>& operator[](Option option) const { return values[option]; }
};

// A command line not understood: exit 2, with a pointer to --help.
struct UsageError {
    std::string message;
};

// Input that cannot be used: exit 1.
struct InputError {
    std::string message;
};

// The names --water and --units take, and the machine formats write, by table row.
inline constexpr const char* kWaterNames[calc::kWaterTypeCount] = {"tropical-freshwater", "cold-freshwater",
                                                                   "tropical-marine"};

inline constexpr const char* kUnitNames[] = {"imperial", "metric"};

enum class Format { Text, Json, Csv };

// Reads the command line; refuses unknown options, a value missing or given twice, and a
// flag given a value.
Arguments ParseArguments(int argc, char** argv);

// The text in quotes, for messages.
std::string Quoted(std::string_view text);

// Refuses any value option beside what (a mode such as "--list") but the allowed ones.
void OnlyWith(const Arguments& arguments, std::string_view what, std::initializer_list<Option> allowed);

// Each value, or the default when not given: water type 0, imperial units, the rectangle,
// text.
int WaterTypeFrom(const std::optional<std::string_view>& text);
int UnitsFrom(const std::optional<std::string_view>& text);
calc::Shape ShapeFrom(const std::optional<std::string_view>& text);
Format FormatFrom(const std::optional<std::string_view>& text);

// The option's number, read as the calculator's dimension boxes read typed text; refused
// when missing or not a number. OptionalNumberFrom gives 0 when the option is not given.
double NumberFrom(const Arguments& arguments, Option option);
double OptionalNumberFrom(const Arguments& arguments, Option option);

// The item's number, or 0 when the text is not a whole number from 1 up.
int ItemNumberFrom(std::string_view text);

} // namespace tool
