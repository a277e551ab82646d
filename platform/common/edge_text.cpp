// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/edge_text.h"

#include "runtime/utf_conversion.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The unassigned ones map to the C1 control of the same
// value, as the system's own conversion does, so they survive a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

bool IsValidUtf8(std::string_view bytes) { return runtime::IsWellFormedUtf8(bytes); }

std::u16string DecodeSingleByte(std::string_view bytes)
{
    if (std::optional<std::u16string> utf16 = runtime::Utf16FromUtf8(bytes))
        return std::move(*utf16);
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        text.push_back(byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t{byte});
    }
    return text;
}

std::string EncodeWindows1252(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.push_back(static_cast<char>(unit));
            continue;
        }
        char byte = '?';
        for (std::size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == unit)
                byte = static_cast<char>(0x80 + k);
        }
        // A character beyond the basic plane is one '?', not two.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        bytes.push_back(byte);
    }
    return bytes;
}

std::u16string IsolateBidiControls(std::u16string_view text)
{
    constexpr char16_t kFirstStrongIsolate = u'\u2068';
    constexpr char16_t kPopIsolate = u'\u2069';
    const auto opensIsolate = [](char16_t c) { return c >= u'\u2066' && c <= u'\u2068'; };
    const auto isBidiControl = [&](char16_t c) {
        return c == u'\u061C' || c == u'\u200E' || c == u'\u200F' || (c >= u'\u202A' && c <= u'\u202E') ||
               opensIsolate(c) || c == kPopIsolate;
    };
    std::u16string shown;
    shown.reserve(text.size());
    for (const char16_t c : text) {
        if (!isBidiControl(c)) {
            shown.push_back(c);
            continue;
        }
        shown.push_back(kFirstStrongIsolate);
        shown.push_back(c);
        if (opensIsolate(c))
            shown.push_back(kPopIsolate); // closes the text's own isolate, so ours closes next
        shown.push_back(kPopIsolate);
    }
    return shown;
}

std::u16string DecodeListItem(std::string_view bytes) { return IsolateBidiControls(DecodeSingleByte(bytes)); }

} // namespace platform
