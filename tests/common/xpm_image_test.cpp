// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/xpm_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::DecodeIconImage;
using platform::DecodeXpm;

// The pointers returned lead into the strings of the argument, so those must outlive the result
// and stay unchanged. Callers pass the xpm member of a case, which lives as long as its table, and
// not a temporary.
std::vector<const char*> Lines(const std::vector<std::string>& text)
{
    std::vector<const char*> lines;
    // By reference, since c_str() of a copy would dangle as soon as the round ends.
    for (const std::string& line : text)
        lines.push_back(line.c_str());
    return lines;
}

TEST(XpmImage, DecodesEachPixelToItsColour)
{
    struct Case {
        const char* name;
        std::vector<std::string> xpm;
        int width, height;
        // Four bytes a pixel, red, green, blue and alpha, row after row from the top; None gives
        // four zeros.
        std::vector<std::uint8_t> rgba;
    };
    // The header gives width, height, number of colours and characters per pixel. In the second
    // case the row "a aaa " is cut every two characters into "a ", "aa" and "a ", so the key "a "
    // must not match where "aa" stands. Its #a0b1c2 becomes 160, 177, 194 with alpha 255.
    const Case cases[] = {
        {"one character a pixel, a blank key transparent",
         {"2 2 2 1", "  c None", "r c #FF0000", " r", "r "},
         2,
         2,
         {0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0}},
        {"two characters a pixel, keys that share a character",
         {"3 1 2 2", "a  c #0000ff", "aa c #a0b1c2", "a aaa "},
         3,
         1,
         {0, 0, 255, 255, 160, 177, 194, 255, 0, 0, 255, 255}},
        {"other keys beside c, None in capitals, a hot spot in the header",
         {"1 2 2 1 0 0", "x s mark c NONE", "y c #010203 m #000000", "x", "y"},
         1,
         2,
         {0, 0, 0, 0, 1, 2, 3, 255}},
    };
    for (const Case& c : cases) {
        const auto lines = Lines(c.xpm);
        const auto image = DecodeXpm(lines);
        // ASSERT, because the lines below read through the image.
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
        EXPECT_EQ(image->rgba, c.rgba) << c.name;
    }
}

// A picture is read whole or not at all: a window system or the icon file writer never gets
// a partly filled image to draw or to store.
TEST(XpmImage, RefusesWhatIsNoPictureOfItsHeader)
{
    // Its key is as long as the header says a pixel's characters are, so only the row
    // length is wrong: 65536 x 65536 characters, which a 32-bit count would make zero.
    const std::string wideKey = std::string(65536, 'x') + " c None";
    struct Case {
        const char* name;
        std::vector<std::string> xpm;
    };
    // Many cases take the one-pixel picture "1 1 1 1", "x c None", "x" and spoil a single thing in
    // it, so that a refusal has one cause. A new case should do the same.
    const Case cases[] = {
        {"no lines", {}},
        {"header not numbers", {"a 1 1 1", "x c None", "x"}},
        {"header too short", {"1 1 1", "x c None", "x"}},
        {"zero width", {"0 1 1 1", "x c None", ""}},
        {"negative height", {"1 -1 1 1", "x c None"}},
        {"a row missing", {"1 2 1 1", "x c None", "x"}},
        {"a line too many", {"1 1 1 1", "x c None", "x", "x"}},
        {"more colours than lines", {"1 1 1000000000 1", "x c None", "x"}},
        {"row too short", {"2 1 1 1", "x c None", "x"}},
        {"row too long", {"1 1 1 1", "x c None", "xx"}},
        {"pixel of no colour", {"1 1 1 1", "x c None", "y"}},
        {"colour by name", {"1 1 1 1", "x c red", "x"}},
        {"colour of five digits", {"1 1 1 1", "x c #12345", "x"}},
        {"colour not hexadecimal", {"1 1 1 1", "x c #12345G", "x"}},
        {"colour with a sign", {"1 1 1 1", "x c #+12345", "x"}},
        {"no c key", {"1 1 1 1", "x s mark", "x"}},
        {"key without a colour", {"1 1 1 1", "x c", "x"}},
        {"colour line no longer than its key", {"1 1 1 2", "xx", "xx"}},
        {"key named twice", {"1 1 2 1", "x c None", "x c #000000", "x"}},
        {"row length beyond 32 bits", {"65536 1 1 65536", wideKey, ""}},
    };
    for (const Case& c : cases) {
        const auto lines = Lines(c.xpm);
        EXPECT_FALSE(DecodeXpm(lines)) << c.name;
    }
    // Written out as an array because Lines starts from std::string, which cannot hold a null
    // pointer.
    const char* const withNull[] = {"1 1 1 1", nullptr, "x"};
    EXPECT_FALSE(DecodeXpm(withNull));
}

TEST(XpmImage, AnIconImageIsReadOnlyAtTheSizeItDeclares)
{
    static constexpr const char* kPicture[] = {"2 1 1 1", "x c #FFFFFF", "xx"};
    // The size given beside the lines has to equal the one in their header, here 2 by 1. The
    // checks below show that a smaller size is refused like a larger one: the picture is not
    // cropped to fit.
    EXPECT_TRUE(DecodeIconImage({2, 1, kPicture}));
    EXPECT_FALSE(DecodeIconImage({2, 2, kPicture}));
    EXPECT_FALSE(DecodeIconImage({1, 1, kPicture}));
}

} // namespace
