// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "framework/dialog_init.h"

#include <algorithm>

namespace {

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Low byte first: 0x34, 0x12 gives 0x1234. There is no bounds check, so the caller must make
    // sure that at + 1 is inside.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(Read16(bytes, at)) | (static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16);
}

} // namespace

std::vector<DialogInitRecord> ParseDialogInit(std::span<const std::uint8_t> bytes)
{
    std::vector<DialogInitRecord> records;
    std::size_t at = 0;
    constexpr std::size_t kHeader = 8; // control id, message, data length
    while (at + 2 <= bytes.size()) {
        const std::uint16_t controlId = Read16(bytes, at);
        if (controlId == 0 || at + kHeader > bytes.size())
            break;
        const std::uint16_t message = Read16(bytes, at + 2);
        const std::uint32_t length = Read32(bytes, at + 4);
        at += kHeader;
        // The header check keeps at within the size, so this subtraction cannot wrap, as at +
        // length could.
        if (length > bytes.size() - at)
            break;
        const auto data = bytes.subspan(at, length);
        // Without a zero byte the whole data is the text. The text is a view, so the bytes must
        // outlive the records.
        const auto zero = std::find(data.begin(), data.end(), std::uint8_t{0});
        records.push_back({controlId, message,
                           std::string_view(reinterpret_cast<const char*>(data.data()),
                                            static_cast<std::size_t>(zero - data.begin()))});
        // Advances by the stored length, not the text's: a first record with length 3 ends at 8 +
        // 3 = 11.
        at += length;
    }
    return records;
}
