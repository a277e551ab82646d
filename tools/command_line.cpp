// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/command_line.h"

#include "runtime/number_text.h"

namespace tool {

namespace {

// Splits argv into an Arguments table of raw text, then turns single slots into typed values when
// a caller asks. ParseArguments matches names and judges no value, so a bad value is refused only
// when the function that reads its slot runs. The slots are views into argv's own characters,
// which must outlive the Arguments. Refusals are thrown as UsageError, except in ItemNumberFrom,
// which answers 0 and leaves the message to its caller.
struct FlagOption {
    std::string_view name;
    bool Arguments::*value;
};
// Both spellings of help set the same field, so "-h --help" is refused as given twice.
constexpr FlagOption kFlagOptions[] = {{"--crlf", &Arguments::crlf},
                                       {"--list", &Arguments::list},
                                       {"--help", &Arguments::help},
                                       {"-h", &Arguments::help},
                                       {"--version", &Arguments::version}};

} // namespace

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted.append(text).push_back('\'');
    return quoted;
}

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // "--name=value" gives its value in the same argument.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        // Without a '=' the position is npos and the name is the whole argument. "--water=1" gives
        // "--water", while "-h=1" is never split and ends as an unknown option.
        const std::string_view name = arg.substr(0, equals);
        bool known = false;
        for (int option = 0; option < kOptionCount; ++option) {
            if (name != kOptionNames[option])
                continue;
            known = true;
            auto& slot = arguments.values[option];
            // An empty value still fills the slot, so "--water= --water=1" is refused here.
            if (slot)
                throw UsageError{std::string(name) + " is given twice"};
            // The next argument is taken whatever it looks like, so "--length -5" reads "-5" as
            // the value. Stepping i past it keeps the loop from reading it again as an option.
            if (equals != std::string_view::npos)
                slot = arg.substr(equals + 1);
            else if (i + 1 < argc)
                slot = std::string_view(argv[++i]);
            else
                throw UsageError{std::string(name) + " needs a value"};
        }
        for (const FlagOption& option : kFlagOptions) {
            if (name != option.name)
                continue;
            known = true;
            if (equals != std::string_view::npos)
                throw UsageError{std::string(name) + " takes no value"};
            bool& flag = arguments.*option.value;
            if (flag)
                throw UsageError{std::string(name) + " is given twice"};
            flag = true;
        }
        if (!known)
            throw UsageError{(arg.starts_with("-") ? "unknown option " : "unexpected argument ") + Quoted(name)};
    }
    return arguments;
}

// The options allowed beside the one that picks what to do.
void OnlyWith(const Arguments& arguments, std::string_view what, std::initializer_list<Option> allowed)
{
    // Checks the value options only, in Option order, and names the first one outside the allowed
    // list. Flags such as --crlf pass through unchecked.
    for (int option = 0; option < kOptionCount; ++option) {
        if (!arguments.values[option])
            continue;
        bool fine = false;
        for (const Option allowedOption : allowed)
            fine = fine || allowedOption == option;
        if (!fine)
            throw UsageError{std::string(what) + " and " + kOptionNames[option] + " exclude each other"};
    }
}

int WaterTypeFrom(const std::optional<std::string_view>& text)
{
    if (!text)
        return 0;
    // The text must match exactly: "cold-freshwater" and "1" both give row 1, but "01" matches
    // nothing.
    for (int row = 0; row < calc::kWaterTypeCount; ++row)
        if (*text == kWaterNames[row] || *text == std::to_string(row))
            return row;
    throw UsageError{"--water must be tropical-freshwater, cold-freshwater, tropical-marine, 0, 1 or 2, not " +
                     Quoted(*text)};
}

int UnitsFrom(const std::optional<std::string_view>& text)
{
    if (!text || *text == kUnitNames[calc::kImperialUnits])
        return calc::kImperialUnits;
    if (*text == kUnitNames[calc::kMetricUnits])
        return calc::kMetricUnits;
    throw UsageError{"--units must be imperial or metric, not " + Quoted(*text)};
}

calc::Shape ShapeFrom(const std::optional<std::string_view>& text)
{
    if (!text)
        return calc::Shape::Rectangle;
    // Gathered during the search, so when no shape has matched it holds every name for the
    // message.
    std::string names;
    for (const calc::ShapeInfo& info : calc::AllShapes()) {
        if (*text == info.name)
            return info.shape;
        names += names.empty() ? "" : ", ";
        names += info.name;
    }
    throw UsageError{"--shape must be one of " + names + ", not " + Quoted(*text)};
}

Format FormatFrom(const std::optional<std::string_view>& text)
{
    if (!text || *text == "text")
        return Format::Text;
    if (*text == "json")
        return Format::Json;
    if (*text == "csv")
        return Format::Csv;
    throw UsageError{"--format must be text, json or csv, not " + Quoted(*text)};
}

double NumberFrom(const Arguments& arguments, Option option)
{
    const auto& text = arguments[option];
    if (!text)
        throw UsageError{std::string(kOptionNames[option]) + " is missing"};
    double value = 0.0;
    if (!runtime::ParseNumberText(*text, value))
        throw UsageError{std::string(kOptionNames[option]) + " is not a number: " + Quoted(*text)};
    return value;
}

double OptionalNumberFrom(const Arguments& arguments, Option option)
{
    // Only an option left out becomes 0; one given with unreadable text still throws in
    // NumberFrom.
    return arguments[option] ? NumberFrom(arguments, option) : 0.0;
}

// The item's number, or 0 when the text is not a whole number from 1 up. Numbers past any
// catalogue's size stop counting, so no text overflows.
int ItemNumberFrom(std::string_view text)
{
    constexpr int kPastAnyCatalogue = 1'000'000'000;
    // Ten digits reach at most 9,999,999,999, too much for a 32-bit int but well within long long,
    // so the sum below can't overflow.
    if (text.empty() || text.size() > 10)
        return 0;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    // The limit fits an int, so the cast loses nothing: "1000000000" is kept and "1000000001"
    // gives 0. Leading zeros are accepted, so "007" gives 7.
    return number > kPastAnyCatalogue ? 0 : static_cast<int>(number);
}

} // namespace tool
