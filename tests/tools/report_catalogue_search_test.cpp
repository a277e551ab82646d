// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// Without --catalog, reefwise-report finds the catalogue where the reefwise command does: the
// current folder, then the user's own folder, then the one installed beside it; on Windows
// the current folder, then the program's own. Each run uses a copy of the tool installed
// into a scratch folder, with a catalogue wherever the case puts one, each naming its folder.
#include "tests/support/report_tool_run.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders of the scratch area, relative to it.
constexpr char kCwd[] = "cwd";
#ifdef _WIN32
constexpr char kProgramFolder[] = "program";
constexpr char kProgram[] = "program/reefwise-report.exe";
#else
constexpr char kHome[] = "home";
constexpr char kUserDefault[] = "home/.local/share/reefwise";
constexpr char kXdg[] = "xdg";
constexpr char kXdgFolder[] = "xdg/reefwise";
constexpr char kInstalled[] = "prefix/share/reefwise";
constexpr char kProgram[] = "prefix/bin/reefwise-report";
#endif

struct SearchCase {
    const char* name;
    std::vector<std::string> catalogues;  // folders given a Reefwise.dat naming the folder
    std::vector<std::string> directories; // paths made as folders, not files
    // Variables over the run's own (HOME the scratch home, XDG_DATA_HOME unset); "{root}"
    // stands for the scratch area.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    const char* found; // the folder whose catalogue is listed, or null for none
    std::vector<std::string> args = {"--list"};

    friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }
};

const SearchCase kSearchCases[] = {
#ifdef _WIN32
    {"CurrentFolderFirst", {kCwd, kProgramFolder}, {}, {}, kCwd},
    {"ThenTheProgramsFolder", {kProgramFolder}, {}, {}, kProgramFolder},
    {"AFolderCalledReefwiseDatIsNoCatalogue", {kProgramFolder}, {"cwd/Reefwise.dat"}, {}, kProgramFolder},
    {"NoneAnywhere", {}, {}, {}, nullptr},
#else
    {"CurrentFolderFirst", {kCwd, kUserDefault, kXdgFolder, kInstalled}, {}, {{"XDG_DATA_HOME", "{root}/xdg"}}, kCwd},
    {"ThenTheUsersFolderInHome", {kUserDefault, kInstalled}, {}, {{"HOME", "{root}/home"}}, kUserDefault},
    {"ThenXdgDataHome",
     {kXdgFolder, kUserDefault, kInstalled},
     {},
     {{"HOME", "{root}/home"}, {"XDG_DATA_HOME", "{root}/xdg"}},
     kXdgFolder},
    // XDG_DATA_HOME names the user's folder: ~/.local/share is then not looked at.
    {"XdgDataHomeReplacesTheDefault",
     {kUserDefault, kInstalled},
     {},
     {{"HOME", "{root}/home"}, {"XDG_DATA_HOME", "{root}/xdg"}},
     kInstalled},
    {"EmptyXdgDataHomeCountsAsUnset",
     {kUserDefault, kInstalled},
     {},
     {{"HOME", "{root}/home"}, {"XDG_DATA_HOME", ""}},
     kUserDefault},
    // A relative path from the environment names no folder, not one below the current.
    {"RelativeXdgDataHomeIsIgnored",
     {"cwd/xdg/reefwise", kUserDefault, kInstalled},
     {},
     {{"HOME", "{root}/home"}, {"XDG_DATA_HOME", "xdg"}},
     kUserDefault},
    {"RelativeHomeIsIgnored", {"cwd/home/.local/share/reefwise", kInstalled}, {}, {{"HOME", "home"}}, kInstalled},
    {"NoHomeAndNoXdgDataHome", {kInstalled}, {}, {{"HOME", std::nullopt}}, kInstalled},
    {"ThenTheInstalledCatalogue", {kInstalled}, {}, {{"HOME", "{root}/home"}}, kInstalled},
    {"AFolderCalledReefwiseDatIsNoCatalogue",
     {kUserDefault},
     {"cwd/Reefwise.dat"},
     {{"HOME", "{root}/home"}},
     kUserDefault},
    {"NoneAnywhere", {}, {}, {{"HOME", "{root}/home"}}, nullptr},
    // A catalogue found is the one --tank takes too.
    {"TankFromTheUsersFolder",
     {kUserDefault, kInstalled},
     {},
     {{"HOME", "{root}/home"}},
     kUserDefault,
     {"--tank", "1", "--format", "csv"}},
#endif
};

class ReportCatalogueSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(ReportCatalogueSearch, FindsTheCatalogueTheReefwiseCommandWould)
{
    const SearchCase& c = GetParam();
    TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / kCwd);
    fs::create_directories((root / kProgram).parent_path());
    fs::copy_file(REEFWISE_REPORT, root / kProgram);
    fs::permissions(root / kProgram, fs::perms::owner_all, fs::perm_options::add);
    for (const std::string& folder : c.directories)
        fs::create_directories(root / folder);
    // Each catalogue's one tank is named after its folder, its length the folder's place in
    // the case's list, so a listing and a report each tell which was read.
    std::string expected;
    for (std::size_t i = 0; i < c.catalogues.size(); ++i) {
        const std::string& folder = c.catalogues[i];
        const std::string length = std::to_string(i + 1);
        fs::create_directories(root / folder);
        std::ofstream(root / folder / "Reefwise.dat", std::ios::binary) << folder << ',' << length << ",2,3,4\n";
        if (c.found && folder == c.found)
            expected = c.args.front() == "--list" ? "1\t" + folder + '\t' + length + "\t2\t3\n"
                                                  : "rectangle," + length + ",2,,,,,3,";
    }

    ToolRun run;
    run.args = c.args;
    run.program = (root / kProgram).string();
    run.folder = root / kCwd;
    for (const auto& [name, value] : c.environment) {
        std::optional<std::string> expanded = value;
        if (expanded && expanded->starts_with("{root}"))
            expanded = root.string() + expanded->substr(6);
        run.environment.emplace_back(name, expanded);
    }
    const ToolOutcome outcome = RunTool(dir, run);
    if (!c.found) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, DataMessage("Can't open Reefwise.dat!"));
        return;
    }
    ASSERT_FALSE(expected.empty()) << "the case finds a folder it gives no catalogue";
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    if (c.args.front() == "--list")
        EXPECT_EQ(outcome.out, expected);
    else
        EXPECT_NE(outcome.out.find(expected), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportCatalogueSearch, testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
