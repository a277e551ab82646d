// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report: the calculator's report, for tanks of many shapes, and the tank catalogue
// from a command line, with the program's own rules for numbers, the catalogue and the report.
#include "calc/dimensions.h"
#include "calc/report.h"
#include "calc/shapes.h"
#include "catalog/tank_catalog.h"
#include "res/reefwise_resources.h"
#include "runtime/number_text.h"
#include "tools/command_line.h"
#include "tools/output_text.h"

#include <cerrno>
#include <cmath>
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

using namespace tool;

// Opens the messages main writes to stderr and the --version line. kUsage spells the name out for
// itself, so a change of name has to be made in both.
constexpr char kProgram[] = "reefwise-report";

// Exit statuses: 1 for input that cannot be used (a catalogue that cannot be read, sizes
// that make no tank, deductions that leave no water, a result that is not finite, a name
// a catalogue line cannot hold) or output that was lost; 2 for a command line not
// understood.
constexpr int kExitFailure = 1;
// Returned when a UsageError reaches main; an InputError or lost output gives kExitFailure
// instead.
constexpr int kExitUsage = 2;

// --help writes this to stdout as it stands. Option names, defaults and exit statuses are repeated
// here by hand, so a change to the option parsing or to the constants above has to be made here as
// well.
constexpr char kUsage[] = "Usage: reefwise-report [OPTION]... (SIZES | --tank ITEM)\n"
                          "       reefwise-report [--catalog FILE] [--format F] --list\n"
                          "       reefwise-report [--units U] --length L --width W --height H --catalog-line NAME\n"
                          "       reefwise-report --help | --version\n"
                          "\n"
                          "Prints the calculation report for a tank, lists the tank catalogue, or writes a\n"
                          "catalogue line. Every size is in the length unit of the chosen units.\n"
                          "\n"
                          "  --water W          tropical-freshwater (0, the default), cold-freshwater (1) or\n"
                          "                     tropical-marine (2)\n"
                          "  --units U          imperial (inches, the default) or metric (centimetres)\n"
                          "  --shape S          rectangle (the default), cylinder, half-cylinder, ellipse,\n"
                          "                     bullnose, round-end, bow-front, corner, pentagon, hexagon,\n"
                          "                     octagon or bowl\n"
                          "  SIZES              rectangle, ellipse, bullnose, round-end:\n"
                          "                       --length L --width W --height H\n"
                          "                     bow-front: --length L --width W --centre-width C --height H\n"
                          "                     cylinder, half-cylinder, bowl: --diameter D --height H\n"
                          "                     corner: --radius R --height H\n"
                          "                     pentagon, hexagon, octagon: --side S --height H\n"
                          "                     each read as the calculator's dimension boxes read typed text\n"
                          "  --glass T          the sizes are outside measurements with panes T thick\n"
                          "  --substrate S      a gravel bed S deep\n"
                          "  --freeboard F      the water line F below the rim\n"
                          "  --tank ITEM        the catalogue's tank number ITEM (1 = the first) instead of\n"
                          "                     sizes; under metric units its inches become centimetres\n"
                          "  --catalog FILE     the tank catalogue (default: Reefwise.dat in the current\n"
                          "                     directory; - reads standard input)\n"
                          "  --format F         text (the default), json or csv\n"
                          "  --crlf             end the text report's lines with CR LF, as the calculator does\n"
                          "  --list             print each catalogue tank: number, name, and length, width and\n"
                          "                     height in inches\n"
                          "  --catalog-line NAME\n"
                          "                     print a catalogue line for the rectangular size given\n"
                          "  -h, --help         print this help\n"
                          "  --version          print the version\n"
                          "\n"
                          "Options take their value as the next argument or after '=' (--length=24).\n"
                          "Exit status: 0 done, 1 input that cannot be used or a result that is not finite,\n"
                          "2 a command line not understood. See reefwise-report(1).\n";

// A double for use inside a message: 24.0 shows as "24", where std::to_string would give
// "24.000000".
std::string Number(double value)
{
    std::string text;
    tool::AppendShortest(text, value);
    return text;
}

// The catalogue at path, or standard input for "-", read to its end.
CTankArray LoadCatalogue(const std::string& path)
{
    CTankArray tanks;
    CTank scratch;
    // The exact text "-" alone means standard input; a file of that name can still be reached as
    // "./-".
    if (path != "-") {
        if (!LoadTankCatalogFile(path.c_str(), tanks, scratch))
            throw InputError{"Can't open " + path + "!"};
        return tanks;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    // fread returns 0 both at the end of input and on an error, so the loop alone cannot tell them
    // apart. The ferror test after it does, and keeps a broken read from passing as a shorter
    // catalogue. Appending by count keeps the last, partly filled block exact.
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, count);
    if (std::ferror(stdin))
        throw InputError{"Can't read the catalogue from standard input: " + std::string(std::strerror(errno))};
    runtime::LineReader reader(bytes);
    LoadTankCatalogLines(reader, tanks, scratch);
    return tanks;
}

// Makes an owned string, because LoadCatalogue hands the path on through c_str() and so needs it
// to end in a NUL, which a view does not promise.
std::string CataloguePath(const Arguments& arguments)
{
    return std::string(arguments[kCatalog].value_or(kTankCatalogFileName));
}

// Lets fwrite's result go: a failed write sets stdout's error flag, and main tests that flag
// before it reports success. The text is written by its length, so a NUL inside it would not cut
// it short.
void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Builds the whole listing in memory and writes it once. The numbers printed are the index plus
// one, which is what --tank takes: TankFrom looks up tanks[item - 1]. The sizes are printed as the
// catalogue holds them, in inches.
void ListCatalogue(const CTankArray& tanks, Format format)
{
    std::string out;
    if (format == Format::Csv)
        out += "index,name,length,width,height\n";
    // An empty catalogue comes out as "[]" on one line: no line feed follows the bracket here, the
    // loop adds nothing, and the closing bracket comes after it.
    if (format == Format::Json)
        out += tanks.IsEmpty() ? "[" : "[\n";
    for (int i = 0; i < tanks.GetSize(); ++i) {
        const CTank& tank = tanks[i];
        const double sizes[] = {tank.GetLength(), tank.GetWidth(), tank.GetHeight()};
        // The view on the next line points into this CString, so it has to stay in scope until the
        // name has been written out.
        const CString nameText = tank.GetName();
        const std::string_view name = nameText.view();
        switch (format) {
        case Format::Text:
            // One record a line: the name's tabs and line ends are escaped.
            out += std::to_string(i + 1) + '\t' + tool::EscapedText(name);
            // The sizes go through another formatter here than in JSON and CSV, which write the
            // shortest text that reads back as the same double. A script that needs the exact
            // value should read one of those two.
            for (const double inches : sizes) {
                out += '\t';
                runtime::AppendGeneral15(out, inches);
            }
            out += '\n';
            break;
        case Format::Json:
            out += "{\"index\":" + std::to_string(i + 1) + ",\"name\":";
            tool::AppendJsonString(out, name);
            // The key is chosen by position, so the order here has to match the sizes array: 0 is
            // length, 1 width and 2 height.
            for (int k = 0; k < 3; ++k) {
                out += k == 0 ? ",\"length\":" : k == 1 ? ",\"width\":" : ",\"height\":";
                tool::AppendJsonNumber(out, sizes[k]);
            }
            // JSON allows no comma after the last element. With three tanks, i = 0 and i = 1 end
            // in "}," and i = 2 in "}".
            out += i + 1 < tanks.GetSize() ? "},\n" : "}\n";
            break;
        case Format::Csv:
            out += std::to_string(i + 1) + ',';
            // Escaping comes before quoting. Once EscapedText has turned line ends into "\n" and
            // "\r", each tank stays on one line of the file, and AppendCsvField is left with
            // commas and quotes: the name A,"B" becomes "A,""B""".
            tool::AppendCsvField(out, tool::EscapedText(name));
            for (const double inches : sizes) {
                out += ',';
                tool::AppendShortest(out, inches);
            }
            out += '\n';
            break;
        }
    }
    if (format == Format::Json)
        out += "]\n";
    Write(out);
}

// Puts a fault found by the calc checks in terms of the command line. An option is named by
// putting "--" before the fault's own name for the size, so those names and the option names have
// to stay alike. A NotPositive fault named "length" with value 0 gives "--length must be greater
// than 0, not 0".
std::string FaultMessage(const calc::SizeFault& fault, calc::Shape shape)
{
    const double value = fault.value;
    const std::string name = std::string("--") + fault.name;
    // fault.other may be null, and a std::string must not be built from a null pointer. Faults
    // that concern a single size do not use this text.
    const std::string other = fault.other ? std::string("--") + fault.other : std::string();
    const std::string a = std::string(" for a ") + calc::InfoFor(shape).name;
    switch (fault.fault) {
    case calc::Fault::NotPositive:
        return name + " must be greater than 0, not " + Number(value);
    case calc::Fault::Negative:
        return name + " must not be negative, not " + Number(value);
    case calc::Fault::NotWiderThan:
        return name + " must be greater than " + other + a;
    case calc::Fault::ShorterThan:
        return name + " must be at least " + other + a;
    case calc::Fault::DeeperThan:
        return name + " must be at most " + other + a;
    case calc::Fault::NoWaterAcross:
        return "--glass leaves no water across " + name;
    case calc::Fault::NoWaterDepth:
        return "no water is left: " + name + " less the glass, substrate and freeboard is " + Number(value);
    case calc::Fault::AboveTheTop:
        return "the water line lies above the bowl: " + name + " less the glass and freeboard must be at most " +
               other + " less two panes";
    }
    // Reached only for a value that no case above handles. The switch has no default label, so a
    // compiler can warn when calc::Fault gains an enumerator that has no message here.
    return name;
}

// A shape with its sizes in the length unit of the chosen units, whether they came from the
// options or from the catalogue. Which entries of sizes matter depends on the shape: TankFrom
// fills those the shape uses.
struct Tank {
    calc::Shape shape = calc::Shape::Rectangle;
    calc::Sizes sizes;
};

// The tank the command line describes: a catalogue item, or a shape and its sizes.
Tank TankFrom(const Arguments& arguments, int units)
{
    Tank tank;
    tank.shape = ShapeFrom(arguments[kShape]);
    const calc::ShapeInfo& info = calc::InfoFor(tank.shape);
    // Whether the shape takes the size with this index. The same index picks the option in
    // kSizeOptions, which has to follow the order of calc::Size.
    const auto uses = [&](int size) {
        for (const calc::Size used : info.sizes)
            if (static_cast<int>(used) == size)
                return true;
        return false;
    };

    // A catalogue tank is a rectangle with sizes of its own, so any other shape and any size
    // option would contradict it. An explicit "--shape rectangle" passes, as it says the same
    // thing.
    if (arguments[kTank]) {
        if (tank.shape != calc::Shape::Rectangle)
            throw UsageError{"--tank and --shape " + std::string(info.name) + " exclude each other"};
        for (const Option option : kSizeOptions)
            if (arguments[option])
                throw UsageError{std::string("--tank and ") + kOptionNames[option] + " exclude each other"};
        const int item = ItemNumberFrom(*arguments[kTank]);
        // Items count from 1, which leaves 0 free to mean text that is no tank number.
        if (item == 0)
            throw UsageError{"--tank must be a tank number from 1 up, not " + Quoted(*arguments[kTank])};
        const std::string path = CataloguePath(arguments);
        // The catalogue is loaded after the checks above, so a contradictory command line is
        // refused without opening a file or waiting for standard input.
        const CTankArray tanks = LoadCatalogue(path);
        // Has to come before the lookup below, which trusts the index. In a catalogue of 50 tanks,
        // item 50 reads tanks[49], while item 51 is refused with "holds tanks 1 to 50". An empty
        // catalogue has its own wording, since "1 to 0" would make no sense.
        if (item > tanks.GetSize())
            throw UsageError{"--tank " + Quoted(*arguments[kTank]) + ": " + path +
                             (tanks.IsEmpty() ? std::string(" holds no tanks")
                                              : " holds tanks 1 to " + std::to_string(tanks.GetSize()))};
        // The units go in so that the catalogue's inches come out in the unit the deductions were
        // typed in; the two are combined later.
        const calc::Dimensions dimensions = calc::TankDimensions(tanks[item - 1], units);
        tank.sizes[calc::Size::Length] = dimensions.length;
        tank.sizes[calc::Size::Width] = dimensions.width;
        tank.sizes[calc::Size::Height] = dimensions.height;
        return tank;
    }

    // All the size options are looked at before any is read as a number, so one that does not
    // belong to the shape is reported first. When none was given at all, the message lists what
    // the shape needs instead of naming one missing option.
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
        tank.sizes[size] = NumberFrom(arguments, kSizeOptions[static_cast<int>(size)]);
    return tank;
}

// Sizes that are finite one by one can still overflow when multiplied: 1e200 times 1e200 is past
// the largest double, about 1.8e308, and gives infinity. The area is passed separately because it
// is worked out apart from the figures.
bool AllFinite(double area, const calc::ReportFigures& figures)
{
    for (const double value : {area, figures.volume, figures.weight, figures.heating, figures.fish})
        if (!std::isfinite(value))
            return false;
    return true;
}

// For JSON this writes a complete object; for CSV it writes three fields, each led by a comma, so
// it can only continue a row that has begun. The order glass, substrate, freeboard has to match
// the header that MachineReport writes out by hand.
void AppendDeductions(std::string& out, const calc::Deductions& deductions, Format format)
{
    const std::pair<const char*, double> fields[] = {
        {"glass", deductions.glass}, {"substrate", deductions.substrate}, {"freeboard", deductions.freeboard}};
    for (const auto& [name, value] : fields) {
        if (format == Format::Json) {
            // This compares addresses, not text. name is a copy of the pointer in fields, so it
            // equals fields[0].first in the first round only, and that round opens the brace.
            out += std::string(name == fields[0].first ? "{\"" : ",\"") + name + "\":";
            tool::AppendJsonNumber(out, value);
        } else {
            out += ',';
            tool::AppendShortest(out, value);
        }
    }
    if (format == Format::Json)
        out += '}';
}

// The report's fields for the machine formats: one JSON object, or a CSV header and row.
std::string MachineReport(Format format, int waterType, int units, calc::Shape shape, const calc::WaterBody& body,
                          const calc::Deductions& deductions, double area, const calc::ReportFigures& figures)
{
    const calc::UnitSystem& system = calc::UnitSystemFor(units);
    const calc::ShapeInfo& info = calc::InfoFor(shape);
    // These names serve both as JSON keys and as CSV column heads, and the CSV header and row walk
    // the same array. A figure added here therefore appears in both formats with its column in the
    // right place.
    const std::pair<const char*, double> numbers[] = {{"surface_area", area},
                                                      {"volume", figures.volume},
                                                      {"weight", figures.weight},
                                                      {"heating_watts", figures.heating},
                                                      {"fish_length", figures.fish}};
    const std::pair<const char*, const char*> unitNames[] = {
        {"length_unit", system.lengthUnit}, {"volume_unit", system.volumeUnit}, {"weight_unit", system.weightUnit}};
    std::string out;
    if (format == Format::Json) {
        // The water, unit and shape names are put between quotes as they are, unlike a catalogue
        // name, so no entry in those tables may hold a character that JSON needs escaped. The same
        // holds for the unit names further down.
        out += "{\"water_type\":\"" + std::string(kWaterNames[waterType]) + "\",\"units\":\"" + kUnitNames[units] +
               "\",\"shape\":\"" + info.name + "\",\"dimensions\":";
        // Opens the object before the first size and turns into a comma for the later ones, as in
        // {"diameter":20,"height":12}. This relies on the shape having at least one size, since
        // the closing brace is written after the loop in any case.
        const char* separator = "{";
        for (const calc::Size size : info.sizes) {
            out += std::string(separator) + "\"" + calc::SizeName(size) + "\":";
            tool::AppendJsonNumber(out, body.sizes[size]);
            separator = ",";
        }
        out += "},\"deductions\":";
        AppendDeductions(out, deductions, format);
        for (const auto& [name, value] : numbers) {
            out += std::string(",\"") + name + "\":";
            tool::AppendJsonNumber(out, value);
        }
        for (const auto& [name, unit] : unitNames)
            out += std::string(",\"") + name + "\":\"" + unit + "\"";
        out += "}\n";
        return out;
    }
    // The size columns follow the shape, so rows for different shapes do not fit under one header.
    // The row below has to keep the header's order: names, sizes, deductions, figures, units.
    out += "water_type,units,shape";
    for (const calc::Size size : info.sizes)
        out += std::string(",") + calc::SizeName(size);
    out += ",glass,substrate,freeboard";
    for (const auto& [name, value] : numbers)
        out += std::string(",") + name;
    for (const auto& [name, unit] : unitNames)
        out += std::string(",") + name;
    out += '\n';
    out += std::string(kWaterNames[waterType]) + ',' + kUnitNames[units] + ',' + info.name;
    for (const calc::Size size : info.sizes) {
        out += ',';
        tool::AppendShortest(out, body.sizes[size]);
    }
    AppendDeductions(out, deductions, format);
    // CSV has no counterpart here to the null that AppendJsonNumber writes; PrintReport has
    // already refused figures that are not finite.
    for (const auto& [name, value] : numbers) {
        out += ',';
        tool::AppendShortest(out, value);
    }
    for (const auto& [name, unit] : unitNames)
        out += std::string(",") + unit;
    out += '\n';
    return out;
}

// Reads the options, finds the tank, checks it, works out the figures and writes last. Everything
// that can be refused is refused before the first Write, so a failed report leaves nothing on
// stdout.
void PrintReport(const Arguments& arguments)
{
    const int waterType = WaterTypeFrom(arguments[kWater]);
    const int units = UnitsFrom(arguments[kUnits]);
    const Format format = FormatFrom(arguments[kFormat]);
    // The --format value can be read without a test, because text is the default: any other format
    // means the option was given.
    if (arguments.crlf && format != Format::Text)
        throw UsageError{"--crlf and --format " + std::string(*arguments[kFormat]) + " exclude each other"};
    const calc::Deductions deductions{OptionalNumberFrom(arguments, kGlass), OptionalNumberFrom(arguments, kSubstrate),
                                      OptionalNumberFrom(arguments, kFreeboard)};
    const Tank tank = TankFrom(arguments, units);

    // Worked out before the sizes have been checked, so WaterBodyOf has to accept zero and
    // negative sizes too. The result is used only once both checks below have passed.
    const calc::WaterBody body = calc::WaterBodyOf(tank.shape, tank.sizes, deductions);
    std::optional<calc::SizeFault> fault = calc::CheckSizes(tank.shape, tank.sizes);
    // The deductions are checked only against sizes that passed CheckSizes, so a bad size is
    // reported as such and not as glass or gravel that leaves no water.
    if (!fault)
        fault = calc::CheckDeductions(tank.shape, tank.sizes, deductions);
    if (fault)
        throw InputError{FaultMessage(*fault, tank.shape)};

    const double area = calc::SurfaceArea(tank.shape, body);
    const calc::ReportFigures figures = calc::ShapeFigures(waterType, units, tank.shape, body);
    if (!AllFinite(area, figures))
        throw InputError{"the sizes are too large: the result is not a finite number"};

    if (format != Format::Text) {
        Write(MachineReport(format, waterType, units, tank.shape, body, deductions, area, figures));
        return;
    }
    // The description is given body.sizes, the same sizes that MachineReport prints, so the three
    // formats speak of the same measurements.
    CString report = calc::FormatReport(waterType, units, calc::DescribeShape(tank.shape, units, body.sizes), figures);
    std::string text(report.view());
    if (!arguments.crlf) {
        // The report's only CRs are its line ends.
        std::erase(text, '\r');
    }
    Write(text);
}

// The longest line the catalogue reads whole; a longer one would be read as two.
constexpr std::size_t kCatalogueLineLimit = 99;

void PrintCatalogueLine(const Arguments& arguments)
{
    // The line is for a plain rectangle and is only printed, so --shape, --water, the deductions
    // and even --catalog are refused: no catalogue is opened here.
    OnlyWith(arguments, "--catalog-line", {kCatalogLine, kUnits, kLength, kWidth, kHeight});
    if (arguments.crlf)
        throw UsageError{"--catalog-line and --crlf exclude each other"};
    const std::string_view name = *arguments[kCatalogLine];
    const int units = UnitsFrom(arguments[kUnits]);
    calc::Sizes sizes;
    for (const calc::Size size : calc::InfoFor(calc::Shape::Rectangle).sizes)
        sizes[size] = NumberFrom(arguments, kSizeOptions[static_cast<int>(size)]);
    if (const auto fault = calc::CheckSizes(calc::Shape::Rectangle, sizes))
        throw InputError{FaultMessage(*fault, calc::Shape::Rectangle)};

    // What the catalogue's reader would not give back as this name.
    const auto refuse = [&](const std::string& why) {
        throw InputError{"a catalogue name cannot " + why + ": " + Quoted(tool::EscapedText(name))};
    };
    // refuse throws, so each test may count on the ones before it. This one has to come first,
    // because name.front() below is undefined for an empty view.
    if (name.empty())
        refuse("be empty");
    // The name is written unquoted with the sizes after it, so a comma would end it early: "Reef,
    // tall" would leave "Reef" as the name and "tall" where the length belongs.
    if (name.find(',') != std::string_view::npos)
        refuse("hold a comma");
    if (name.find_first_of("\r\n") != std::string_view::npos)
        refuse("hold a line end");
    if (name.find('\x1a') != std::string_view::npos)
        refuse("hold a Ctrl-Z, which ends the file");
    // Looks at the first character alone; blanks further on are kept. Line ends are missing from
    // this set because they were refused above wherever they stand.
    if (std::string_view(" \t\v\f").find(name.front()) != std::string_view::npos)
        refuse("begin with a blank");
    if (name.front() == '#')
        refuse("begin with '#', which makes a comment");

    // Catalogue lines are in inches whatever --units says. The area and the gallons below are
    // worked out from these converted values, so the whole line agrees with itself.
    const double length = calc::CatalogueInches(sizes[calc::Size::Length], units);
    const double width = calc::CatalogueInches(sizes[calc::Size::Width], units);
    const double height = calc::CatalogueInches(sizes[calc::Size::Height], units);
    const double area = length * width;
    // Imperial units make the volume come out in gallons, whichever units were typed. A tank of 24
    // by 12 by 16 inches passes an area of 288 and 4608 cubic inches. The other figures are not
    // used.
    const double gallons = calc::CalculateFigures(0, calc::kImperialUnits, area, height * area).volume;
    // Written as a negated comparison so that NaN is refused too, as it would pass a test for
    // gallons <= 0. Tiny sizes also end here: 1e-200 times 1e-200 is too small for a double and
    // becomes 0.
    if (!(gallons > 0.0) || !std::isfinite(gallons))
        throw InputError{"the size's capacity, " + Number(gallons) + " gallons, cannot be written in a catalogue line"};

    std::string line(name);
    // Seventeen significant digits are enough to tell any double from its neighbours, at the price
    // of length: 0.1 is written as 0.10000000000000001. The capacity gets four digits, so 19.948
    // becomes 19.95.
    for (const double inches : {length, width, height}) {
        line += ',';
        tool::AppendSignificant(line, inches, 17);
    }
    line += ',';
    tool::AppendSignificant(line, gallons, 4);
    // Counts bytes, without the line feed added below: 99 pass and 100 are refused. How long a
    // name may be depends on how many digits the sizes take up.
    if (line.size() > kCatalogueLineLimit)
        throw InputError{"the catalogue line would be " + std::to_string(line.size()) + " characters, over the " +
                         std::to_string(kCatalogueLineLimit) + " a catalogue line is read by; shorten the name"};
    Write(line + '\n');
}

// "1.01": the version data's product version, without its quotes.
std::string VersionText()
{
    const platform::VersionInfo& version = *res::ReefwiseResources().version;
    // Only the first string table is searched, and front() needs there to be one. The first
    // ProductVersion entry wins and loses all its quotes; without such an entry the version is
    // empty and --version prints the program name alone.
    for (const platform::VersionString& entry : version.stringTables.front().strings) {
        if (std::string_view(entry.key) != "ProductVersion")
            continue;
        std::string text = entry.value;
        std::erase(text, '"');
        return text;
    }
    return "";
}

// Picks one command in a fixed order: help, version, list, catalogue line, and otherwise the
// report. Help and version return before any check of how options combine. Run returns 0 or lets a
// UsageError or InputError travel up to main.
int Run(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv);
    if (arguments.help) {
        Write(kUsage);
        return 0;
    }
    if (arguments.version) {
        Write(std::string(kProgram) + " " + VersionText() + "\n");
        return 0;
    }
    if (arguments.list) {
        OnlyWith(arguments, "--list", {kCatalog, kFormat});
        if (arguments.crlf)
            throw UsageError{"--list and --crlf exclude each other"};
        // Read before LoadCatalogue is called, so a wrong --format is refused without reading the
        // catalogue.
        const Format format = FormatFrom(arguments[kFormat]);
        ListCatalogue(LoadCatalogue(CataloguePath(arguments)), format);
    } else if (arguments[kCatalogLine]) {
        PrintCatalogueLine(arguments);
    } else {
        PrintReport(arguments);
    }
    return 0;
}

} // namespace

// The one place where errors become messages on stderr and exit statuses; the functions above only
// throw.
int main(int argc, char** argv)
{
#ifdef _WIN32
    // The bytes as they are: text mode would turn each LF into CR LF, and --crlf's CR LF
    // into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A catalogue on standard input is read by the catalogue's own rules for CR LF and
    // Ctrl-Z, not the C library's.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    int status = 0;
    try {
        status = Run(argc, argv);
    } catch (const UsageError& error) {
        // The message goes through "%s" and is not itself the format, so a percent sign in a typed
        // name or path is printed as it is.
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, error.message.c_str(), kProgram);
        return kExitUsage;
    } catch (const InputError& error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.message.c_str());
        return kExitFailure;
    }
    // Output that did not arrive is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // stdout is usually buffered, so a full disk may show only at the flush; ferror adds any
        // earlier write that failed.
        std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
        return kExitFailure;
    }
    return status;
}
