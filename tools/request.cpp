// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/request.h"

#include "runtime/number_text.h"
#include "tools/failures.h"
#include "tools/output_text.h"

#include <algorithm>
#include <initializer_list>

namespace tool {

namespace {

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
    // Has to stay last: its value, 17, is the number of options and the length of both arrays
    // indexed by Option.
    kOptionCount
};
// Indexed by Option, so the names stand in the enum's order and a new option goes in at the same
// place in both. A name left out would still compile, as a null pointer at the end that
// ReadArguments would then compare with.
constexpr const char* kOptionNames[kOptionCount] = {
    "--catalog",      "--water",     "--units",  "--shape",  "--length",      "--width",
    "--centre-width", "--diameter",  "--radius", "--side",   "--height",      "--glass",
    "--substrate",    "--freeboard", "--tank",   "--format", "--catalog-line"};

// The value option for each shape size, in calc::Size's order.
constexpr Option kSizeOptions[calc::kSizeCount] = {kLength, kWidth, kCentreWidth, kDiameter, kRadius, kSide, kHeight};

// The command line as given: each option's value, and the flags.
struct Arguments {
    // Views into argv, so they are valid as long as its strings are. An option that was not given
    // has no value, whereas "--catalog=" has an empty one and counts as given.
    std::optional<std::string_view> values[kOptionCount];
    bool crlf = false;
    bool list = false;
    bool help = false;
    bool version = false;

    const std::optional<std::string_view>& operator[](Option option) const { return values[option]; }
};

// Ties a spelling to the member of Arguments it sets, so that one loop handles all flags. "--help"
// and "-h" share a member, so giving both counts as giving it twice.
struct FlagOption {
    std::string_view name;
    bool Arguments::*value;
};
constexpr FlagOption kFlagOptions[] = {{"--crlf", &Arguments::crlf},
                                       {"--list", &Arguments::list},
                                       {"--help", &Arguments::help},
                                       {"-h", &Arguments::help},
                                       {"--version", &Arguments::version}};

// Reads "--name value", "--name=value" and flags; "--" ends the options, and since the tool
// takes no operands, anything after it is refused.
Arguments ReadArguments(int argc, const char* const* argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            if (i + 1 < argc)
                throw UsageError{"unexpected argument " + Quoted(argv[i + 1])};
            break;
        }
        // Split at the first '=' only: "--catalog=a=b" gives the name "--catalog" and the value
        // "a=b". Without an '=' equals is npos, and substr then takes the whole argument as the
        // name.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        bool known = false;
        for (int option = 0; option < kOptionCount; ++option) {
            if (name != kOptionNames[option])
                continue;
            known = true;
            auto& slot = arguments.values[option];
            if (slot)
                throw UsageError{std::string(name) + " is given twice"};
            // Without an '=' the next argument is the value, whatever it looks like, so a negative
            // number can follow its option, but "--length --width" makes "--width" the text of the
            // length. The ++i keeps the outer loop from reading that argument again.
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
            // Tests for the '=' and not for what follows it, so "--list=" is refused as well.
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

// Refuses any value option beside what (a command such as "--list") but the allowed ones.
void OnlyWith(const Arguments& arguments, std::string_view what, std::initializer_list<Option> allowed)
{
    // Flags are not in values, so they pass unnoticed here and callers test --crlf themselves.
    // When several options do not belong, the one that comes first in Option is named.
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

// Each value, or the default when not given: water type 0, imperial units, the rectangle,
// text.
int WaterTypeFrom(const std::optional<std::string_view>& text)
{
    if (!text)
        return 0;
    // The row is both the result and the digit accepted for it: "cold-freshwater" and "1" each
    // give 1. The text has to match exactly, so "01" is refused.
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
    // Collected while searching, so when the loop ends without a match the message can list the
    // shapes calc knows, with no second list to keep up to date.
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

// The option's number, read as the calculator's dimension boxes read typed text; refused
// when missing or not a number. OptionalNumberFrom gives 0 when the option is not given.
double NumberFrom(const Arguments& arguments, Option option)
{
    const auto& text = arguments[option];
    if (!text)
        throw UsageError{std::string(kOptionNames[option]) + " is missing"};
    double value = 0.0;
    // Tests only that the text is a number. Whether 0 or a negative value makes sense for the
    // option is not judged here.
    if (!runtime::ParseNumberText(*text, value))
        throw UsageError{std::string(kOptionNames[option]) + " is not a number: " + Quoted(*text)};
    return value;
}

// Not given means 0, which deducts nothing; a value that is given but is not a number is still
// refused, because NumberFrom reads it.
double OptionalNumberFrom(const Arguments& arguments, Option option)
{
    return arguments[option] ? NumberFrom(arguments, option) : 0.0;
}

// A whole number from 1 up; a larger one than any catalogue holds is past every catalogue
// (a data problem for the catalogue to report), not a command line misread.
TankItem TankItemFrom(std::string_view text)
{
    // The text is kept beside the number, so what was typed is not lost when a long number is cut
    // down to the limit below.
    TankItem item{0, std::string(text)};
    for (const char c : text) {
        // Digits alone are allowed, so "+5", "5.0" and " 5" end as 0, which is refused below.
        // Empty text never enters the loop and ends the same way; "007" is 7.
        if (c < '0' || c > '9') {
            item.number = 0;
            break;
        }
        // Cut down after each digit, not once at the end, so that a long row of digits cannot
        // overflow: the number multiplied by ten is never above kPastAnyCatalogue.
        item.number = std::min(item.number * 10 + (c - '0'), TankItem::kPastAnyCatalogue);
    }
    if (item.number == 0)
        throw UsageError{"--tank must be a tank number from 1 up, not " + Quoted(text)};
    return item;
}

// Needs no line for the catalogue's path, which ParseRequest has stored before it calls this.
void ReadList(const Arguments& arguments, Request& request)
{
    OnlyWith(arguments, "--list", {kCatalog, kFormat, kUnits});
    if (arguments.crlf)
        throw UsageError{"--list and --crlf exclude each other"};
    request.command = Command::List;
    request.format = FormatFrom(arguments[kFormat]);
    request.units = UnitsFrom(arguments[kUnits]);
}

// Called only when --catalog-line was given, so its value can be read without a test. The name is
// taken over as typed, with no look at its content. All the rectangle's sizes are required, as
// NumberFrom throws for a missing one.
void ReadCatalogueLine(const Arguments& arguments, Request& request)
{
    OnlyWith(arguments, "--catalog-line", {kCatalogLine, kUnits, kLength, kWidth, kHeight});
    if (arguments.crlf)
        throw UsageError{"--catalog-line and --crlf exclude each other"};
    request.command = Command::CatalogueLine;
    request.catalogueName = *arguments[kCatalogLine];
    request.units = UnitsFrom(arguments[kUnits]);
    for (const calc::Size size : calc::InfoFor(calc::Shape::Rectangle).sizes)
        request.sizes[size] = NumberFrom(arguments, kSizeOptions[static_cast<int>(size)]);
}

// The tank a report is of: a catalogue item, or a shape and its sizes.
void ReadTank(const Arguments& arguments, Request& request)
{
    request.shape = ShapeFrom(arguments[kShape]);
    const calc::ShapeInfo& info = calc::InfoFor(request.shape);
    // A catalogue item leaves the request's sizes unset and returns before the size checks below,
    // which would otherwise ask for the rectangle's sizes.
    if (arguments[kTank]) {
        if (request.shape != calc::Shape::Rectangle)
            throw UsageError{"--tank and --shape " + std::string(info.name) + " exclude each other"};
        for (const Option option : kSizeOptions)
            if (arguments[option])
                throw UsageError{std::string("--tank and ") + kOptionNames[option] + " exclude each other"};
        request.tank = TankItemFrom(*arguments[kTank]);
        return;
    }

    const auto uses = [&](int size) {
        for (const calc::Size used : info.sizes)
            if (static_cast<int>(used) == size)
                return true;
        return false;
    };
    // Sizes foreign to the shape are refused first. Then no sizes at all gives the full list of
    // what is needed, while an incomplete set reaches NumberFrom, which names the first one
    // missing.
    bool anySize = false;
    for (int size = 0; size < calc::kSizeCount; ++size) {
        const Option option = kSizeOptions[size];
        anySize = anySize || arguments[option];
        if (arguments[option] && !uses(size))
            throw UsageError{std::string(kOptionNames[option]) + " does not apply to a " + info.name};
    }
    if (!anySize) {
        std::string needed;
        for (const calc::Size size : info.sizes)
            needed += (needed.empty() ? "--" : ", --") + std::string(calc::SizeName(size));
        throw UsageError{"give the " + std::string(info.name) + "'s sizes (" + needed +
                         "), or --tank, --list or --catalog-line"};
    }
    for (const calc::Size size : info.sizes)
        request.sizes[size] = NumberFrom(arguments, kSizeOptions[static_cast<int>(size)]);
}

void ReadReport(const Arguments& arguments, Request& request)
{
    request.waterType = WaterTypeFrom(arguments[kWater]);
    request.units = UnitsFrom(arguments[kUnits]);
    request.format = FormatFrom(arguments[kFormat]);
    request.crlf = arguments.crlf;
    if (request.crlf && request.format != Format::Text)
        throw UsageError{"--crlf and --format " + std::string(*arguments[kFormat]) + " exclude each other"};
    // Filled by position, so the order here has to follow the members: glass, substrate,
    // freeboard.
    request.deductions = {OptionalNumberFrom(arguments, kGlass), OptionalNumberFrom(arguments, kSubstrate),
                          OptionalNumberFrom(arguments, kFreeboard)};
    ReadTank(arguments, request);
}

} // namespace

// Escapes first, so control characters from the command line reach the terminal as visible text. A
// quote inside the text is left alone: the result is for people to read, not for a shell.
std::string Quoted(std::string_view text) { return '\'' + EscapedText(text) + '\''; }

// Turns the command line into a Request or throws a UsageError; no file is opened here. Help comes
// before version and both skip the checks on combined options, but ReadArguments has run by then,
// so an unknown option is refused even beside --help.
Request ParseRequest(int argc, const char* const* argv)
{
    const Arguments arguments = ReadArguments(argc, argv);
    Request request;
    if (arguments.help) {
        request.command = Command::Help;
        return request;
    }
    if (arguments.version) {
        request.command = Command::Version;
        return request;
    }
    if (arguments[kCatalog])
        request.catalogue = std::string(*arguments[kCatalog]);
    // With both --list and --catalog-line given, ReadList gets the command line, and its OnlyWith
    // refuses the pair.
    if (arguments.list)
        ReadList(arguments, request);
    else if (arguments[kCatalogLine])
        ReadCatalogueLine(arguments, request);
    else
        ReadReport(arguments, request);
    return request;
}

} // namespace tool
