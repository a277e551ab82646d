// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/resources/ico_file.h"
#include "tools/resources/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The files are read back by readers of the formats' own, written here apart from the
// writers, so a wrong offset, padding or palette index shows as a wrong pixel.
namespace {

using platform::RgbaImage;

// Little-endian: starts at the highest byte and shifts down, so the bytes 28 00 give 0x0028, or
// 40. The checked at() throws past the end, so a file cut short fails the test instead of being
// read beyond its bytes. A size above 4 would overflow the result.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// Big-endian, as PNG keeps its numbers: 00 00 01 02 gives 258.
std::uint32_t Be32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

// Every image of an icon file, checked to be a 16-colour bitmap with its mask.
std::vector<RgbaImage> ReadIco(std::string_view file)
{
    EXPECT_EQ(Le(file, 0, 2), 0u);
    EXPECT_EQ(Le(file, 2, 2), 1u);
    std::vector<RgbaImage> images;
    for (std::size_t i = 0; i < Le(file, 4, 2); ++i) {
        // A 6-byte header comes first, then 16 bytes for each image, so the second entry starts at
        // 22.
        const std::size_t entry = 6 + 16 * i;
        const int width = static_cast<int>(Le(file, entry, 1));
        const int height = static_cast<int>(Le(file, entry + 1, 1));
        EXPECT_EQ(Le(file, entry + 2, 1), 16u);
        EXPECT_EQ(Le(file, entry + 4, 2), 1u);
        EXPECT_EQ(Le(file, entry + 6, 2), 4u);
        const std::size_t size = Le(file, entry + 8, 4), at = Le(file, entry + 12, 4);
        EXPECT_LE(at + size, file.size());
        // Offsets from here on count from the bitmap's own start, and the view ends with it, so a
        // wrong offset cannot quietly read a neighbouring image.
        const std::string_view bitmap = file.substr(at, size);
        EXPECT_EQ(Le(bitmap, 0, 4), 40u);
        EXPECT_EQ(Le(bitmap, 4, 4), static_cast<std::uint32_t>(width));
        // An icon's bitmap header counts the colour rows and the mask rows together, hence twice
        // the height.
        EXPECT_EQ(Le(bitmap, 8, 4), static_cast<std::uint32_t>(2 * height));
        EXPECT_EQ(Le(bitmap, 14, 2), 4u);
        EXPECT_EQ(Le(bitmap, 32, 4), 16u);
        // Rows of both kinds are padded to whole 4-byte units. At width 9 the colours need 36 bits
        // and take 8 bytes, while the mask needs 9 bits and takes 4.
        const std::size_t colourStride = (static_cast<std::size_t>(width) * 4 + 31) / 32 * 4;
        const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
        // The 40-byte header and 16 palette entries of 4 bytes put the colours at 104, with the
        // mask straight after them.
        const std::size_t colours = 40 + 64, mask = colours + colourStride * static_cast<std::size_t>(height);
        EXPECT_EQ(size, mask + maskStride * static_cast<std::size_t>(height));
        RgbaImage image{width, height, {}};
        for (int y = 0; y < height; ++y) {
            const auto row = static_cast<std::size_t>(height - 1 - y); // the file holds the bottom row first
            for (int x = 0; x < width; ++x) {
                const auto u = static_cast<std::size_t>(x);
                // Two pixels share a byte, the left one in the high half: pixel 3 is the low half
                // of byte 1.
                const std::uint32_t pair = Le(bitmap, colours + row * colourStride + u / 2, 1);
                const std::uint32_t index = u % 2 == 0 ? pair >> 4 : pair & 0xF;
                // The leftmost pixel is the mask byte's highest bit, so pixel 8 is bit 0x80 of
                // byte 1.
                const bool transparent = Le(bitmap, mask + row * maskStride + u / 8, 1) & (0x80u >> (u % 8));
                if (transparent) {
                    EXPECT_EQ(index, 0u);
                    image.rgba.insert(image.rgba.end(), {0, 0, 0, 0});
                } else {
                    // Palette entries are stored blue, green, red and a spare byte, so they are
                    // read backwards to give RGB.
                    const std::size_t bgr = 40 + 4 * index;
                    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(Le(bitmap, bgr + 2, 1)),
                                                         static_cast<std::uint8_t>(Le(bitmap, bgr + 1, 1)),
                                                         static_cast<std::uint8_t>(Le(bitmap, bgr, 1)), 255});
                }
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

// An image of the given colours, 0xRRGGBB each, or -1 for transparent.
RgbaImage Image(int width, int height, const std::vector<long>& pixels)
{
    // Pixels run from the top left, row by row. Their number is not checked against width times
    // height, so the caller must make them agree.
    RgbaImage image{width, height, {}};
    for (const long pixel : pixels) {
        if (pixel < 0)
            image.rgba.insert(image.rgba.end(), {0, 0, 0, 0});
        else
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8 & 0xFF),
                               static_cast<std::uint8_t>(pixel & 0xFF), 255});
    }
    return image;
}

// Compares the colour bytes under transparent pixels too. ReadIco gives those as four zeros, which
// is also what Image makes of -1.
void ExpectSame(const RgbaImage& read, const RgbaImage& written, const char* name)
{
    EXPECT_EQ(read.width, written.width) << name;
    EXPECT_EQ(read.height, written.height) << name;
    EXPECT_EQ(read.rgba, written.rgba) << name;
}

TEST(IcoFile, HoldsEveryPixelOfEveryImage)
{
    std::vector<long> sixteen;
    for (long i = 0; i < 16; ++i)
        sixteen.push_back(i * 0x111111); // black to white, black first in the palette
    // Black comes second here, so its place in the palette cannot simply follow the order of first
    // use. The transparent pixel completes the 4 by 3 image.
    std::vector<long> eleven = {0x2060D0, 0x000000, 0xFFFFFF, 0x505050, 0x909090, 0xC8C8C8,
                                0xA8D8F0, 0x60A8F8, 0xA06830, 0xD8B070, 0x604020, -1};
    struct Case {
        const char* name;
        std::vector<RgbaImage> images;
    };
    const Case cases[] = {
        {"one black pixel", {Image(1, 1, {0})}},
        {"odd width, transparent pixels", {Image(3, 2, {-1, 0xFF0000, 0x00FF00, 0x00FF00, -1, 0xFF0000})}},
        {"a mask row across two bytes", {Image(9, 1, {0, -1, 0, -1, 0, -1, 0, -1, -1})}},
        {"sixteen colours", {Image(4, 4, sixteen)}},
        // Fewer than 16 colours with black among them: the palette is filled up with black,
        // and every pixel must still find its own colour, not another's.
        {"eleven colours with black", {Image(4, 3, eleven)}},
        {"two images in their order", {Image(2, 1, {0xFFFFFF, -1}), Image(1, 1, {0x123456})}},
    };
    for (const Case& c : cases) {
        const std::vector<RgbaImage> read = ReadIco(tool::IcoFile(c.images));
        // Stops the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(read.size(), c.images.size()) << c.name;
        for (std::size_t i = 0; i < read.size(); ++i)
            ExpectSame(read[i], c.images[i], c.name);
    }
}

TEST(IcoFile, RefusesWhatSixteenColoursAndAMaskCannotHold)
{
    std::vector<long> seventeen;
    for (long i = 0; i < 17; ++i)
        seventeen.push_back(i);
    RgbaImage halfTransparent = Image(1, 1, {0xFFFFFF});
    halfTransparent.rgba[3] = 128;
    // Each image breaks one limit only: 17 distinct colours, an alpha neither 0 nor 255, and a
    // width above the 256 an icon entry can state.
    const RgbaImage cases[] = {Image(17, 1, seventeen), halfTransparent, Image(257, 1, std::vector<long>(257, 0))};
    for (const RgbaImage& image : cases)
        EXPECT_THROW(tool::IcoFile({&image, 1}), std::invalid_argument) << image.width;
}

// CRC-32 worked out one bit at a time, without a table. Over the four letters IEND it gives
// 0xAE426082, the sum expected in the end chunk below.
std::uint32_t BitwiseCrc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

// The pixels of a PNG file of 8-bit RGBA rows, every chunk's check sum and the stream's
// checked; the stream may only be stored blocks.
RgbaImage ReadPng(std::string_view file)
{
    EXPECT_EQ(file.substr(0, 8), std::string_view("\x89PNG\r\n\x1A\n", 8));
    RgbaImage image;
    std::string stream;
    for (std::size_t at = 8; at < file.size();) {
        const std::size_t length = Be32(file, at);
        const std::string_view type = file.substr(at + 4, 4), data = file.substr(at + 8, length);
        // The sum covers the type and the data but not the length, hence 4 + length bytes from the
        // type on.
        EXPECT_EQ(Be32(file, at + 8 + length), BitwiseCrc32(file.substr(at + 4, 4 + length))) << type;
        if (type == "IHDR") {
            image.width = static_cast<int>(Be32(data, 0));
            image.height = static_cast<int>(Be32(data, 4));
            EXPECT_EQ(data.substr(8), std::string_view("\x08\x06\x00\x00\x00", 5));
        } else if (type == "IDAT") {
            // The data of all IDAT chunks forms one stream, which may be split anywhere, so it is
            // joined before being parsed.
            stream += data;
        }
        at += 12 + length;
    }
    EXPECT_EQ(stream.substr(0, 2), "\x78\x01");
    std::string rows;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // The lowest bit marks the last block and the next two give its kind, 0 for stored. A
        // 5-byte block header holds this byte, the length and the length's complement.
        last = stream.at(at) & 1;
        EXPECT_EQ(stream[at] & 6, 0) << "a stored block";
        const std::size_t length = Le(stream, at + 1, 2);
        EXPECT_EQ(Le(stream, at + 3, 2), ~length & 0xFFFF);
        rows += stream.substr(at + 5, length);
        at += 5 + length;
    }
    // Adler-32 over the unpacked rows, filter bytes included. It follows the last block, high byte
    // first, and must end the stream.
    std::uint32_t a = 1, b = 0;
    for (const char byte : rows) {
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Be32(stream, at), b << 16 | a);
    EXPECT_EQ(at + 4, stream.size());
    // Each row has one filter byte before its pixels: a width of 130 gives 521 bytes, and 130 such
    // rows make 67,730.
    const std::size_t stride = 1 + 4 * static_cast<std::size_t>(image.width);
    EXPECT_EQ(rows.size(), stride * static_cast<std::size_t>(image.height));
    // The bound keeps a short last row from being read past its end, as the failed size check
    // above does not stop the function.
    for (std::size_t row = 0; row + stride <= rows.size(); row += stride) {
        EXPECT_EQ(rows[row], 0) << "an unfiltered row";
        image.rgba.insert(image.rgba.end(), rows.begin() + static_cast<std::ptrdiff_t>(row + 1),
                          rows.begin() + static_cast<std::ptrdiff_t>(row + stride));
    }
    return image;
}

TEST(PngFile, HoldsEveryPixel)
{
    RgbaImage large = Image(130, 130, std::vector<long>(130 * 130, 0x336699));
    large.rgba[7] = 0; // one pixel transparent, its colour kept as the image has it
    struct Case {
        const char* name;
        RgbaImage image;
    };
    const Case cases[] = {
        {"one pixel", Image(1, 1, {0xFF0000})},
        {"transparent pixels", Image(3, 2, {-1, 0x00FF00, -1, 0x0000FF, -1, 0xFFFFFF})},
        // 67,730 bytes of rows: more than one stored block holds.
        {"larger than a stored block", large},
    };
    for (const Case& c : cases)
        ExpectSame(ReadPng(tool::PngFile(c.image)), c.image, c.name);
}

TEST(PngFile, EndsWithTheStandardEndChunk)
{
    // ReadPng accepts a file without an end chunk, so it is checked here. The explicit length of
    // 12 is needed because the literal begins with zero bytes.
    const std::string file = tool::PngFile(Image(1, 1, {0}));
    EXPECT_EQ(file.substr(file.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
}

} // namespace
