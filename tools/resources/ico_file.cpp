// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/resources/ico_file.h"

#include "tools/resources/little_endian.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tool {

namespace {

// Builds a Windows icon file as one byte string. IcoFile first has IconImage turn each image into
// a finished bitmap, which also refuses images the 16-colour layout cannot hold, and then writes
// the header, the directory and the bitmaps. That order matters: the directory stands before the
// bitmaps in the file but needs their lengths, and it narrows sides to one byte relying on the
// checks already made. RgbOf and IsTransparent serve the index rows, so pixels there are read as
// the palette was built.
constexpr std::size_t kColours = 16;
constexpr std::uint32_t kBitmapHeaderSize = 40;
constexpr std::uint32_t kDirectoryEntrySize = 16;

// Packs a pixel as 0xRRGGBB and drops its alpha, so plain number order sorts by red, then green,
// then blue. Red 0x12, green 0x34 and blue 0x56 give 0x123456.
std::uint32_t RgbOf(const platform::RgbaImage& image, std::size_t pixel)
{
    const std::uint8_t* p = &image.rgba[pixel * 4];
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

bool IsTransparent(const platform::RgbaImage& image, std::size_t pixel) { return image.rgba[pixel * 4 + 3] == 0; }

// The bitmap, its mask and their header, as one image of an icon file stores them.
std::string IconImage(const platform::RgbaImage& image)
{
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    // A negative side becomes a huge number in the unsigned cast, so it is refused here too.
    if (width == 0 || height == 0 || width > 256 || height > 256)
        throw std::invalid_argument("an icon image's sides are 1 to 256 pixels");
    std::vector<std::uint32_t> palette;
    for (std::size_t i = 0; i < width * height; ++i) {
        const std::uint8_t alpha = image.rgba[i * 4 + 3];
        if (alpha != 0 && alpha != 255)
            throw std::invalid_argument("an icon image has a partly transparent pixel; a mask holds none");
        // Transparent pixels take no palette entry, so an image may have 16 colours besides its
        // transparent area.
        if (alpha != 0)
            palette.push_back(RgbOf(image, i));
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first; the binary
    // search below needs the same order.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    if (palette.size() > kColours)
        throw std::invalid_argument("an icon image has " + std::to_string(palette.size()) + " colours; at most 16 fit");

    std::string out;
    AppendLe32(out, kBitmapHeaderSize);
    AppendLe32(out, static_cast<std::uint32_t>(width));
    AppendLe32(out, static_cast<std::uint32_t>(height * 2)); // the bitmap and its mask, one above the other
    AppendLe16(out, 1);                                      // planes
    AppendLe16(out, 4);                                      // bits a pixel
    for (const std::uint32_t field : {0u, 0u, 0u, 0u, static_cast<std::uint32_t>(kColours), 0u})
        AppendLe32(out, field); // no compression, no size or resolution given, 16 colours used
    // An entry is stored as blue, green, red and a zero byte: 0x123456 becomes 56 34 12 00. All 16
    // are written because the header declares 16.
    for (std::size_t i = 0; i < kColours; ++i) {
        const std::uint32_t rgb = i < palette.size() ? palette[i] : 0; // filled up with black
        out.push_back(static_cast<char>(rgb & 0xFF));
        out.push_back(static_cast<char>(rgb >> 8 & 0xFF));
        out.push_back(static_cast<char>(rgb >> 16 & 0xFF));
        out.push_back(0);
    }

    // Rows bottom first, each padded to 32 bits: first every row of colour indices, two to
    // a byte with the left pixel high, then every row of the mask, a set bit transparent.
    const auto padTo32Bits = [&out](std::size_t rowStart) {
        // Counted from the row's own start: 10 pixels take 5 bytes of indices and 3 of padding, or
        // 2 bytes of mask and 2 of padding.
        while ((out.size() - rowStart) % 4 != 0)
            out.push_back(0);
    };
    for (std::size_t y = height; y-- > 0;) {
        const std::size_t rowStart = out.size();
        for (std::size_t x = 0; x < width; x += 2) {
            std::uint8_t pair = 0;
            for (std::size_t half = 0; half < 2 && x + half < width; ++half) {
                const std::size_t pixel = y * width + x + half;
                // The palette holds each opaque colour of the image, so the search finds an exact
                // match, and an index of at most 15 fits half a byte.
                const auto index =
                    IsTransparent(image, pixel)
                        ? 0
                        : std::lower_bound(palette.begin(), palette.end(), RgbOf(image, pixel)) - palette.begin();
                pair |= static_cast<std::uint8_t>(index << (half == 0 ? 4 : 0));
            }
            out.push_back(static_cast<char>(pair));
        }
        padTo32Bits(rowStart);
    }
    for (std::size_t y = height; y-- > 0;) {
        const std::size_t rowStart = out.size();
        for (std::size_t x = 0; x < width; x += 8) {
            std::uint8_t bits = 0;
            for (std::size_t bit = 0; bit < 8 && x + bit < width; ++bit) {
                // The leftmost pixel of a group has the highest bit, so the third sets 0x20. Bits
                // past the row's end stay 0.
                if (IsTransparent(image, y * width + x + bit))
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            }
            out.push_back(static_cast<char>(bits));
        }
        padTo32Bits(rowStart);
    }
    return out;
}

} // namespace

std::string IcoFile(std::span<const platform::RgbaImage> images)
{
    std::vector<std::string> bitmaps;
    for (const platform::RgbaImage& image : images)
        bitmaps.push_back(IconImage(image));

    std::string out;
    AppendLe16(out, 0); // reserved
    AppendLe16(out, 1); // an icon, not a cursor
    AppendLe16(out, static_cast<std::uint16_t>(images.size()));
    // The first bitmap follows the 6-byte header and all the 16-byte entries: with two images it
    // starts at 6 + 32 = 38.
    auto offset = static_cast<std::uint32_t>(6 + kDirectoryEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<char>(images[i].width % 256)); // 256 is written as 0
        out.push_back(static_cast<char>(images[i].height % 256));
        out.push_back(static_cast<char>(kColours));
        out.push_back(0);
        AppendLe16(out, 1); // planes
        AppendLe16(out, 4); // bits a pixel
        AppendLe32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        AppendLe32(out, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const std::string& bitmap : bitmaps)
        out += bitmap;
    return out;
}

} // namespace tool
