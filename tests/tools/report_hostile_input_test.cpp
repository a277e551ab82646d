// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report on input meant to harm: text that would command or reorder a terminal,
// from a catalogue or from the command line itself, and a catalogue larger than memory. It
// writes such text escaped, and runs out of memory with a message, never an abort.
#include "tests/support/report_tool_run.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HostileCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out; // exactly
    std::string err; // exactly
    std::string input = {};

    friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

// A name that turns what follows it around, and one that sets the terminal's title.
constexpr char kCatalogue[] = "gpj.\xe2\x80\xae"
                              "exe,1,2,3,4\n"
                              "\xe2\x81\xa6hidden\xe2\x81\xa9\x1b]0;t\x07,1,2,3,4\n";

const HostileCase kHostileCases[] = {
    {"BidiControlsInTextListAreEscaped",
     {"--catalog", "-", "--list"},
     0,
     "1\tgpj.\\xe2\\x80\\xaeexe\t1\t2\t3\n2\t\\xe2\\x81\\xa6hidden\\xe2\\x81\\xa9\\x1b]0;t\\x07\t1\t2\t3\n",
     "",
     kCatalogue},
    {"BidiControlsInCsvListAreEscaped",
     {"--catalog", "-", "--list", "--format", "csv"},
     0,
     "index,name,length,width,height,length_unit\n1,gpj.\\xe2\\x80\\xaeexe,1,2,3,in\n"
     "2,\\xe2\\x81\\xa6hidden\\xe2\\x81\\xa9\\x1b]0;t\\x07,1,2,3,in\n",
     "",
     kCatalogue},
    {"BidiControlsInJsonListAreEscapes",
     {"--catalog", "-", "--list", "--format", "json"},
     0,
     "[\n{\"index\":1,\"name\":\"gpj.\\u202eexe\",\"length\":1,\"width\":2,\"height\":3,\"length_unit\":\"in\"},\n"
     "{\"index\":2,\"name\":\"\\u2066hidden\\u2069\\u001b]0;t\\u0007\",\"length\":1,\"width\":2,\"height\":3,"
     "\"length_unit\":\"in\"}\n]\n",
     "",
     kCatalogue},

    // What a message repeats of the command line is escaped as names are.
    {"UnknownOptionWithEscapes", {"--\x1b[2J"}, 2, "", UsageMessage("unknown option '--\\x1b[2J'")},
    {"StrayArgumentWithBidi",
     {"a\xe2\x80\xae"
      "b"},
     2,
     "",
     UsageMessage("unexpected argument 'a\\xe2\\x80\\xaeb'")},
    {"ValueWithEscapes",
     {"--units", "metric\x1b]0;t\x07"},
     2,
     "",
     UsageMessage("--units must be imperial or metric, not 'metric\\x1b]0;t\\x07'")},
    {"NumberWithALineEnd",
     {"--length", "24\nreefwise-report: done", "--width", "1", "--height", "1"},
     2,
     "",
     UsageMessage("--length is not a number: '24\\nreefwise-report: done'")},
    {"TankWithBidi",
     {"--tank", "\xe2\x80\xae"
                "1"},
     2,
     "",
     UsageMessage("--tank must be a tank number from 1 up, not '\\xe2\\x80\\xae1'")},
    {"CataloguePathWithEscapes",
     {"--catalog", "no\x1b[31mwhere", "--list"},
     1,
     "",
     DataMessage("Can't open no\\x1b[31mwhere!")},
    {"CataloguePathWithBidi",
     {"--catalog", "tanks\xe2\x80\xae.dat", "--tank", "9"},
     1,
     "",
     DataMessage("Can't open tanks\\xe2\\x80\\xae.dat!")},
};

class ReportHostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(ReportHostileInput, IsWrittenEscaped)
{
    const HostileCase& c = GetParam();
    ExpectRunGives(c.args, c.input, nullptr, c.status, c.out, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportHostileInput, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// A catalogue piped in is read to its end; one larger than the memory the run may have
// (here /dev/zero under a limit of 256 MiB) is a data problem with a message, exit 1, not an
// abort. A sanitizer's own reservations would not fit under the limit, so its builds skip
// this.
TEST(ReportHostileInput, MemoryRunsOutWithAMessage)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--catalog", "-", "--list"}, {"--catalog=-", "--tank", "1"}}) {
        TempDir dir;
        ToolRun run;
        run.args = args;
        run.inputPath = "/dev/zero";
        run.memoryLimit = 256ull << 20;
        const ToolOutcome outcome = RunTool(dir, run);
        EXPECT_EQ(outcome.status, 1) << args.back();
        EXPECT_EQ(outcome.out, "") << args.back();
        EXPECT_EQ(outcome.err, DataMessage("not enough memory to read the catalogue from standard input"))
            << args.back();
    }
}
#endif

} // namespace
