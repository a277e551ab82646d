// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/line_reader.h"

#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// How the pieces are read: copied into the caller's buffer, or viewed where the reader holds
// them.
enum class Read { Copied, InPlace };

// Every line or piece, each as the C string the caller sees, in a 100-character buffer or
// as a view of up to 99 characters. A view must be terminated where it lies, and the byte
// its terminator stood in for must be back by the next read: it may start the next piece.
std::vector<std::string> Pieces(runtime::LineReader& reader, Read read)
{
    std::vector<std::string> pieces;
    if (read == Read::InPlace) {
        std::string_view piece;
        while (reader.ReadLine(piece, 99)) {
            EXPECT_EQ(piece.data()[piece.size()], '\0');
            pieces.emplace_back(piece.data());
        }
        EXPECT_TRUE(piece.empty());
        return pieces;
    }
    char buffer[100];
    while (reader.GetLine(buffer, sizeof buffer))
        pieces.emplace_back(buffer);
    EXPECT_STREQ(buffer, "");
    return pieces;
}

std::vector<std::string> PiecesOfBytes(const std::string& bytes, Read read = Read::Copied)
{
    runtime::LineReader reader(bytes);
    return Pieces(reader, read);
}

std::vector<std::string> PiecesOfFile(const TempDir& dir, const std::string& bytes, Read read = Read::Copied)
{
    runtime::LineReader reader;
    EXPECT_TRUE(reader.Open(dir.Write("lines.txt", bytes).c_str()));
    return Pieces(reader, read);
}

const std::string x99(99, 'x');

struct PiecesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> pieces;

    friend void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }
};

const PiecesCase kPiecesCases[] = {
    {"Empty", "", {}},
    {"OnlyLineEnd", "\n", {""}},
    {"NoLineEnd", "a", {"a"}},
    {"LineEndAtEnd", "a\n", {"a"}},
    {"CrLfIsLineEnd", "a\r\n\r\nb", {"a", "", "b"}},
    {"LoneCrIsOrdinary", "a\rb\r", {"a\rb\r"}},
    {"CrBeforeCrLf", "a\r\r\n", {"a\r"}},
    {"CtrlZEndsTheText", "a\x1a\nb", {"a"}},
    {"CtrlZFirst",
     "\x1a"
     "a\n",
     {}},
    {"CtrlZAfterLineEnd",
     "a\n\x1a"
     "b\n",
     {"a"}},
    // A full piece takes the line end that follows it: no empty line after it.
    {"Exactly99ThenLf", x99 + "\nb", {x99, "b"}},
    {"Exactly99ThenCrLf", x99 + "\r\nb", {x99, "b"}},
    {"Exactly99AtEnd", x99, {x99}},
    {"Exactly99ThenCtrlZ", x99 + "\x1a", {x99}},
    {"Line100", x99 + "y", {x99, "y"}},
    {"Line150", x99 + std::string(51, 'y') + "\n", {x99, std::string(51, 'y')}},
    {"Line198", x99 + x99 + "\n" + "z", {x99, x99, "z"}},
    // A CR that does not end the line starts the next piece.
    {"Exactly99ThenLoneCr", x99 + "\rb", {x99, "\rb"}},
    // The buffer is a C string: its text ends at a NUL, which still counts toward the 99.
    {"NulEndsThePieceText", "ab\0cd\nef"s, {"ab", "ef"}},
    {"NulCountsTowardThePiece", "a\0"s + std::string(97, 'n') + "bc\n", {"a", "bc"}},
};

class LineReaderPieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(LineReaderPieces, FromMemoryAndFromFile)
{
    const PiecesCase& c = GetParam();
    TempDir dir;
    for (const Read read : {Read::Copied, Read::InPlace}) {
        EXPECT_EQ(PiecesOfBytes(c.bytes, read), c.pieces);
        EXPECT_EQ(PiecesOfFile(dir, c.bytes, read), c.pieces);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineReaderPieces, testing::ValuesIn(kPiecesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineReader, NothingOpenReadsNothing)
{
    runtime::LineReader reader;
    EXPECT_TRUE(Pieces(reader, Read::Copied).empty());
    EXPECT_TRUE(Pieces(reader, Read::InPlace).empty());
}

TEST(LineReader, OpenRefusesMissingFileAndDirectory)
{
    TempDir dir;
    runtime::LineReader reader;
    EXPECT_FALSE(reader.Open((dir.path() / "missing").string().c_str()));
    EXPECT_FALSE(reader.Open(dir.path().string().c_str()));
    EXPECT_FALSE(reader.Open(nullptr));
    EXPECT_TRUE(Pieces(reader, Read::Copied).empty());
}

// A file is read through a buffer of fixed size: a CR LF split across two fills must still
// be one line end. Shifting the text by 0 to 4 bytes puts one CR at the last byte of the
// buffer, whatever its size, as long as the text spans it.
TEST(LineReader, CrLfSplitAcrossBufferFills)
{
    std::string lines;
    for (int i = 0; i < 60'000; ++i)
        lines += "abc\r\n";
    for (int shift = 0; shift < 5; ++shift) {
        TempDir dir;
        const std::vector<std::string> pieces = PiecesOfFile(dir, std::string(shift, '-') + "\n" + lines);
        ASSERT_EQ(pieces.size(), 60'001u);
        for (std::size_t i = 1; i < pieces.size(); ++i)
            ASSERT_EQ(pieces[i], "abc") << "shift " << shift << ", line " << i;
    }
}

// The reader looks for a Ctrl-Z once per buffer fill, not once per line, so one that sits
// near a fill's edge, in view before a fill or read in by a later one, must still end the
// text exactly where it stands. Lines are "abcd\n"; the Ctrl-Z replaces the byte at offset,
// and a second one further on changes nothing.
TEST(LineReader, CtrlZEndsTheTextWhereverTheBufferFillsFall)
{
    constexpr std::size_t kLineLength = 5;
    std::string lines;
    for (int i = 0; i < 30'000; ++i)
        lines += "abcd\n";
    for (const std::size_t offset :
         {0, 1, 4, 5, 65'436, 65'470, 65'534, 65'535, 65'536, 65'537, 65'600, 130'999, 131'072, 131'100}) {
        std::string bytes = lines;
        bytes[offset] = '\x1a';
        bytes[bytes.size() - 3] = '\x1a';
        std::vector<std::string> expected(offset / kLineLength, "abcd");
        if (offset % kLineLength != 0)
            expected.push_back(std::string("abcd").substr(0, offset % kLineLength));
        TempDir dir;
        EXPECT_EQ(PiecesOfFile(dir, bytes), expected) << "Ctrl-Z at " << offset;
        EXPECT_EQ(PiecesOfBytes(bytes), expected) << "Ctrl-Z at " << offset;
    }
}

// Whatever the bytes, a file reads exactly like the same bytes in memory, which are never
// split into buffer fills.
TEST(LineReader, FileReadsLikeMemory)
{
    std::mt19937 random(20240611);
    const char alphabet[] = {'a', 'b', ',', '\r', '\n', '\0', ' '};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    std::uniform_int_distribution<int> runLength(1, 250);
    for (int file = 0; file < 4; ++file) {
        std::string bytes;
        while (bytes.size() < 300'000) {
            // Runs of one character make long lines and long CR sequences likely.
            const char c = alphabet[pick(random)];
            bytes.append(c == 'a' ? runLength(random) : 1, c);
        }
        TempDir dir;
        EXPECT_EQ(PiecesOfFile(dir, bytes), PiecesOfBytes(bytes)) << "file " << file;
        EXPECT_EQ(PiecesOfFile(dir, bytes, Read::InPlace), PiecesOfBytes(bytes)) << "file " << file;
    }
}

} // namespace
