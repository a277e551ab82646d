// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/writers.h"

#include "runtime/number_text.h"
#include "tools/output_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace tool {

namespace {

// A value of the schema.
struct Value {
    // The kind tells which member holds the value: Number reads number, Count reads count, Code
    // and Name read text, and Null reads none. AppendJsonValue and AppendCsvRow both switch on it,
    // so a new kind needs a case in each.
    enum class Kind {
        Null,   // a size the shape is not measured by
        Number, // written as the shortest text that reads back as the same double
        Count,  // a whole number, written in full
        Code,   // text the tool itself spells (a name such as "imperial", a unit code)
        Name,   // a catalogue name: the file's bytes, escaped for each format
    };
    Kind kind = Kind::Null;
    double number = 0.0;
    long long count = 0;
    // A view, not a copy: the characters must outlive the Value and each Field that holds it.
    std::string_view text;

    static Value Of(double number) { return {Kind::Number, number, 0, {}}; }
    static Value OfCount(long long count) { return {Kind::Count, 0.0, count, {}}; }
    static Value OfCode(std::string_view code) { return {Kind::Code, 0.0, 0, code}; }
    static Value OfName(std::string_view name) { return {Kind::Name, 0.0, 0, name}; }
};

// The objects a JSON report nests its fields in; in CSV their fields are columns of their
// own, named with the group's prefix.
struct Group {
    // Null for the top level, which has no key of its own; AppendJsonObject reads it only for the
    // other groups.
    const char* json;
    const char* csvPrefix;
};
// AppendJsonObject compares groups by address, so fields must point at these constants; a copy
// with the same contents would count as a different group.
constexpr Group kTopLevel{nullptr, ""};
constexpr Group kDimensions{"dimensions", ""};
constexpr Group kDeductions{"deductions", ""};
// Both sets of sizes take their keys from SizeKey, so without the prefix the CSV header would name
// those columns twice.
constexpr Group kWaterDimensions{"water_dimensions", "water_"};

struct Field {
    const Group* group;
    std::string_view key;
    Value value;
};

// Units as codes a script compares, by unit system.
struct UnitCodes {
    const char* length;
    const char* area;
    const char* volume;
    const char* weight;
};
// Imperial first, then metric, the order UnitCodesFor's index relies on; any value other than
// kImperialUnits selects the metric row.
constexpr UnitCodes kUnitCodes[] = {{"in", "in2", "gal", "lb"}, {"cm", "cm2", "L", "kg"}};
constexpr const char* kHeatingUnit = "W";

const UnitCodes& UnitCodesFor(int units) { return kUnitCodes[units == calc::kImperialUnits ? 0 : 1]; }

// The JSON key and CSV column of a size: its option's name in snake_case.
std::string_view SizeKey(calc::Size size)
{
    // Built on the first call and kept for the life of the program, which is what lets the
    // returned views stay valid inside fields. A name of the form a-b becomes a_b.
    static const std::array<std::string, calc::kSizeCount> keys = [] {
        std::array<std::string, calc::kSizeCount> made;
        for (int i = 0; i < calc::kSizeCount; ++i) {
            made[i] = calc::SizeName(static_cast<calc::Size>(i));
            std::replace(made[i].begin(), made[i].end(), '-', '_');
        }
        return made;
    }();
    return keys[static_cast<int>(size)];
}

// Every size, in calc::Size's order: the shape's own as numbers, the others null.
void AddSizes(std::vector<Field>& fields, const Group& group, calc::Shape shape, const calc::Sizes& sizes)
{
    const std::span<const calc::Size> used = calc::InfoFor(shape).sizes;
    for (int i = 0; i < calc::kSizeCount; ++i) {
        const auto size = static_cast<calc::Size>(i);
        const bool measured = std::find(used.begin(), used.end(), size) != used.end();
        // A size the shape lacks still gets a field, with a default Value of kind Null. That keeps
        // the number and order of fields the same for every shape, and so the CSV header fixed.
        fields.push_back({&group, SizeKey(size), measured ? Value::Of(sizes[size]) : Value{}});
    }
}

// Lists the report's fields in output order, for JSON and CSV alike. The fields of one nested
// group must stay together, since AppendJsonObject would open a second object with the same key if
// a group came back later.
std::vector<Field> ReportFields(const TankReport& report)
{
    const calc::UnitSystem& labels = calc::UnitSystemFor(report.units);
    const UnitCodes& codes = UnitCodesFor(report.units);
    const calc::ReportFigures& figures = report.figures;
    // The water type indexes kWaterNames directly, so it must already be a valid index here.
    std::vector<Field> fields = {
        {&kTopLevel, "water_type", Value::OfCode(kWaterNames[report.waterType])},
        {&kTopLevel, "units", Value::OfCode(kUnitNames[report.units == calc::kImperialUnits ? 0 : 1])},
        {&kTopLevel, "shape", Value::OfCode(calc::InfoFor(report.shape).name)},
    };
    AddSizes(fields, kDimensions, report.shape, report.sizes);
    fields.push_back({&kDeductions, "glass", Value::Of(report.deductions.glass)});
    fields.push_back({&kDeductions, "substrate", Value::Of(report.deductions.substrate)});
    fields.push_back({&kDeductions, "freeboard", Value::Of(report.deductions.freeboard)});
    AddSizes(fields, kWaterDimensions, report.shape, report.water.sizes);
    fields.insert(fields.end(), {
                                    {&kTopLevel, "surface_area", Value::Of(report.surfaceArea)},
                                    {&kTopLevel, "volume", Value::Of(figures.volume)},
                                    {&kTopLevel, "weight", Value::Of(figures.weight)},
                                    {&kTopLevel, "heating", Value::Of(figures.heating)},
                                    {&kTopLevel, "fish_length", Value::Of(figures.fish)},
                                    {&kTopLevel, "length_unit", Value::OfCode(codes.length)},
                                    {&kTopLevel, "area_unit", Value::OfCode(codes.area)},
                                    {&kTopLevel, "volume_unit", Value::OfCode(codes.volume)},
                                    {&kTopLevel, "weight_unit", Value::OfCode(codes.weight)},
                                    {&kTopLevel, "heating_unit", Value::OfCode(kHeatingUnit)},
                                    {&kTopLevel, "length_label", Value::OfCode(labels.lengthUnit)},
                                    {&kTopLevel, "volume_label", Value::OfCode(labels.volumeUnit)},
                                    {&kTopLevel, "weight_label", Value::OfCode(labels.weightUnit)},
                                });
    return fields;
}

// A listed tank's fields; name views the caller's text.
std::vector<Field> ListedFields(int number, std::string_view name, const calc::Dimensions& sizes, int units)
{
    return {
        {&kTopLevel, "index", Value::OfCount(number)},
        {&kTopLevel, "name", Value::OfName(name)},
        {&kTopLevel, "length", Value::Of(sizes.length)},
        {&kTopLevel, "width", Value::Of(sizes.width)},
        {&kTopLevel, "height", Value::Of(sizes.height)},
        {&kTopLevel, "length_unit", Value::OfCode(UnitCodesFor(units).length)},
    };
}

// Code and Name are treated alike here: both go through AppendJsonString, so a catalogue name is
// passed on as it stands, without the EscapedText step that the CSV and text listings use.
void AppendJsonValue(std::string& out, const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Null:
        out += "null";
        break;
    case Value::Kind::Number:
        AppendJsonNumber(out, value.number);
        break;
    case Value::Kind::Count:
        out += std::to_string(value.count);
        break;
    case Value::Kind::Code:
    case Value::Kind::Name:
        AppendJsonString(out, value.text);
        break;
    }
}

// One object, each group's fields (which follow each other) in an object of its own.
void AppendJsonObject(std::string& out, std::span<const Field> fields)
{
    out += '{';
    // The group whose object is being written. It starts as the top level, whose brace is already
    // out, so leading top-level fields open nothing.
    const Group* open = &kTopLevel;
    bool topHasFields = false;
    bool groupHasFields = false;
    for (const Field& field : fields) {
        // A change of group closes the nested object, if one is open, and then opens the next, if
        // the field has one. Going from deductions to water_dimensions does both; going from
        // water_dimensions to surface_area only closes.
        if (field.group != open) {
            if (open != &kTopLevel)
                out += '}';
            if (field.group != &kTopLevel) {
                // The nested object is itself a member of the outer one, so the outer flag decides
                // its comma and is set afterwards, while the inner flag starts afresh.
                out += topHasFields ? ",\"" : "\"";
                out += field.group->json;
                out += "\":{";
                topHasFields = true;
                groupHasFields = false;
            }
            open = field.group;
        }
        // Chosen after open is updated, so the comma follows the object the field really lands in.
        // Fields a and b at the top and c in group g give {"a":1,"b":2,"g":{"c":3}}.
        bool& hasFields = open == &kTopLevel ? topHasFields : groupHasFields;
        out += hasFields ? ",\"" : "\"";
        out.append(field.key).append("\":");
        AppendJsonValue(out, field.value);
        hasFields = true;
    }
    // When the last field belongs to a nested group, that group's object is still open here and
    // needs its own brace first.
    if (open != &kTopLevel)
        out += '}';
    out += '}';
}

void AppendCsvHeader(std::string& out, std::span<const Field> fields)
{
    for (const Field& field : fields) {
        // The first field is recognised by its address, which works only because the loop takes
        // references into the span; a loop by value would put a comma in front of the first
        // column.
        if (&field != fields.data())
            out += ',';
        out.append(field.group->csvPrefix).append(field.key);
    }
    out += '\n';
}

void AppendCsvRow(std::string& out, std::span<const Field> fields)
{
    for (const Field& field : fields) {
        if (&field != fields.data())
            out += ',';
        switch (field.value.kind) {
        // Null writes nothing between its commas, as in 1,,2, so the later values stay under their
        // own columns.
        case Value::Kind::Null:
            break;
        case Value::Kind::Number:
            AppendShortest(out, field.value.number);
            break;
        case Value::Kind::Count:
            out += std::to_string(field.value.count);
            break;
        case Value::Kind::Code:
            // Written without quoting, so a code must not contain a comma, a quote or a line
            // break.
            out += field.value.text;
            break;
        case Value::Kind::Name:
            // The escaping comes first and the CSV quoting is applied to its result, so a reader
            // undoes them in the opposite order.
            AppendCsvField(out, EscapedText(field.value.text));
            break;
        }
    }
    out += '\n';
}

std::string ReportText(const TankReport& report, bool crlf)
{
    // The shape is described by the water's sizes, after the deductions, not by the tank's own
    // sizes.
    const CString text =
        calc::FormatReport(report.waterType, report.units,
                           calc::DescribeShape(report.shape, report.units, report.water.sizes), report.figures);
    std::string out(text.view());
    // The report's only CRs are its line ends.
    if (!crlf)
        std::erase(out, '\r');
    return out;
}

// One record a line, its fields separated by tabs, the sizes as the dimension boxes show
// them; the name's tabs and line ends are escaped.
std::string ListingText(const Listing& listing)
{
    std::string out;
    for (int i = 0; i < listing.Count(); ++i) {
        // Held in a local because EscapedText below is given only a view of it.
        const CString name = listing.NameAt(i);
        const calc::Dimensions sizes = listing.SizesAt(i);
        out += std::to_string(i + 1) + '\t' + EscapedText(name.view());
        for (const double size : {sizes.length, sizes.width, sizes.height}) {
            out += '\t';
            runtime::AppendGeneral15(out, size);
        }
        out += '\n';
    }
    return out;
}

} // namespace

// The crlf flag affects the text format alone; JSON and CSV lines end in LF whatever it says.
std::string WriteReport(const TankReport& report, Format format, bool crlf)
{
    if (format == Format::Text)
        return ReportText(report, crlf);
    const std::vector<Field> fields = ReportFields(report);
    std::string out;
    if (format == Format::Json) {
        AppendJsonObject(out, fields);
        out += '\n';
    } else {
        // Header and row come from the same vector, so each column name stands over its value.
        AppendCsvHeader(out, fields);
        AppendCsvRow(out, fields);
    }
    return out;
}

std::string WriteListing(const Listing& listing, Format format)
{
    if (format == Format::Text)
        return ListingText(listing);
    std::string out;
    // The keys do not depend on the values, so a placeholder tank supplies the header, and an
    // empty listing still gets one.
    if (format == Format::Csv)
        AppendCsvHeader(out, ListedFields(0, {}, {}, listing.units));
    else
        out += listing.Count() == 0 ? "[" : "[\n";
    // For JSON, an empty listing skips this loop and gives [] on one line; otherwise each object
    // has a line of its own between the brackets.
    for (int i = 0; i < listing.Count(); ++i) {
        // ListedFields keeps only a view of the name, so this string has to live until the row or
        // object is written.
        const CString name = listing.NameAt(i);
        const std::vector<Field> fields = ListedFields(i + 1, name.view(), listing.SizesAt(i), listing.units);
        if (format == Format::Csv) {
            AppendCsvRow(out, fields);
        } else {
            AppendJsonObject(out, fields);
            // JSON allows no comma after the last element: with three tanks, i = 0 and 1 write one
            // and i = 2 does not.
            out += i + 1 < listing.Count() ? ",\n" : "\n";
        }
    }
    if (format == Format::Json)
        out += "]\n";
    return out;
}

} // namespace tool
