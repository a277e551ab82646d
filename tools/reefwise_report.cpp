// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report: the calculator's report and the tank catalogue from a command line, with
// the program's own rules for numbers, the catalogue and the report.
#include "dimensions.h"
#include "number_text.h"
#include "report.h"
#include "tank_catalog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kExitFailure = 1; // the catalogue cannot be opened, or output was lost
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "Usage: reefwise-report [--catalog FILE] [--water 0|1|2] [--units imperial|metric]\n"
    "                       (--length L --width W --height H | --tank ITEM) [--crlf]\n"
    "       reefwise-report [--catalog FILE] --list\n"
    "       reefwise-report --help\n"
    "\n"
    "Prints the calculation report for a tank, or lists the tank catalogue.\n"
    "\n"
    "  --catalog FILE  the tank catalogue (default: Reefwise.dat in the current directory)\n"
    "  --water N       water type: 0 Tropical Freshwater (default), 1 Cold Freshwater,\n"
    "                  2 Tropical Marine\n"
    "  --units U       imperial (inches, the default) or metric (centimetres)\n"
    "  --length L, --width W, --height H\n"
    "                  the tank's size in the length unit of the chosen units; each is\n"
    "                  read as the calculator's dimension boxes read typed text\n"
    "  --tank ITEM     the catalogue's tank number ITEM (1 = the first) instead of a size;\n"
    "                  under metric units its inches are converted to centimetres\n"
    "  --crlf          end the report's lines with CR LF, as the calculator holds them\n"
    "  --list          print each catalogue tank: its number, name, and length, width and\n"
    "                  height in inches, separated by TABs\n"
    "  --help          print this help\n";

// What the command line asked for, as text until it is checked.
struct Arguments {
    std::optional<std::string_view> catalog, water, units, length, width, height, tank;
    bool crlf = false;
    bool list = false;
    bool help = false;
};

struct ValueOption {
    std::string_view name;
    std::optional<std::string_view> Arguments::*value;
};
constexpr ValueOption kValueOptions[] = {
    {"--catalog", &Arguments::catalog}, {"--water", &Arguments::water},
    {"--units", &Arguments::units},     {"--length", &Arguments::length},
    {"--width", &Arguments::width},     {"--height", &Arguments::height},
    {"--tank", &Arguments::tank},
};

struct FlagOption {
    std::string_view name;
    bool Arguments::*value;
};
constexpr FlagOption kFlagOptions[] = {
    {"--crlf", &Arguments::crlf}, {"--list", &Arguments::list}, {"--help", &Arguments::help}};

// A refusal of the command line: the message names the problem and the argument.
struct UsageError {
    std::string message;
};

// The catalogue file could not be opened.
struct CatalogueError {
    std::string path;
};

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool known = false;
        for (const ValueOption& option : kValueOptions) {
            if (arg != option.name)
                continue;
            known = true;
            if (i + 1 >= argc)
                throw UsageError{std::string(option.name) + " needs a value"};
            auto& slot = arguments.*option.value;
            if (slot)
                throw UsageError{std::string(option.name) + " is given twice"};
            slot = std::string_view(argv[++i]);
        }
        for (const FlagOption& option : kFlagOptions) {
            if (arg != option.name)
                continue;
            known = true;
            bool& flag = arguments.*option.value;
            if (flag)
                throw UsageError{std::string(option.name) + " is given twice"};
            flag = true;
        }
        if (!known)
            throw UsageError{(arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                             Quoted(arg)};
    }
    return arguments;
}

int WaterTypeFrom(std::string_view text)
{
    for (int row = 0; row < calc::kWaterTypeCount; ++row)
        if (text == std::to_string(row))
            return row;
    throw UsageError{"--water must be 0, 1 or 2, not " + Quoted(text)};
}

int UnitsFrom(std::string_view text)
{
    if (text == "imperial")
        return calc::kImperialUnits;
    if (text == "metric")
        return calc::kMetricUnits;
    throw UsageError{"--units must be imperial or metric, not " + Quoted(text)};
}

double DimensionFrom(std::string_view option, const std::optional<std::string_view>& text)
{
    if (!text)
        throw UsageError{std::string(option) + " is missing"};
    double value = 0.0;
    if (!runtime::ParseNumberText(*text, value))
        throw UsageError{std::string(option) + " is not a number: " + Quoted(*text)};
    return value;
}

// The item's number, or 0 when the text is not a whole number from 1 up. Numbers past any
// catalogue's size stop counting, so no text overflows.
int ItemNumberFrom(std::string_view text)
{
    constexpr int kPastAnyCatalogue = 1'000'000'000;
    if (text.empty() || text.size() > 10)
        return 0;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number > kPastAnyCatalogue ? 0 : static_cast<int>(number);
}

CTankArray LoadCatalogue(const char* path)
{
    CTankArray tanks;
    CTank scratch;
    if (!LoadTankCatalogFile(path, tanks, scratch))
        throw CatalogueError{path};
    return tanks;
}

void Write(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void ListCatalogue(const CTankArray& tanks)
{
    std::string line;
    for (int i = 0; i < tanks.GetSize(); ++i) {
        const CTank& tank = tanks[i];
        line = std::to_string(i + 1);
        line += '\t';
        line += tank.GetName().view();
        for (const double inches : {tank.GetLength(), tank.GetWidth(), tank.GetHeight()}) {
            line += '\t';
            runtime::AppendGeneral15(line, inches);
        }
        line += '\n';
        Write(line);
    }
}

void PrintReport(const Arguments& arguments, const char* catalogPath)
{
    const int waterType = arguments.water ? WaterTypeFrom(*arguments.water) : 0;
    const int units = arguments.units ? UnitsFrom(*arguments.units) : calc::kImperialUnits;

    calc::Dimensions dimensions;
    if (arguments.tank) {
        for (const auto* given : {&arguments.length, &arguments.width, &arguments.height})
            if (*given)
                throw UsageError{"--tank and a size (--length, --width, --height) exclude each other"};
        const int item = ItemNumberFrom(*arguments.tank);
        if (item == 0)
            throw UsageError{"--tank must be a tank number from 1 up, not " +
                             Quoted(*arguments.tank)};
        const CTankArray tanks = LoadCatalogue(catalogPath);
        if (item > tanks.GetSize())
            throw UsageError{"--tank " + Quoted(*arguments.tank) + ": " + catalogPath +
                             (tanks.IsEmpty() ? std::string(" holds no tanks")
                                              : " holds tanks 1 to " +
                                                    std::to_string(tanks.GetSize()))};
        dimensions = calc::TankDimensions(tanks[item - 1], units);
    } else {
        if (!arguments.length && !arguments.width && !arguments.height)
            throw UsageError{"give --length, --width and --height, or --tank, or --list"};
        dimensions.length = DimensionFrom("--length", arguments.length);
        dimensions.width = DimensionFrom("--width", arguments.width);
        dimensions.height = DimensionFrom("--height", arguments.height);
    }

    std::string report =
        calc::CalculateReport(waterType, units, dimensions.length, dimensions.width,
                              dimensions.height)
            .str();
    if (!arguments.crlf) {
        // The report's only CRs are its line ends.
        std::erase(report, '\r');
    }
    Write(report);
}

int Run(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv);
    if (arguments.help) {
        Write(kUsage);
        return 0;
    }
    const std::string catalogPath(arguments.catalog.value_or(kTankCatalogFileName));
    if (arguments.list) {
        for (const ValueOption& option : kValueOptions)
            if (option.value != &Arguments::catalog && arguments.*option.value)
                throw UsageError{"--list and " + std::string(option.name) + " exclude each other"};
        if (arguments.crlf)
            throw UsageError{"--list and --crlf exclude each other"};
        ListCatalogue(LoadCatalogue(catalogPath.c_str()));
    } else {
        PrintReport(arguments, catalogPath.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The bytes as they are: text mode would turn each LF into CR LF, and --crlf's CR LF
    // into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    int status = 0;
    try {
        status = Run(argc, argv);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "reefwise-report: %s\nTry 'reefwise-report --help'.\n",
                     error.message.c_str());
        return kExitUsage;
    } catch (const CatalogueError& error) {
        std::fprintf(stderr, "reefwise-report: Can't open %s!\n", error.path.c_str());
        return kExitFailure;
    }
    // Output that did not arrive is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "reefwise-report: cannot write the output: %s\n",
                     std::strerror(errno));
        return kExitFailure;
    }
    return status;
}
