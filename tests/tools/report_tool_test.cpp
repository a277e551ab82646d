// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// reefwise-report through its executable: arguments in; standard output, standard error and
// the exit status out.
#include "temp_files.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
// One argument as the C runtime's command-line parser reads it back: quoted when it is
// empty or holds blanks or quotes, backslashes doubled only before a quote.
std::wstring QuotedArgument(const std::string& arg)
{
    const std::wstring wide(arg.begin(), arg.end()); // the tests' arguments are ASCII
    if (!wide.empty() && wide.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return wide;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted.push_back(c);
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

// Runs the tool in dir with args, its standard output and error on the two files; gives
// its exit status, or -1 when it could not be run.
int RunChild(const TempDir& dir, const std::vector<std::string>& args, const std::string& out,
             const std::string& err)
{
    std::wstring commandLine = QuotedArgument(REEFWISE_REPORT);
    for (const std::string& arg : args)
        commandLine += L' ' + QuotedArgument(arg);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&](const std::string& path) {
        return CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ, &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE outFile = create(out);
    const HANDLE errFile = create(err);
    int status = -1;
    if (outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outFile;
        startup.hStdError = errFile;
        PROCESS_INFORMATION child{};
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           dir.path().wstring().c_str(), &startup, &child)) {
            DWORD code = 0;
            if (WaitForSingleObject(child.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(child.hProcess, &code))
                status = static_cast<int>(code);
            CloseHandle(child.hThread);
            CloseHandle(child.hProcess);
        }
    }
    for (const HANDLE file : {outFile, errFile})
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    return status;
}
#else
// Runs the tool in dir with args, its standard output and error on the two files; gives
// its exit status, or -1 when it could not be run.
int RunChild(const TempDir& dir, const std::vector<std::string>& args, const std::string& out,
             const std::string& err)
{
    std::vector<char*> argv{const_cast<char*>(REEFWISE_REPORT)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (chdir(dir.path().c_str()) != 0 || outFd < 0 || errFd < 0 ||
            dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        return WEXITSTATUS(wstatus);
    return -1;
}
#endif

// Runs the tool in dir with args; its output goes to files in dir, or to outPath.
Outcome RunTool(const TempDir& dir, const std::vector<std::string>& args,
                const char* outPath = nullptr)
{
    const std::string out = outPath ? outPath : (dir.path() / "stdout").string();
    const std::string err = (dir.path() / "stderr").string();
    Outcome outcome;
    outcome.status = RunChild(dir, args, out, err);
    if (!outPath)
        outcome.out = ReadAll(out);
    outcome.err = ReadAll(err);
    return outcome;
}

const std::string kReport24x12x16 = "Calculation Results:\n"
                                    "Water Type: Tropical Freshwater\n"
                                    "Tank Dimensions: 24.00 in. x 12.00 in. x 16.00 in.\n"
                                    "Volume: 19.95 gal.\n"
                                    "Water weight: 165.99 lbs.\n"
                                    "Approximate heating required: 49.87 watts\n"
                                    "Approximate total length of fish allowed: 24.00 in.\n";

struct ToolCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;          // exactly
    const char* errContains;  // "" when nothing may be written
    // A Reefwise.dat in the working directory, unless null.
    const char* catalogue = "Small,24,12,16,20\nTiny\t#1,1.5,1,1,1\n";

    friend void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }
};

const ToolCase kToolCases[] = {
    {"SizeReport", {"--length", "24", "--width", "12", "--height", "16"}, 0, kReport24x12x16, ""},
    {"CrLfKeepsTheReportsLineEnds", {"--crlf", "--length", "24", "--width", "12", "--height", "16"}, 0,
     "Calculation Results:\r\n"
     "Water Type: Tropical Freshwater\r\n"
     "Tank Dimensions: 24.00 in. x 12.00 in. x 16.00 in.\r\n"
     "Volume: 19.95 gal.\r\n"
     "Water weight: 165.99 lbs.\r\n"
     "Approximate heating required: 49.87 watts\r\n"
     "Approximate total length of fish allowed: 24.00 in.\r\n",
     ""},
    {"MarineMetric", {"--water", "2", "--units", "metric", "--length", "120", "--width", "50", "--height", "60"}, 0,
     "Calculation Results:\n"
     "Water Type: Tropical Marine\n"
     "Tank Dimensions: 120.00 cm x 50.00 cm x 60.00 cm\n"
     "Volume: 360.00 liters\n"
     "Water weight: 358.92 kg\n"
     "Approximate heating required: 237.60 watts\n"
     "Approximate total length of fish allowed: 49.21 cm\n",
     ""},
    // The box rules: blanks around the number are fine, a written zero is a number.
    {"BlanksAroundNumbers", {"--length", " 24\t", "--width", "\t12.0", "--height", "16 "}, 0, kReport24x12x16, ""},
    {"TankByItem", {"--tank", "1"}, 0, kReport24x12x16, ""},
    {"TankByItemMetric", {"--tank", "1", "--units", "metric"}, 0,
     "Calculation Results:\n"
     "Water Type: Tropical Freshwater\n"
     "Tank Dimensions: 60.96 cm x 30.48 cm x 40.64 cm\n"
     "Volume: 75.51 liters\n"
     "Water weight: 75.29 kg\n"
     "Approximate heating required: 49.84 watts\n"
     "Approximate total length of fish allowed: 60.96 cm\n",
     ""},
    {"ListFromTheWorkingDirectory", {"--list"}, 0, "1\tSmall\t24\t12\t16\n2\tTiny\t#1\t1.5\t1\t1\n", ""},
    {"ListEmptyCatalogue", {"--list"}, 0, "", "", ""},
    {"NoCatalogueToList", {"--list"}, 1, "", "Can't open Reefwise.dat!", nullptr},
    {"NoCatalogueForTank", {"--tank", "1"}, 1, "", "Can't open Reefwise.dat!", nullptr},
    {"MissingCatalogueFile", {"--catalog", "nowhere/tanks.dat", "--list"}, 1, "", "Can't open nowhere/tanks.dat!"},
    {"DirectoryAsCatalogue", {"--catalog", ".", "--list"}, 1, "", "Can't open .!"},
    // A size report needs no catalogue.
    {"SizeReportWithoutCatalogue", {"--length", "24", "--width", "12", "--height", "16"}, 0, kReport24x12x16, "", nullptr},

    {"RefusedLetters", {"--length", "abc", "--width", "12", "--height", "16"}, 2, "", "--length is not a number: 'abc'"},
    {"RefusedTrailingText", {"--length", "24", "--width", "12 in", "--height", "16"}, 2, "", "--width is not a number: '12 in'"},
    {"RefusedMinusZero", {"--length", "24", "--width", "12", "--height", "-0"}, 2, "", "--height is not a number: '-0'"},
    {"RefusedEmpty", {"--length", "", "--width", "12", "--height", "16"}, 2, "", "--length is not a number: ''"},
    {"RefusedUnderflow", {"--length", "1e-400", "--width", "12", "--height", "16"}, 2, "", "--length is not a number: '1e-400'"},
    {"MissingHeight", {"--length", "24", "--width", "12"}, 2, "", "--height is missing"},
    {"NothingToDo", {}, 2, "", "give --length, --width and --height, or --tank, or --list"},
    {"TankZero", {"--tank", "0"}, 2, "", "--tank must be a tank number from 1 up, not '0'"},
    {"TankNotANumber", {"--tank", "1a"}, 2, "", "--tank must be a tank number from 1 up, not '1a'"},
    {"TankNegative", {"--tank", "-1"}, 2, "", "--tank must be a tank number from 1 up, not '-1'"},
    {"TankHuge", {"--tank", "99999999999999999999"}, 2, "", "not '99999999999999999999'"},
    {"TankPastTheCatalogue", {"--tank", "3"}, 2, "", "--tank '3': Reefwise.dat holds tanks 1 to 2"},
    {"TankInEmptyCatalogue", {"--tank", "1"}, 2, "", "--tank '1': Reefwise.dat holds no tanks", ""},
    {"TankAndSize", {"--tank", "1", "--length", "3"}, 2, "", "exclude each other"},
    {"ListAndWater", {"--list", "--water", "1"}, 2, "", "--list and --water exclude each other"},
    {"WaterOutOfRange", {"--water", "3", "--tank", "1"}, 2, "", "--water must be 0, 1 or 2, not '3'"},
    {"WaterWithSign", {"--water", "+1", "--tank", "1"}, 2, "", "--water must be 0, 1 or 2, not '+1'"},
    {"UnknownUnits", {"--units", "furlongs", "--tank", "1"}, 2, "", "--units must be imperial or metric, not 'furlongs'"},
    {"UnknownOption", {"--volume", "3"}, 2, "", "unknown option '--volume'"},
    {"StrayArgument", {"24"}, 2, "", "unexpected argument '24'"},
    {"ValueMissing", {"--tank"}, 2, "", "--tank needs a value"},
    {"GivenTwice", {"--tank", "1", "--tank", "2"}, 2, "", "--tank is given twice"},
};

class ReportTool : public testing::TestWithParam<ToolCase> {};

TEST_P(ReportTool, Runs)
{
    const ToolCase& c = GetParam();
    TempDir dir;
    if (c.catalogue)
        dir.Write("Reefwise.dat", c.catalogue);
    const Outcome outcome = RunTool(dir, c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    if (*c.errContains == '\0')
        EXPECT_EQ(outcome.err, "");
    else
        EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportTool, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportToolHelp, PrintsUsageAndSucceeds)
{
    TempDir dir;
    const Outcome outcome = RunTool(dir, {"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage: reefwise-report")) << outcome.out;
    EXPECT_EQ(outcome.err, "");
}

TEST(ReportToolShipped, ListsTheShippedCatalogue)
{
    TempDir dir;
    const Outcome outcome = RunTool(dir, {"--catalog", REEFWISE_SHIPPED_CATALOG, "--list"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    std::vector<std::string> lines;
    std::istringstream in(outcome.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines.front(), "1\t2.5 gal. 12x6x8\t12\t6\t8");
    EXPECT_EQ(lines[21], "22\t54 L 60x30x30 cm\t23.6220472440945\t11.8110236220472\t11.8110236220472");
    EXPECT_EQ(lines.back(), "27\t375 L 150x50x50 cm\t59.0551181102362\t19.6850393700787\t19.6850393700787");
}

TEST(ReportToolShipped, MetricTankShowsWholeCentimetres)
{
    TempDir dir;
    const Outcome outcome = RunTool(dir, {"--catalog", REEFWISE_SHIPPED_CATALOG, "--units",
                                          "metric", "--water", "1", "--tank", "24"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Calculation Results:\n"
                           "Water Type: Cold Freshwater\n"
                           "Tank Dimensions: 100.00 cm x 40.00 cm x 50.00 cm\n"
                           "Volume: 200.00 liters\n"
                           "Water weight: 199.40 kg\n"
                           "Approximate heating required: 132.00 watts\n"
                           "Approximate total length of fish allowed: 52.49 cm\n");
}

// Output that cannot be written is a failure, not a success.
TEST(ReportToolShipped, LostOutputFails)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const Outcome outcome = RunTool(dir, {"--length", "1", "--width", "1", "--height", "1"}, "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot write the output"), std::string::npos) << outcome.err;
}

} // namespace
