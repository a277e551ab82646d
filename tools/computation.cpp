// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/computation.h"

#include "catalog/catalogue_line.h"
#include "tools/failures.h"
#include "tools/output_text.h"

#include <cmath>
#include <optional>

namespace tool {

namespace {

// Turns a request into a finished result or throws InputError. A report takes its sizes from the
// request or from a catalogue tank, has them checked, then derives the water and from it the
// figures. A listing only pairs the loaded catalogue with the units, while a catalogue line goes
// the other way, from typed sizes to text in inches. The size and name rules are applied by
// functions from calc and catalog; the code here puts their faults into words that name the
// command line's options.
std::string Number(double value)
{
    std::string text;
    AppendShortest(text, value);
    return text;
}

std::string FaultMessage(const calc::SizeFault& fault, calc::Shape shape)
{
    const double value = fault.value;
    const std::string name = std::string("--") + fault.name;
    // A fault about one size alone can leave other null, and adding a null pointer to a string is
    // undefined, so it becomes empty text.
    const std::string other = fault.other ? std::string("--") + fault.other : std::string();
    const std::string a = std::string(" for a ") + calc::InfoFor(shape).name;
    // Without a default, a compiler can warn when a Fault is added and has no words here. The
    // return after the switch then gives just the option's name.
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
    return name;
}

// The catalogue tank's sizes, in the units' length unit, as the Tank Type list gives them.
calc::Sizes CatalogueTankSizes(const TankItem& item, const Request& request, std::FILE* input)
{
    const Catalogue catalogue = LoadCatalogue(request.catalogue, input);
    const int count = catalogue.tanks.GetSize();
    // Tank numbers count from 1 and the array from 0, so tank 3 is element 2. Only the upper end
    // is checked here: the number must already be at least 1.
    if (item.number > count) {
        const std::string holds = count == 0   ? "no tanks"
                                  : count == 1 ? "only tank 1"
                                               : "tanks 1 to " + std::to_string(count);
        throw InputError{"--tank " + Quoted(item.text) + ": " + EscapedText(catalogue.name) + " holds " + holds};
    }
    const calc::Dimensions dimensions =
        calc::TankDimensions(catalogue.tanks[static_cast<int>(item.number - 1)], request.units);
    calc::Sizes sizes;
    // A catalogue tank gives these three sizes only; the others stay as a new Sizes starts them.
    sizes[calc::Size::Length] = dimensions.length;
    sizes[calc::Size::Width] = dimensions.width;
    sizes[calc::Size::Height] = dimensions.height;
    return sizes;
}

bool AllFinite(const TankReport& report)
{
    const calc::ReportFigures& figures = report.figures;
    // Finite sizes can still overflow once multiplied: 1e200 times 1e200 is infinite in a double.
    // NaN is caught by the same test.
    for (const double value : {report.surfaceArea, figures.volume, figures.weight, figures.heating, figures.fish})
        if (!std::isfinite(value))
            return false;
    return true;
}

// Why the catalogue would not give the name back from a line, in the words of a message.
const char* NameFaultText(CatalogueNameFault fault)
{
    // Each phrase completes "a catalogue name cannot ...", so a new one has to start with a verb.
    switch (fault) {
    case CatalogueNameFault::None:
        break;
    case CatalogueNameFault::Empty:
        return "be empty";
    case CatalogueNameFault::Comma:
        return "hold a comma";
    case CatalogueNameFault::LineEnd:
        return "hold a line end";
    case CatalogueNameFault::CtrlZ:
        return "hold a Ctrl-Z, which ends the file";
    case CatalogueNameFault::Nul:
        return "hold a NUL";
    case CatalogueNameFault::LeadingBlank:
        return "begin with a blank";
    case CatalogueNameFault::Comment:
        return "begin with '#', which makes a comment";
    case CatalogueNameFault::ByteOrderMark:
        return "begin with a byte order mark, which the file's first line drops";
    }
    return "";
}

} // namespace

TankReport ComputeReport(const Request& request, std::FILE* input)
{
    TankReport report;
    report.waterType = request.waterType;
    report.units = request.units;
    report.shape = request.shape;
    report.deductions = request.deductions;
    // A chosen tank takes the place of the request's own sizes, and the catalogue is loaded only
    // in that case.
    report.sizes = request.tank ? CatalogueTankSizes(*request.tank, request, input) : request.sizes;

    // The deductions are checked only against sizes that have passed, so a bad size is reported
    // first.
    std::optional<calc::SizeFault> fault = calc::CheckSizes(report.shape, report.sizes);
    if (!fault)
        fault = calc::CheckDeductions(report.shape, report.sizes, report.deductions);
    if (fault)
        throw InputError{FaultMessage(*fault, report.shape)};

    // Both calls below work from this water body, not from the sizes as given, so it has to be
    // filled first.
    report.water = calc::WaterBodyOf(report.shape, report.sizes, report.deductions);
    report.surfaceArea = calc::SurfaceArea(report.shape, report.water);
    report.figures = calc::ShapeFigures(report.waterType, report.units, report.shape, report.water);
    if (!AllFinite(report))
        throw InputError{"the sizes are too large: the result is not a finite number"};
    return report;
}

Listing ComputeListing(const Request& request, std::FILE* input)
{
    return {LoadCatalogue(request.catalogue, input), request.units};
}

std::string ComputeCatalogueLine(const Request& request)
{
    const calc::Sizes& sizes = request.sizes;
    // A line holds length, width and height only, so the sizes are judged as a rectangle's
    // whatever shape the request names.
    if (const auto fault = calc::CheckSizes(calc::Shape::Rectangle, sizes))
        throw InputError{FaultMessage(*fault, calc::Shape::Rectangle)};
    const std::string_view name = request.catalogueName;
    if (const CatalogueNameFault fault = NameFaultOf(name); fault != CatalogueNameFault::None)
        throw InputError{std::string("a catalogue name cannot ") + NameFaultText(fault) + ": " + Quoted(name)};

    // This order is also the order of the numbers in the finished line.
    const calc::Size rectangle[] = {calc::Size::Length, calc::Size::Width, calc::Size::Height};
    double inches[3] = {};
    for (int i = 0; i < 3; ++i) {
        inches[i] = calc::CatalogueInches(sizes[rectangle[i]], request.units);
        // The limit is tested on the inches, but the message repeats the size in the units it was
        // given in.
        if (!IsCatalogueSize(inches[i]))
            throw InputError{std::string("--") + calc::SizeName(rectangle[i]) + " " + Number(sizes[rectangle[i]]) +
                             " is too large for a catalogue tank, which the window shows in centimetres"};
    }
    // Length times width is the area, and height times that the volume: 24 by 12 by 16 inches
    // gives 288 and 4608. Only the volume figure of the result is used.
    const double area = inches[0] * inches[1];
    const double gallons = calc::CalculateFigures(0, calc::kImperialUnits, area, inches[2] * area).volume;
    // Written as a negated comparison so that NaN fails too. Tiny sizes can also end here, since
    // 1e-200 times 1e-200 underflows to 0.
    if (!(gallons > 0.0) || !std::isfinite(gallons))
        throw InputError{"the size's capacity, " + Number(gallons) + " gallons, cannot be written in a catalogue line"};

    std::string line(name);
    // Seventeen significant digits are enough for any double to read back exactly. A whole 24
    // stays "24", but 0.1 becomes "0.10000000000000001".
    for (const double value : inches) {
        line += ',';
        AppendSignificant(line, value, 17);
    }
    line += ',';
    // The capacity is rounded to four significant digits, so 19.9481 is written as 19.95.
    AppendSignificant(line, gallons, 4);
    // Checked on the finished line because the numbers vary in width: 24 takes 2 characters and
    // 0.1 takes 19.
    if (line.size() > kCatalogueLineLength)
        throw InputError{"the catalogue line would be " + std::to_string(line.size()) + " characters, over the " +
                         std::to_string(kCatalogueLineLength) + " a catalogue line is read by; shorten the name"};
    return line;
}

} // namespace tool
