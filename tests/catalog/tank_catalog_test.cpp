// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "catalog/tank_catalog.h"

#include "tests/support/bounded_child.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Entry {
    std::string name;
    double length, width, height;

    friend bool operator==(const Entry&, const Entry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Entry& e)
    {
        return out << '"' << e.name << "\" " << e.length << 'x' << e.width << 'x' << e.height;
    }
};

std::vector<Entry> Entries(const CTankArray& tanks)
{
    std::vector<Entry> entries;
    for (int i = 0; i < tanks.GetSize(); ++i)
        entries.push_back({tanks[i].GetName().str(), tanks[i].GetLength(), tanks[i].GetWidth(), tanks[i].GetHeight()});
    return entries;
}

std::vector<Entry> LoadBytes(const std::string& bytes)
{
    CTankArray tanks;
    CTank scratch;
    runtime::LineReader reader(bytes);
    LoadTankCatalogLines(reader, tanks, scratch);
    return Entries(tanks);
}

const std::string kFiveRecords = "Nano,12,6,8,2.5\n"
                                 "Small,16,8,10,5\n"
                                 "Medium,20,10,12,10\n"
                                 "Large,24,12,12,15\n"
                                 "Tall,20,10,18,15\n";
const std::vector<Entry> kFiveEntries = {
    {"Nano", 12, 6, 8}, {"Small", 16, 8, 10}, {"Medium", 20, 10, 12}, {"Large", 24, 12, 12}, {"Tall", 20, 10, 18}};

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? "\r\n" : std::string(1, c);
    return out;
}

std::string Padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

struct CatalogCase {
    const char* name;
    std::string bytes;
    std::vector<Entry> entries;

    friend void PrintTo(const CatalogCase& c, std::ostream* out) { *out << c.name; }
};

const CatalogCase kCatalogCases[] = {
    {"EmptyFile", "", {}},
    {"BlankAndCommentLines", "\n   \n\t\v\f\r\n# comment\n   # indented\n\t#tab\n\r#cr\n#,1,2,3,4\n", {}},
    // The blanks go before the '#' is looked for: a loader that looked first would take
    // these for records named "# B" and "#C".
    {"IndentedHashCommentsOutARecord", "  # B,5,6,7,8\n\t#C,1,2,3,4\n", {}},
    {"FiveRecordsInFileOrder", kFiveRecords, kFiveEntries},
    {"CrLfLineEnds", WithCrLf(kFiveRecords), kFiveEntries},
    {"LastLineWithoutLineEnd", "A,1,2,3,4\nB,5,6,7,8", {{"A", 1, 2, 3}, {"B", 5, 6, 7}}},
    {"ZeroHeightBetweenTwo", "A,1,2,3,4\nB,1,2,0,4\nC,5,6,7,8\n", {{"A", 1, 2, 3}, {"C", 5, 6, 7}}},
    {"LeadingCommaIsEmptyName", ",1,2,3,4\n  ,1,2,3,4\n", {}},
    {"LettersForLength", "A,abc,2,3,4\n", {}},
    {"NegativeOrZeroNumbers", "A,-1,2,3,4\nB,1,2,3,0\nC,1,-0,3,4\nD,1,2,3,-4\n", {}},
    {"BlanksBeforeAndTextAfterNumbers", "A,  24 in.,\t12in,16 inches, 20 gal\n", {{"A", 24, 12, 16}}},
    {"NameKeepsTrailingSpaces", "  Tank  ,1,2,3,4\n", {{"Tank  ", 1, 2, 3}}},
    {"LeadingBlanksOfEveryKind", " \t\v\f\rA,1,2,3,4\n", {{"A", 1, 2, 3}}},
    {"HashAfterFirstCharacter", "No#1,1,2,3,4\n", {{"No#1", 1, 2, 3}}},
    {"NameBytesKept", "Bassin \xe9t\xe9,1,2,3,4\n", {{"Bassin \xe9t\xe9", 1, 2, 3}}},
    {"CommaLastStaysInFifthField", "A,1,2,3,4,\n", {{"A", 1, 2, 3}}},
    // Five fields need four separators before the last character.
    {"CommaLastLeavesFourFields", "A,1,2,3,\n", {}},
    {"FewerThanFiveFields", "A,1,2,3\nB\nC,1\n", {}},
    {"MoreThanFiveFieldsFifthStopsAtComma",
     "A,1,2,3,4,5,6\nB,1,2,3,0,5\nC,1,2,3,4x,junk\n",
     {{"A", 1, 2, 3}, {"C", 1, 2, 3}}},
    // Text after a number, before its field's comma, never moves the next field.
    {"TextBetweenNumberAndComma", "A,1 x,2e+,3.5.5,4 ,\nB,1x,2,,3,4\nC,1 2 3,4\n", {{"A", 1, 2, 3.5}}},
    {"EmptyNumberField", "A,,2,3,4\nB,1,2,3,\n", {}},
    {"SameNameTwice", "A,1,2,3,4\nA,5,6,7,8\n", {{"A", 1, 2, 3}, {"A", 5, 6, 7}}},
    {"ExponentLetters", "A,1e1,2.5E+1,1d1,1D-1\n", {{"A", 10, 25, 10}}},
    {"NoHexadecimalOrWords", "A,0x10,2,3,4\nB,inf,2,3,4\nC,nan,2,3,4\nD,1,infinity,3,4\n", {}},
    // A size too large for a double is infinite and refused; the unread fifth value has no
    // upper bound.
    {"OverflowingSizeIsRefused", "A,1e999,2,3,4\nB,1,1e999,3,4\nC,1,2,1e999,4\nD,1,2,3,1e999\n", {{"D", 1, 2, 3}}},
    // Under metric units the window shows each size times 2.54: a size whose centimetres
    // overflow would fill a locked box with "inf", which no reading accepts. 7e307 inches
    // are 1.78e308 cm, still a number.
    {"SizeInfiniteInCentimetresIsRefused",
     "Long,1e308,10,10,1\nWide,10,1e308,10,1\nTall,10,10,1e308,1\nBig,7e307,10,10,1\n",
     {{"Big", 7e307, 10, 10}}},
    // Some editors save UTF-8 with a byte order mark first: it is no part of the first name,
    // and only there is it skipped.
    {"ByteOrderMarkAtTheStartIsSkipped",
     "\xEF\xBB\xBF"
     "First,1,2,3,4\n",
     {{"First", 1, 2, 3}}},
    {"ByteOrderMarkBeforeAComment", "\xEF\xBB\xBF# comment\nA,1,2,3,4\n", {{"A", 1, 2, 3}}},
    {"ByteOrderMarkElsewhereIsKept",
     "A,1,2,3,4\n\xEF\xBB\xBF"
     "B,5,6,7,8\n",
     {{"A", 1, 2, 3},
      {"\xEF\xBB\xBF"
       "B",
       5, 6, 7}}},
    {"SecondByteOrderMarkIsKept",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "A,1,2,3,4\n",
     {{"\xEF\xBB\xBF"
       "A",
       1, 2, 3}}},
    {"PartOfAByteOrderMarkIsKept",
     "\xEF\xBB"
     "A,1,2,3,4\n",
     {{"\xEF\xBB"
       "A",
       1, 2, 3}}},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
    {"CtrlZInsideAByteOrderMark",
     "\xEF\xBB\x1a"
     "A,1,2,3,4\n",
     {}},
    // The mark counts toward no piece: the line after it is 99 characters, read whole.
    {"ByteOrderMarkThenA99CharacterLine",
     "\xEF\xBB\xBF"
     "A,1,2,3," +
         std::string(90, ' ') + "5\n",
     {{"A", 1, 2, 3}}},
    {"CtrlZEndsTheText",
     "A,1,2,3,4\n\x1a"
     "B,5,6,7,8\n",
     {{"A", 1, 2, 3}}},
    {"CtrlZInsideALine",
     "A,1,2,3,4\x1a"
     "B,5,6,7,8\nC,1,2,3,4\n",
     {{"A", 1, 2, 3}}},
    {"CrInsideLineIsOrdinary", "A\rB,1,2,3,4\nC,1,2,3,4\r\r\n", {{"A\rB", 1, 2, 3}, {"C", 1, 2, 3}}},
    // The fifth field's number sits at the very end of a 99-character line: reading it in
    // any shorter piece would lose it and refuse the line.
    {"Line99IsReadWhole", "A,1,2,3," + std::string(90, ' ') + "5\nB,5,6,7,8\n", {{"A", 1, 2, 3}, {"B", 5, 6, 7}}},
    {"Line150IsTwoLines", Padded("A,1,2,3,4", 99) + Padded("B,5,6,7,8", 51) + "\n", {{"A", 1, 2, 3}, {"B", 5, 6, 7}}},
    // Each piece is a line of its own, down to being a comment.
    {"Line150SecondPieceCanBeAComment", Padded("A,1,2,3,4", 99) + "# B,5,6,7,8\n", {{"A", 1, 2, 3}}},
    {"NulEndsTheLineText", "Ta\0il,1,2,3,4\nB,1,2,3,4\0junk\n"s, {{"B", 1, 2, 3}}},
    {"NulCountsTowardThePiece",
     "A,1,2,3,4\0"s + std::string(89, 'x') + "B,5,6,7,8\n",
     {{"A", 1, 2, 3}, {"B", 5, 6, 7}}},
};

class CatalogLoad : public testing::TestWithParam<CatalogCase> {};

TEST_P(CatalogLoad, FileGivesTheEntries)
{
    const CatalogCase& c = GetParam();
    TempDir dir;
    CTankArray tanks;
    CTank scratch;
    EXPECT_TRUE(LoadTankCatalogFile(dir.Write("Reefwise.dat", c.bytes).c_str(), tanks, scratch));
    EXPECT_EQ(Entries(tanks), c.entries);
    // The lower-level entry over bytes in memory gives the same.
    EXPECT_EQ(LoadBytes(c.bytes), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogLoad, testing::ValuesIn(kCatalogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogLoad, FileThatCannotBeOpenedGivesFalseAndNoEntries)
{
    TempDir dir;
    const std::string unreadable = dir.Write("unreadable.dat", "A,1,2,3,4\n");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
#ifdef _WIN32
    const bool rootReadsAnything = true; // no permission bit there stops the owner reading
#else
    const bool rootReadsAnything = geteuid() == 0;
#endif
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", (dir.path() / "Reefwise.dat").string()},
        {"directory", dir.path().string()},
        {"no permission", unreadable},
    };
    for (const auto& c : cases) {
        if (c.path == unreadable && rootReadsAnything)
            continue;
        CTankArray tanks;
        CTank scratch;
        EXPECT_FALSE(LoadTankCatalogFile(c.path.c_str(), tanks, scratch)) << c.what;
        EXPECT_EQ(tanks.GetSize(), 0) << c.what;
        EXPECT_EQ(scratch.GetName(), "") << c.what;
    }
}

#ifndef _WIN32
// Only a regular file is a catalogue, through links as any name: a FIFO would block the open
// until some writer came, and a device can give bytes for ever. Each load runs in a child
// that a timeout ends, so a loader that blocks or reads on fails here instead of hanging.
TEST(CatalogLoad, OnlyARegularFileIsOpened)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node.js makes no FIFOs, and runs no child process to bound a blocked open";
#endif
    TempDir dir;
    const std::filesystem::path fifo = dir.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path regular = dir.Write("regular.dat", "A,1,2,3,4\n");
    const struct {
        const char* what;
        std::filesystem::path target; // what Reefwise.dat is a link to, or is
        bool link;
        int entries; // -1: cannot be opened
    } cases[] = {
        {"FIFO", fifo, false, -1},
        {"link to a FIFO", fifo, true, -1},
        {"link to /dev/zero", "/dev/zero", true, -1},
        {"link to /dev/null", "/dev/null", true, -1},
        {"link to a regular file", regular, true, 1},
    };
    for (const auto& c : cases) {
        std::filesystem::path path = c.target;
        if (c.link) {
            path = dir.path() / "Reefwise.dat";
            std::filesystem::remove(path);
            std::filesystem::create_symlink(c.target, path);
        }
        EXPECT_TRUE(ChildPassesWithin(5, [&] {
            CTankArray tanks;
            CTank scratch;
            const BOOL opened = LoadTankCatalogFile(path.c_str(), tanks, scratch);
            return c.entries < 0 ? !opened && tanks.GetSize() == 0 : opened && tanks.GetSize() == c.entries;
        })) << c.what;
    }
}
#endif

TEST(CatalogLoad, AppendsAndLeavesTheLastAcceptedRecordInScratch)
{
    CTankArray tanks;
    CTank first;
    ASSERT_TRUE(first.Set("Already there", 1, 1, 1, 1));
    tanks.Add(first);
    CTank scratch;
    runtime::LineReader reader("A,1,2,3,4\nB,5,6,7,8\nC,0,0,0,0\n");
    LoadTankCatalogLines(reader, tanks, scratch);
    EXPECT_EQ(Entries(tanks), (std::vector<Entry>{{"Already there", 1, 1, 1}, {"A", 1, 2, 3}, {"B", 5, 6, 7}}));
    EXPECT_EQ(scratch.GetName(), "B");
    EXPECT_EQ(scratch.GetHeight(), 7);

    CTank untouched;
    runtime::LineReader refusedOnly("C,0,0,0,0\n# comment\n");
    LoadTankCatalogLines(refusedOnly, tanks, untouched);
    EXPECT_EQ(untouched.GetName(), "");
    EXPECT_EQ(tanks.GetSize(), 3);
}

// A line of ten million characters is read in pieces and kept nowhere whole; the record
// after it still loads.
TEST(CatalogLoad, HugeLineThenARecord)
{
    TempDir dir;
    const std::string path = dir.Write("Reefwise.dat", std::string(10'000'000, 'x') + "\nA,1,2,3,4\n");
    CTankArray tanks;
    CTank scratch;
    EXPECT_TRUE(LoadTankCatalogFile(path.c_str(), tanks, scratch));
    EXPECT_EQ(Entries(tanks), (std::vector<Entry>{{"A", 1, 2, 3}}));
}

} // namespace
