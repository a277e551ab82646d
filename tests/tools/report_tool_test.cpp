// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report through its executable: arguments in; standard output, standard error and
// the exit status out.
#include "tests/support/report_text.h"
#include "tests/support/report_tool_run.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outcome = ToolOutcome;

// Runs the tool in dir with args; its output goes to files in dir, or to outPath. Standard
// input is input's bytes.
Outcome RunTool(const TempDir& dir, const std::vector<std::string>& args, const char* outPath = nullptr,
                std::string_view input = {})
{
    // The caller passes plain arguments and this fills in the settings object the support code
    // takes. What is not set here, such as the program, the working folder and the environment,
    // keeps the defaults of ToolRun.
    ToolRun run;
    run.args = args;
    run.input = input;
    // The leading :: picks the global RunTool, which takes a ToolRun. The function of the same
    // name in this unnamed namespace is left out of a lookup that starts there, so the call can't
    // come back to itself.
    return ::RunTool(dir, run, outPath);
}

// The expected figures follow from the sizes: 24 x 12 x 16 is 4608 cubic inches, which at 231 to
// the gallon is 19.948, written 19.95. The surface of 24 x 12 is 288 square inches, and 288 / 12
// gives the 24.00 in. of fish. Heating is the bare number here, while the volume, weight and fish
// length carry their units.
constexpr ReportLines k24x12x16 = {
    "Tropical Freshwater", "24.00 in. x 12.00 in. x 16.00 in.", "19.95 gal.", "165.99 lbs.", "49.87", "24.00 in."};
// Built once at startup, ahead of the case table that copies it. The lines are kept apart from the
// line end so that the --crlf case can build the same report with "\r\n".
const std::string kReport24x12x16 = ReportText(k24x12x16, "\n");

// One run of the tool and what it must give. The cases fill it in by position, and the last two
// fields have defaults, so an entry that needs no special catalogue or input stops after
// errContains. A new field belongs at the end, with a default, or the existing entries shift.
struct ToolCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, which is what GoogleTest accepts.
    const char* name;
    std::vector<std::string> args;
    // In this table 0 is a run that did its work, 1 a refusal of sizes, a catalogue or a catalogue
    // name, and 2 a command line that was not understood. A number that cannot be read, such as
    // 'abc', is 2, while a readable one that makes no tank, such as -16 for a height, is 1.
    int status;
    std::string out;         // exactly
    const char* errContains; // "" when nothing may be written
    // A Reefwise.dat in the working directory, unless null.
    const char* catalogue = "Small,24,12,16,20\nTiny\t#1,1.5,1,1,1\n";
    // Standard input's bytes; empty when null.
    const char* input = nullptr;

    // GoogleTest finds this through the argument's type when it describes a parameter. Without it
    // a failure would show the raw bytes of the struct, pointers among them, instead of the case's
    // name.
    friend void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }
};

// No units, water or shape are given, so a run with just these also checks the defaults: inches,
// tropical freshwater and a rectangle. Cases that want something else add it through With, before
// or after the sizes.
const std::vector<std::string> k24x12x16Sizes = {"--length", "24", "--width", "12", "--height", "16"};

// Joins two argument lists in the order given, so a case can put its option ahead of the sizes or
// behind them. The first list is taken by value: the shared constants stay as they are, and the
// range inserted can't lie inside the vector that grows.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A catalogue line's refusal: exit 1, nothing written.
ToolCase CatalogueNameRefused(const char* name, const char* catalogueName, const char* why)
{
    // The sizes are good ones, so the name alone can cause the refusal. It is passed as an
    // argument of its own after the option, which lets an empty name reach the tool as an empty
    // argument. The reason goes into errContains, so it may be just part of the message.
    return {name, With(k24x12x16Sizes, {"--catalog-line", catalogueName}), 1, "", why};
}

// An entry with input must spell out its catalogue first, null in those here. Glass comes off
// twice across and once at the bottom: 0.5 turns 24, 12 and 16 into 23, 11 and 15.5, which is
// 3921.5 cubic inches or 16.98 gallons. Two entries straddle the limit on a catalogue line: each
// size takes 18 characters, so a name of 37 letters makes 37 + 3 * 19 + 6 = 100 and is refused,
// while 36 letters make 99 and pass. The line end is not counted.
const ToolCase kToolCases[] = {
    {"SizeReport", k24x12x16Sizes, 0, kReport24x12x16, ""},
    {"CrLfKeepsTheReportsLineEnds", With({"--crlf"}, k24x12x16Sizes), 0, ReportText(k24x12x16, "\r\n"), ""},
    {"MarineMetric",
     {"--water", "2", "--units", "metric", "--length", "120", "--width", "50", "--height", "60"},
     0,
     ReportText(
         {"Tropical Marine", "120.00 cm x 50.00 cm x 60.00 cm", "360.00 liters", "358.92 kg", "237.60", "49.21 cm"},
         "\n"),
     ""},
    // The box rules: blanks around the number are fine, a written zero is a number.
    {"BlanksAroundNumbers", {"--length", " 24\t", "--width", "\t12.0", "--height", "16 "}, 0, kReport24x12x16, ""},
    {"TankByItem", {"--tank", "1"}, 0, kReport24x12x16, ""},
    {"TankByItemMetric",
     {"--tank", "1", "--units", "metric"},
     0,
     ReportText(
         {"Tropical Freshwater", "60.96 cm x 30.48 cm x 40.64 cm", "75.51 liters", "75.29 kg", "49.84", "60.96 cm"},
         "\n"),
     ""},
    // A catalogue tank's size with half-inch glass: 23 x 11 x 15.5 of water.
    {"TankWithGlass",
     {"--tank", "1", "--glass", "0.5"},
     0,
     ReportText({"Tropical Freshwater", "23.00 in. x 11.00 in. x 15.50 in.", "16.98 gal.", "141.26 lbs.", "42.44",
                 "21.08 in."},
                "\n"),
     ""},
    {"ListFromTheWorkingDirectory", {"--list"}, 0, "1\tSmall\t24\t12\t16\n2\tTiny\\t#1\t1.5\t1\t1\n", ""},
    {"ListEmptyCatalogue", {"--list"}, 0, "", "", ""},
    // The catalogue's own rules, in the tool as in the window: an editor's byte order mark
    // is no part of the first name, and a tank too large for centimetres is left out.
    {"ListSkipsAByteOrderMark",
     {"--list", "--format", "json"},
     0,
     "[\n{\"index\":1,\"name\":\"First\",\"length\":1,\"width\":2,\"height\":3,\"length_unit\":\"in\"}\n]\n",
     "",
     "\xEF\xBB\xBF"
     "First,1,2,3,4\n"},
    {"ListLeavesOutTanksTooLargeForCentimetres",
     {"--list", "--units", "metric"},
     0,
     "1\tBig\t177800000000000\t25.4\t25.4\n",
     "",
     "Huge,1e308,10,10,1\nBig,7e13,10,10,1\n"},
    {"NoCatalogueToList", {"--list"}, 1, "", "reefwise-report: Can't open Reefwise.dat!", nullptr},
    {"NoCatalogueForTank", {"--tank", "1"}, 1, "", "Can't open Reefwise.dat!", nullptr},
    {"MissingCatalogueFile", {"--catalog", "nowhere/tanks.dat", "--list"}, 1, "", "Can't open nowhere/tanks.dat!"},
    {"DirectoryAsCatalogue", {"--catalog", ".", "--list"}, 1, "", "Can't open .!"},
    // A size report needs no catalogue.
    {"SizeReportWithoutCatalogue", k24x12x16Sizes, 0, kReport24x12x16, "", nullptr},

    // The conventions of a command-line tool.
    {"Version", {"--version"}, 0, "reefwise-report 1.01\n", ""},
    {"ValuesAfterEquals", {"--length=24", "--width=12", "--height=16"}, 0, kReport24x12x16, ""},
    {"EqualsThenEmpty", {"--length=", "--width=12", "--height=16"}, 2, "", "--length is not a number: ''"},
    {"FlagTakesNoValue", {"--list=yes"}, 2, "", "--list takes no value"},
    {"WaterByName", With({"--water", "tropical-marine"}, {"--length", "48", "--width", "13", "--height", "21"}), 0,
     ReportText(
         {"Tropical Marine", "48.00 in. x 13.00 in. x 21.00 in.", "56.73 gal.", "472.03 lbs.", "141.82", "13.00 in."},
         "\n"),
     ""},
    {"WaterByNameAfterEquals", With({"--water=cold-freshwater"}, {"--length", "36", "--width", "18", "--height", "24"}),
     0,
     ReportText(
         {"Cold Freshwater", "36.00 in. x 18.00 in. x 24.00 in.", "67.32 gal.", "560.21 lbs.", "168.31", "21.60 in."},
         "\n"),
     ""},
    {"WaterNameAsTheReportWritesIt",
     {"--water", "Tropical Marine", "--tank", "1"},
     2,
     "",
     "--water must be tropical-freshwater, cold-freshwater, tropical-marine, 0, 1 or 2, not 'Tropical Marine'"},
    {"CatalogueFromStandardInput",
     {"--catalog", "-", "--list"},
     0,
     "1\tPiped\t10\t5\t4\n",
     "",
     nullptr,
     "# a comment\nPiped,10,5,4,1\n"},
    {"TankFromStandardInput", {"--catalog=-", "--tank", "1"}, 0, kReport24x12x16, "", nullptr, "Small,24,12,16,20\n"},

    // The machine formats, field for field: every size of every shape, null where the shape
    // has none, units as codes and as the text report writes them.
    {"JsonReport", With({"--format", "json"}, k24x12x16Sizes), 0,
     "{\"water_type\":\"tropical-freshwater\",\"units\":\"imperial\",\"shape\":\"rectangle\","
     "\"dimensions\":{\"length\":24,\"width\":12,\"centre_width\":null,\"diameter\":null,\"radius\":null,"
     "\"side\":null,\"height\":16},\"deductions\":{\"glass\":0,\"substrate\":0,\"freeboard\":0},"
     "\"water_dimensions\":{\"length\":24,\"width\":12,\"centre_width\":null,\"diameter\":null,\"radius\":null,"
     "\"side\":null,\"height\":16},\"surface_area\":288,\"volume\":19.948051948051948,"
     "\"weight\":165.98774025974026,\"heating\":49.87012987012987,\"fish_length\":24,\"length_unit\":\"in\","
     "\"area_unit\":\"in2\",\"volume_unit\":\"gal\",\"weight_unit\":\"lb\",\"heating_unit\":\"W\","
     "\"length_label\":\"in.\",\"volume_label\":\"gal.\",\"weight_label\":\"lbs.\"}\n",
     ""},
    // The sizes as given, and the water's body that the deductions leave.
    {"JsonKeepsTheSizesGivenAndTheWater",
     {"--format", "json", "--units", "metric", "--shape", "bow-front", "--length", "36", "--width", "15",
      "--centre-width", "18", "--height", "20", "--glass", "0.5"},
     0,
     "{\"water_type\":\"tropical-freshwater\",\"units\":\"metric\",\"shape\":\"bow-front\","
     "\"dimensions\":{\"length\":36,\"width\":15,\"centre_width\":18,\"diameter\":null,\"radius\":null,"
     "\"side\":null,\"height\":20},\"deductions\":{\"glass\":0.5,\"substrate\":0,\"freeboard\":0},"
     "\"water_dimensions\":{\"length\":35,\"width\":14,\"centre_width\":17,\"diameter\":null,\"radius\":null,"
     "\"side\":null,\"height\":19.5},\"surface_area\":560.4097179889177,\"volume\":10.927989500783895,"
     "\"weight\":10.895205532281542,\"heating\":7.212473070517371,\"fish_length\":18.386145603310947,"
     "\"length_unit\":\"cm\",\"area_unit\":\"cm2\",\"volume_unit\":\"L\",\"weight_unit\":\"kg\","
     "\"heating_unit\":\"W\",\"length_label\":\"cm\",\"volume_label\":\"liters\",\"weight_label\":\"kg\"}\n",
     ""},
    {"CsvReport",
     With({"--format=csv", "--shape", "cylinder", "--units", "metric"}, {"--diameter", "50", "--height", "40"}), 0,
     "water_type,units,shape,length,width,centre_width,diameter,radius,side,height,glass,substrate,freeboard,"
     "water_length,water_width,water_centre_width,water_diameter,water_radius,water_side,water_height,"
     "surface_area,volume,weight,heating,fish_length,length_unit,area_unit,volume_unit,weight_unit,heating_unit,"
     "length_label,volume_label,weight_label\n"
     "tropical-freshwater,metric,cylinder,,,,50,,,40,0,0,0,,,,50,,,40,1963.4954084936207,78.53981633974483,"
     "78.30419689072559,51.83627878423159,64.41914069860961,cm,cm2,L,kg,W,cm,liters,kg\n",
     ""},
    {"ListJson",
     {"--list", "--format", "json"},
     0,
     "[\n{\"index\":1,\"name\":\"Small\",\"length\":24,\"width\":12,\"height\":16,\"length_unit\":\"in\"},\n"
     "{\"index\":2,\"name\":\"Tiny\\t#1\",\"length\":1.5,\"width\":1,\"height\":1,\"length_unit\":\"in\"}\n]\n",
     ""},
    {"ListJsonEmpty", {"--list", "--format", "json"}, 0, "[]\n", "", ""},
    {"ListCsv",
     {"--list", "--format", "csv"},
     0,
     "index,name,length,width,height,length_unit\n1,Small,24,12,16,in\n2,Tiny\\t#1,1.5,1,1,in\n",
     ""},
    // The header comes before any row, so an empty catalogue still names the columns.
    {"ListCsvEmpty", {"--list", "--format", "csv"}, 0, "index,name,length,width,height,length_unit\n", "", ""},
    {"ListCsvQuotesAQuote",
     {"--list", "--format", "csv"},
     0,
     "index,name,length,width,height,length_unit\n1,\"The \"\"big\"\" one\",48,18,24,in\n",
     "",
     "The \"big\" one,48,18,24,90\n"},
    {"UnknownFormat", With({"--format", "xml"}, k24x12x16Sizes), 2, "",
     "--format must be text, json or csv, not 'xml'"},
    {"CrLfIsForText", With({"--crlf", "--format", "json"}, k24x12x16Sizes), 2, "",
     "--crlf and --format json exclude each other"},

    // Shapes: line 3 names the shape; the arithmetic is the calculation tests'.
    {"Cylinder",
     {"--shape", "cylinder", "--diameter", "20", "--height", "24"},
     0,
     ReportText({"Tropical Freshwater", "cylinder, 20.00 in. across x 24.00 in. high", "32.64 gal.", "271.60 lbs.",
                 "81.60", "26.18 in."},
                "\n"),
     ""},
    // 19 in. of sphere inside the glass, water from the gravel's top at 2 in. to 13.5 in.
    {"BowlWithEveryDeduction",
     {"--shape=bowl", "--diameter", "20", "--height", "15", "--glass", "0.5", "--substrate", "2", "--freeboard", "1"},
     0,
     ReportText({"Tropical Freshwater", "bowl, 19.00 in. across x 11.50 in. deep", "11.91 gal.", "99.12 lbs.", "29.78",
                 "19.44 in."},
                "\n"),
     ""},
    {"UnknownShape",
     {"--shape", "star", "--side", "3", "--height", "3"},
     2,
     "",
     "--shape must be one of rectangle, cylinder, half-cylinder, ellipse, bullnose, round-end, bow-front, corner, "
     "pentagon, hexagon, octagon, bowl, not 'star'"},
    {"SizeOfAnotherShape",
     {"--shape", "cylinder", "--length", "3", "--diameter", "20", "--height", "24"},
     2,
     "",
     "--length does not apply to a cylinder"},
    {"RectangleTakesNoDiameter",
     {"--diameter", "20", "--height", "24"},
     2,
     "",
     "--diameter does not apply to a rectangle"},
    {"ShapeSizeMissing", {"--shape", "cylinder", "--diameter", "20"}, 2, "", "--height is missing"},
    {"ShapeWithoutSizes",
     {"--shape", "hexagon"},
     2,
     "",
     "give the hexagon's sizes (--side, --height), or --tank, --list or --catalog-line"},
    {"TankIsRectangular",
     {"--tank", "1", "--shape", "cylinder"},
     2,
     "",
     "--tank and --shape cylinder exclude each other"},
    {"DeductionNotANumber", With({"--glass", "thin"}, k24x12x16Sizes), 2, "", "--glass is not a number: 'thin'"},

    // Sizes that make no tank, deductions that leave no water, results that overflow: exit 1.
    {"ZeroLength",
     {"--length", "0", "--width", "12", "--height", "16"},
     1,
     "",
     "reefwise-report: --length must be greater than 0, not 0"},
    {"NegativeHeight",
     {"--length", "24", "--width", "12", "--height", "-16"},
     1,
     "",
     "--height must be greater than 0, not -16"},
    {"NegativeDiameter",
     {"--shape", "cylinder", "--diameter", "-20", "--height", "24"},
     1,
     "",
     "--diameter must be greater than 0, not -20"},
    {"BowNoWiderThanTheEnds",
     {"--shape", "bow-front", "--length", "36", "--width", "15", "--centre-width", "15", "--height", "20"},
     1,
     "",
     "--centre-width must be greater than --width for a bow-front"},
    {"BullnoseShorterThanWide",
     {"--shape", "bullnose", "--length", "17", "--width", "18", "--height", "20"},
     1,
     "",
     "--length must be at least --width for a bullnose"},
    {"BowlDeeperThanWide",
     {"--shape", "bowl", "--diameter", "20", "--height", "21"},
     1,
     "",
     "--height must be at most --diameter for a bowl"},
    {"NegativeGlass", With({"--glass", "-0.5"}, k24x12x16Sizes), 1, "", "--glass must not be negative, not -0.5"},
    {"NegativeSubstrate", With({"--substrate", "-2"}, k24x12x16Sizes), 1, "",
     "--substrate must not be negative, not -2"},
    {"GlassLeavesNoWidth", With({"--glass", "6"}, k24x12x16Sizes), 1, "", "--glass leaves no water across --width"},
    {"DeductionsLeaveNoDepth", With({"--substrate", "10", "--freeboard", "8"}, k24x12x16Sizes), 1, "",
     "no water is left: --height less the glass, substrate and freeboard is -2"},
    {"BowlWaterAboveItsGlass",
     {"--shape", "bowl", "--diameter", "20", "--height", "20", "--glass", "1"},
     1,
     "",
     "the water line lies above the bowl: --height less the glass and freeboard must be at most --diameter less two "
     "panes"},
    {"ResultNotFinite",
     {"--length", "1e308", "--width", "1e308", "--height", "1"},
     1,
     "",
     "the sizes are too large: the result is not a finite number"},

    // Catalogue lines.
    {"CatalogueLine", With(k24x12x16Sizes, {"--catalog-line", "My tank"}), 0, "My tank,24,12,16,19.95\n", ""},
    {"CatalogueLineSeventeenDigits",
     {"--catalog-line=Odd", "--length", "24.3", "--width", "12.1", "--height", "16.7"},
     0,
     "Odd,24.300000000000001,12.1,16.699999999999999,21.26\n",
     ""},
    {"CatalogueLineMetric",
     {"--units", "metric", "--length", "60", "--width", "30", "--height", "30", "--catalog-line", "54 L 60x30x30 cm"},
     0,
     "54 L 60x30x30 cm,23.622047244094489,11.811023622047244,11.811023622047244,14.27\n",
     ""},
    CatalogueNameRefused("CatalogueNameEmpty", "", "reefwise-report: a catalogue name cannot be empty: ''"),
    CatalogueNameRefused("CatalogueNameComma", "20 gal., long",
                         "a catalogue name cannot hold a comma: '20 gal., long'"),
    CatalogueNameRefused("CatalogueNameLineFeed", "two\nlines",
                         "a catalogue name cannot hold a line end: 'two\\nlines'"),
    CatalogueNameRefused("CatalogueNameCarriageReturn", "two\rlines",
                         "a catalogue name cannot hold a line end: 'two\\rlines'"),
    CatalogueNameRefused("CatalogueNameCtrlZ", "end\x1a",
                         "a catalogue name cannot hold a Ctrl-Z, which ends the file: 'end\\x1a'"),
    CatalogueNameRefused("CatalogueNameLeadingBlank", " tank", "a catalogue name cannot begin with a blank: ' tank'"),
    CatalogueNameRefused("CatalogueNameComment", "#1",
                         "a catalogue name cannot begin with '#', which makes a comment: '#1'"),
    // On a file's first line the mark would be skipped, and the name lose it.
    CatalogueNameRefused("CatalogueNameByteOrderMark",
                         "\xEF\xBB\xBF"
                         "Marked",
                         "a catalogue name cannot begin with a byte order mark, which the file's first line "
                         "drops: '\xEF\xBB\xBFMarked'"),
    // The catalogue would refuse the line: its length would be infinite in centimetres.
    {"CatalogueLineTooLargeForCentimetres",
     {"--length", "1e308", "--width", "1", "--height", "1", "--catalog-line", "Big"},
     1,
     "",
     "reefwise-report: --length 1e+308 is too large for a catalogue tank, which the window shows in centimetres"},
    {"CatalogueLineTooLong",
     {"--units", "metric", "--length", "60", "--width", "30", "--height", "30", "--catalog-line", std::string(37, 'n')},
     1,
     "",
     "the catalogue line would be 100 characters, over the 99 a catalogue line is read by; shorten the name"},
    {"CatalogueLineOfExactly99",
     {"--units", "metric", "--length", "60", "--width", "30", "--height", "30", "--catalog-line", std::string(36, 'n')},
     0,
     std::string(36, 'n') + ",23.622047244094489,11.811023622047244,11.811023622047244,14.27\n",
     ""},
    {"CatalogueLineZeroSize",
     {"--catalog-line", "Flat", "--length", "24", "--width", "12", "--height", "0"},
     1,
     "",
     "--height must be greater than 0, not 0"},
    {"CatalogueLineCapacityUnderflows",
     {"--catalog-line", "Speck", "--length", "1e-200", "--width", "1e-200", "--height", "1e-200"},
     1,
     "",
     "the size's capacity, 0 gallons, cannot be written in a catalogue line"},
    {"CatalogueLineIsRectangular", With(k24x12x16Sizes, {"--catalog-line", "Round", "--shape", "cylinder"}), 2, "",
     "--catalog-line and --shape exclude each other"},
    {"CatalogueLineTakesNoGlass", With(k24x12x16Sizes, {"--catalog-line", "Glass", "--glass", "0.5"}), 2, "",
     "--catalog-line and --glass exclude each other"},
    {"CatalogueLineNeedsTheHeight",
     {"--catalog-line", "Low", "--length", "24", "--width", "12"},
     2,
     "",
     "--height is missing"},

    // Names from the file are written safely, and one record stays one line; the bytes kept
    // are the file's (the JSON and CSV tests read them back).
    {"ListEscapesControlCharacters",
     {"--list"},
     0,
     "1\tT\\x1b]0;pwned\\x07\t1\t1\t1\n2\tA\\tB\t1\t1\t1\n",
     "",
     "T\x1b]0;pwned\x07,1,1,1,1\nA\tB,1,1,1,1\n"},
    // C1 as a UTF-8 character and as a byte of a name that is not UTF-8, DEL, a carriage
    // return inside a name and a backslash are escaped; a euro sign, whose UTF-8 holds the
    // byte 0x82, is not.
    {"ListEscapesC1AndDel",
     {"--list"},
     0,
     "1\tC1 \\xc2\\x9b in UTF-8\t1\t1\t1\n2\tC1 \\x9b as a byte\t1\t1\t1\n"
     "3\tDEL\\x7f cr\\r back\\\\slash \xe2\x82\xac\t1\t1\t1\n",
     "",
     "C1 \xc2\x9b in UTF-8,1,1,1,1\nC1 \x9b as a byte,1,1,1,1\nDEL\x7f cr\r back\\slash \xe2\x82\xac,1,1,1,1\n"},

    {"RefusedLetters",
     {"--length", "abc", "--width", "12", "--height", "16"},
     2,
     "",
     "--length is not a number: 'abc'"},
    {"RefusedTrailingText",
     {"--length", "24", "--width", "12 in", "--height", "16"},
     2,
     "",
     "--width is not a number: '12 in'"},
    {"RefusedMinusZero",
     {"--length", "24", "--width", "12", "--height", "-0"},
     2,
     "",
     "--height is not a number: '-0'"},
    {"RefusedEmpty", {"--length", "", "--width", "12", "--height", "16"}, 2, "", "--length is not a number: ''"},
    {"RefusedUnderflow",
     {"--length", "1e-400", "--width", "12", "--height", "16"},
     2,
     "",
     "--length is not a number: '1e-400'"},
    {"MissingHeight", {"--length", "24", "--width", "12"}, 2, "", "--height is missing"},
    {"NothingToDo",
     {},
     2,
     "",
     "give the rectangle's sizes (--length, --width, --height), or --tank, --list or --catalog-line"},
    {"TankZero", {"--tank", "0"}, 2, "", "--tank must be a tank number from 1 up, not '0'"},
    {"TankNotANumber", {"--tank", "1a"}, 2, "", "--tank must be a tank number from 1 up, not '1a'"},
    {"TankNegative", {"--tank", "-1"}, 2, "", "--tank must be a tank number from 1 up, not '-1'"},
    {"TankAndSize", {"--tank", "1", "--length", "3"}, 2, "", "--tank and --length exclude each other"},
    {"ListAndWater", {"--list", "--water", "1"}, 2, "", "--list and --water exclude each other"},
    {"WaterOutOfRange", {"--water", "3", "--tank", "1"}, 2, "", "0, 1 or 2, not '3'"},
    {"WaterWithSign", {"--water", "+1", "--tank", "1"}, 2, "", "0, 1 or 2, not '+1'"},
    {"UnknownUnits",
     {"--units", "furlongs", "--tank", "1"},
     2,
     "",
     "--units must be imperial or metric, not 'furlongs'"},
    {"UnknownOption", {"--volume", "3"}, 2, "", "unknown option '--volume'"},
    {"UnknownOptionWithValue", {"--volume=3"}, 2, "", "unknown option '--volume'"},
    {"StrayArgument", {"24"}, 2, "", "unexpected argument '24'"},
    {"ValueMissing", {"--tank"}, 2, "", "--tank needs a value"},
    {"GivenTwice", {"--tank", "1", "--tank", "2"}, 2, "", "--tank is given twice"},
    {"GivenTwiceInTwoForms", {"--tank=1", "--tank", "2"}, 2, "", "--tank is given twice"},
};

// The fixture holds no state. The test body makes its own scratch folder, so the cases don't
// depend on one another or on the order they run in.
class ReportTool : public testing::TestWithParam<ToolCase> {};

// Runs one entry of the table and checks status, output and messages with EXPECT rather than
// ASSERT, so a failing case reports all that differs in a single run.
TEST_P(ReportTool, Runs)
{
    const ToolCase& c = GetParam();
    // Must come before the run, as the skip leaves the test function at once. In this table it
    // concerns the name that starts with a byte order mark. Odd bytes in a catalogue or on
    // standard input are not affected, since they don't travel as arguments.
    if (!ArgumentsReachTheTool(c.args))
        GTEST_SKIP() << "an argument beyond ASCII does not reach a Windows program as its bytes";
    TempDir dir;
    // Null and "" are different cases: null leaves the folder without a Reefwise.dat, which --list
    // answers with exit 1, while "" writes an empty file, which --list accepts and lists as
    // nothing.
    if (c.catalogue)
        dir.Write("Reefwise.dat", c.catalogue);
    // The null check is needed because a string_view can't be made from a null pointer. A case
    // without input thus runs with empty standard input.
    const Outcome outcome = RunTool(dir, c.args, nullptr, c.input ? c.input : "");
    EXPECT_EQ(outcome.status, c.status);
    // Compared whole, so a refusal that had already written part of a report or listing would fail
    // here, its expected output being empty.
    EXPECT_EQ(outcome.out, c.out);
    // An empty expectation needs its own branch: searching for "" succeeds in any text, so the
    // search below would let stray messages through on a run that should be silent.
    if (*c.errContains == '\0') {
        EXPECT_EQ(outcome.err, "");
    } else {
        // A search, not a comparison, so a case may name just the part of the message that matters
        // to it. The whole text is printed on failure.
        EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << outcome.err;
    }
    // Every complaint is on standard error, under the program's name.
    if (c.status != 0) {
        // Checked apart from the search above, as most cases leave the program's name out of what
        // they look for.
        EXPECT_TRUE(outcome.err.starts_with("reefwise-report: ")) << outcome.err;
    }
}

// The lambda turns the case's name into the test's suffix, giving for example
// Cases/ReportTool.Runs/SizeReport, which can be used to run one case alone. Without it the suffix
// would be the index in the table and would change when an entry is inserted.
INSTANTIATE_TEST_SUITE_P(Cases, ReportTool, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both spellings must give the usage text on standard output with exit 0, since help that was
// asked for is a result and not a complaint. Only the start of the text is fixed, which leaves the
// wording of the options free to change.
TEST(ReportToolHelp, PrintsUsageAndSucceeds)
{
    // No Reefwise.dat is written here, so the runs also show that help does not depend on a
    // catalogue.
    TempDir dir;
    for (const char* option : {"--help", "-h"}) {
        const Outcome outcome = RunTool(dir, {option});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(outcome.out.starts_with("Usage: reefwise-report")) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

// A line the tool writes is read back by the catalogue's own rules to the same tank: the
// report of the catalogue tank is the report of the sizes typed, in the units typed.
TEST(ReportToolCatalogueLine, ReadsBackAsTheSameTank)
{
    // The units come first in each entry, and the loop relies on it: it takes elements 0 and 1 as
    // the option and its value for the catalogue run. The metric entries matter most, because a
    // catalogue line holds inches: 60 cm is written as 23.622047244094489 and has to come back as
    // 60. The last entry mixes very small and large sizes.
    const std::vector<std::vector<std::string>> sizes = {
        {"--units", "metric", "--length", "60", "--width", "30", "--height", "30"},
        {"--units", "metric", "--length", "80.5", "--width", "35", "--height", "41"},
        {"--units", "imperial", "--length", "24.3", "--width", "12.1", "--height", "16.7"},
        {"--units", "imperial", "--length", "0.1", "--width", "1e-5", "--height", "123456.789"},
    };
    for (const auto& size : sizes) {
        TempDir dir;
        // This run comes before the folder has a catalogue. Its standard output is exactly one
        // catalogue line with its line end, so it can serve as a whole file.
        const Outcome line = RunTool(dir, With(size, {"--catalog-line", "Written"}));
        // Nothing after this makes sense without a written line, so a failure ends the test here,
        // including the sizes still to come.
        ASSERT_EQ(line.status, 0) << line.err;
        // The line is the file's only one, which is why the next run asks for tank 1.
        dir.Write("Reefwise.dat", line.out);
        // The JSON report is used because its numbers are not cut to two decimals as the text
        // report's are. A size that came back off in its last digits would look the same in text,
        // 60.00 cm, but not here.
        const Outcome fromCatalogue = RunTool(dir, {size[0], size[1], "--tank", "1", "--format", "json"});
        // The same sizes typed directly, in the same units and format. The catalogue file is still
        // in the folder but plays no part, as a report from sizes needs none.
        const Outcome fromSizes = RunTool(dir, With(size, {"--format", "json"}));
        EXPECT_EQ(fromCatalogue.status, 0) << fromCatalogue.err;
        // The reports are compared as text, field for field, so sizes, volume, weight and the rest
        // must all agree exactly. The catalogue line is printed on failure, as it shows which
        // digits were stored.
        EXPECT_EQ(fromCatalogue.out, fromSizes.out) << line.out;
    }
}

#ifndef _WIN32
// Only a regular file is a catalogue: a FIFO would block the open and /dev/zero reads for
// ever, so each is a name that cannot be opened, as a missing file is.
TEST(ReportToolCatalogue, OnlyARegularFileIsOpened)
{
    // Each entry makes something at the given path that exists but is not a regular file. A
    // further kind needs only a label for the messages and a function that creates it.
    const struct {
        const char* what;
        // Returns nothing because ASSERT_EQ is used inside one of the lambdas and needs a void
        // function. A failed assertion there leaves only the lambda: it is recorded, and the loop
        // goes on.
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        // Both ways of reading the catalogue are tried, listing it and taking one tank. The first
        // list names its type so that the loop's element type can be deduced; the second is then
        // converted to it.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--list"}, {"--tank", "1"}}) {
            // A new folder for each run, since mkfifo and create_symlink both fail when the path
            // already exists.
            TempDir dir;
            c.make(dir.path() / "Reefwise.dat");
            const Outcome outcome = RunTool(dir, args);
            EXPECT_EQ(outcome.status, 1) << c.what << ' ' << args[0];
            EXPECT_EQ(outcome.out, "") << c.what << ' ' << args[0];
            // The same words as for a catalogue that isn't there. The label tells which kind of
            // file failed, as the test name covers them all.
            EXPECT_NE(outcome.err.find("Can't open Reefwise.dat!"), std::string::npos) << c.what << ' ' << outcome.err;
        }
    }
}
#endif

// Pins the number of tanks and the first, 22nd and last lines of the shipped catalogue. Adding,
// removing or moving a tank there means changing the figures here, and perhaps the tank number in
// the test that follows.
TEST(ReportToolShipped, ListsTheShippedCatalogue)
{
    TempDir dir;
    // The catalogue is named by a path the build defines, so the scratch folder needs no copy and
    // serves just for the run's own files.
    const Outcome outcome = RunTool(dir, {"--catalog", REEFWISE_SHIPPED_CATALOG, "--list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    std::vector<std::string> lines;
    std::istringstream in(outcome.out);
    // getline drops the line ends, and the one that closes the last line does not yield an extra
    // empty entry, so the count below is the number of tanks.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Must stop the test when it fails: front, back and the index 21 below would read outside a
    // shorter list.
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines.front(), "1\t2.5 gal. 12x6x8\t12\t6\t8");
    // Index 21 is the tank numbered 22, as the tool counts from 1. Its name gives the size in
    // centimetres and the columns give inches: 60 / 2.54 is 23.6220472440945 and 30 / 2.54 is
    // 11.8110236220472.
    EXPECT_EQ(lines[21], "22\t54 L 60x30x30 cm\t23.6220472440945\t11.8110236220472\t11.8110236220472");
    EXPECT_EQ(lines.back(), "27\t375 L 150x50x50 cm\t59.0551181102362\t19.6850393700787\t19.6850393700787");
}

TEST(ReportToolShipped, MetricTankShowsWholeCentimetres)
{
    TempDir dir;
    const Outcome outcome =
        RunTool(dir, {"--catalog", REEFWISE_SHIPPED_CATALOG, "--units", "metric", "--water", "1", "--tank", "24"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, ReportText({"Cold Freshwater", "100.00 cm x 40.00 cm x 50.00 cm", "200.00 liters",
                                       "199.40 kg", "132.00", "52.49 cm"},
                                      "\n"));
}

// Output that cannot be written is a failure, not a success.
TEST(ReportToolShipped, LostOutputFails)
{
    // /dev/full is a Linux device that accepts being opened but fails each write as if the disk
    // were full. Systems without it skip the test.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    // The sizes are valid and no catalogue is involved, so the write is what can go wrong.
    // Standard output goes to the device instead of a file in the folder, while standard error is
    // still captured for the check below.
    const Outcome outcome = RunTool(dir, {"--length", "1", "--width", "1", "--height", "1"}, "/dev/full");
    // The status matters most to a script, which would otherwise take an empty or cut-off file for
    // a finished report. A short report may sit in a buffer until it is flushed, so the failure
    // can show up as late as the end of the run.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot write the output"), std::string::npos) << outcome.err;
}

} // namespace
