// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/resources/png_file.h"

#include "tools/resources/little_endian.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tool {

namespace {

// Writes an image as a PNG byte string: PngFile gathers the rows, StoredZlib wraps them in a zlib
// stream, and AppendChunk frames each part with its length and checksum. Two checksums are at
// work: Crc32 guards each chunk, Adler32 the unwrapped rows inside the stream. Numbers are
// big-endian except the block lengths within the deflate data, which are little-endian.
std::uint32_t Crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each byte, so neither can overflow 32 bits. The single byte 97 gives a
// = 98 and b = 98, so 0x00620062; no bytes give 1.
std::uint32_t Adler32(std::string_view bytes)
{
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<std::uint8_t>(byte)) % kModulus;
        b = (b + a) % kModulus;
    }
    return b << 16 | a;
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// position kept between them.
void AppendChunk(std::string& out, std::string_view type, std::string_view data)
{
    AppendBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    AppendBe32(out, Crc32(std::string_view(out).substr(typeAt)));
}

// A zlib stream of stored deflate blocks, each at most 65535 bytes.
std::string StoredZlib(std::string_view data)
{
    constexpr std::size_t kLargestBlock = 65535;
    std::string out = "\x78\x01"; // deflate, 32 KiB window, no dictionary
    std::size_t at = 0;
    // The body runs once even for empty data, since the stream needs a final block. 70000 bytes
    // become a block of 65535 and a last one of 4465.
    do {
        const std::size_t length = std::min(kLargestBlock, data.size() - at);
        const bool last = at + length == data.size();
        out.push_back(last ? 1 : 0);
        AppendLe16(out, static_cast<std::uint16_t>(length));
        // The length's complement must follow it, as deflate requires: 3 is written as 0x0003,
        // then 0xFFFC.
        AppendLe16(out, static_cast<std::uint16_t>(~length & 0xFFFF));
        out += data.substr(at, length);
        at += length;
    } while (at < data.size());
    AppendBe32(out, Adler32(data));
    return out;
}

} // namespace

std::string PngFile(const platform::RgbaImage& image)
{
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::string header;
    AppendBe32(header, static_cast<std::uint32_t>(image.width));
    AppendBe32(header, static_cast<std::uint32_t>(image.height));
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    header += std::string_view("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, filter set 0, no interlace

    std::string rows;
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        rows.push_back(0); // the row is not filtered
        const auto* row = reinterpret_cast<const char*>(image.rgba.data() + y * rowBytes);
        rows.append(row, rowBytes);
    }

    std::string out = "\x89PNG\r\n\x1A\n";
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", StoredZlib(rows));
    AppendChunk(out, "IEND", {});
    return out;
}

} // namespace tool
