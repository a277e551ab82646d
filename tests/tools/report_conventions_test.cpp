// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report keeps the conventions a script relies on: "--" ends the options, exit 1
// for a problem of the data and 2 only for a command line not understood, and --list in
// either units. Every refusal says why on standard error, under the program's name, and
// writes nothing to standard output.
#include "tests/support/report_tool_run.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kCatalogue[] = "Small,24,12,16,20\nTiny\t#1,1.5,1,1,1\n";

const std::string kSmallReport = "Calculation Results:\n"
                                 "Water Type: Tropical Freshwater\n"
                                 "Tank Dimensions: 24.00 in. x 12.00 in. x 16.00 in.\n"
                                 "Volume: 19.95 gal.\n"
                                 "Water weight: 165.99 lbs.\n"
                                 "Approximate heating required: 49.87 watts\n"
                                 "Approximate total length of fish allowed: 24.00 in.\n";

struct ConventionCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;                    // exactly
    std::string err;                    // exactly
    const char* catalogue = kCatalogue; // the working folder's Reefwise.dat, unless null
    std::string input = {};             // standard input

    friend void PrintTo(const ConventionCase& c, std::ostream* out) { *out << c.name; }
};

const ConventionCase kConventionCases[] = {
    // "--" ends the options; the tool takes no operands, so nothing may follow it.
    {"DoubleDashAfterTheOptions", {"--tank", "1", "--"}, 0, kSmallReport, ""},
    {"DoubleDashAfterSizes", {"--length=24", "--width", "12", "--height", "16", "--"}, 0, kSmallReport, ""},
    {"OperandAfterDoubleDash", {"--tank", "1", "--", "extra"}, 2, "", UsageMessage("unexpected argument 'extra'")},
    {"OptionAfterDoubleDash", {"--", "--tank", "1"}, 2, "", UsageMessage("unexpected argument '--tank'")},
    {"DoubleDashTwice", {"--tank", "1", "--", "--"}, 2, "", UsageMessage("unexpected argument '--'")},
    // As the value of an option it is only that option's value.
    {"DoubleDashAsAValue",
     {"--length", "--", "--width", "12", "--height", "16"},
     2,
     "",
     UsageMessage("--length is not a number: '--'")},

    // A tank number the catalogue does not hold is a problem of the data, however large.
    {"TankPastTheCatalogue", {"--tank", "3"}, 1, "", DataMessage("--tank '3': Reefwise.dat holds tanks 1 to 2")},
    {"TankFarPastTheCatalogue",
     {"--tank", "99999999999999999999"},
     1,
     "",
     DataMessage("--tank '99999999999999999999': Reefwise.dat holds tanks 1 to 2")},
    {"TankInAnEmptyCatalogue", {"--tank", "1"}, 1, "", DataMessage("--tank '1': Reefwise.dat holds no tanks"), ""},
    {"TankPastStandardInput",
     {"--catalog", "-", "--tank", "2"},
     1,
     "",
     DataMessage("--tank '2': standard input holds only tank 1"),
     nullptr,
     "Piped,10,5,4,1\n"},
    // Text that is no tank number is a command line misread.
    {"TankZero", {"--tank", "0"}, 2, "", UsageMessage("--tank must be a tank number from 1 up, not '0'")},
    {"TankWithASign", {"--tank", "+1"}, 2, "", UsageMessage("--tank must be a tank number from 1 up, not '+1'")},
    {"TankEmpty", {"--tank="}, 2, "", UsageMessage("--tank must be a tank number from 1 up, not ''")},

    // --list in the units the window would show: centimetres are the inches times 2.54.
    {"ListInCentimetres",
     {"--list", "--units", "metric"},
     0,
     "1\tSmall\t60.96\t30.48\t40.64\n2\tTiny\\t#1\t3.81\t2.54\t2.54\n",
     ""},
    {"ListInInchesWhenAsked", {"--list", "--units=imperial"}, 0, "1\tSmall\t24\t12\t16\n2\tTiny\\t#1\t1.5\t1\t1\n", ""},
    {"ListInCentimetresAsJson",
     {"--list", "--units", "metric", "--format", "json"},
     0,
     "[\n{\"index\":1,\"name\":\"Small\",\"length\":60.96,\"width\":30.48,\"height\":40.64,\"length_unit\":\"cm\"},\n"
     "{\"index\":2,\"name\":\"Tiny\\t#1\",\"length\":3.81,\"width\":2.54,\"height\":2.54,\"length_unit\":\"cm\"}\n]\n",
     ""},
    {"ListInCentimetresAsCsv",
     {"--format=csv", "--units", "metric", "--list"},
     0,
     "index,name,length,width,height,length_unit\n1,Small,60.96,30.48,40.64,cm\n2,Tiny\\t#1,3.81,2.54,2.54,cm\n",
     ""},
    {"ListUnitsUnknown",
     {"--list", "--units", "furlongs"},
     2,
     "",
     UsageMessage("--units must be imperial or metric, not 'furlongs'")},
    {"ListStillTakesNoWater", {"--list", "--water", "1"}, 2, "", UsageMessage("--list and --water exclude each other")},
};

class ReportConventions : public testing::TestWithParam<ConventionCase> {};

TEST_P(ReportConventions, Runs)
{
    const ConventionCase& c = GetParam();
    ExpectRunGives(c.args, c.input, c.catalogue, c.status, c.out, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportConventions, testing::ValuesIn(kConventionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
