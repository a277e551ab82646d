// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/xpm_image.h"

#include <array>
#include <charconv>
#include <map>
#include <string_view>

namespace platform {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Turns the text lines of an XPM picture into RGBA bytes, and gives back nothing at the first
// thing it cannot read. The header's four numbers are checked against the number of lines, then
// the colour lines fill a palette keyed by pixel characters, then each row is cut into keys that
// are looked up there. The palette's keys are views into the caller's strings, so nothing is
// copied until colours are written out.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of text from position at, moving at past it; empty at the end.
std::string_view NextWord(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at]))
        ++at;
    return text.substr(start, at - start);
}

// from_chars skips no blanks and takes no plus sign, and the check of its end refuses trailing
// characters, so "16x" fails. An empty word, zero and a number too large for int fail too.
std::optional<int> PositiveNumber(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value <= 0)
        return std::nullopt;
    return value;
}

bool IsNone(std::string_view word)
{
    constexpr std::string_view kNone = "none";
    if (word.size() != kNone.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (c != kNone[i])
            return false;
    }
    return true;
}

std::optional<Rgba> ColourOf(std::string_view word)
{
    if (IsNone(word))
        return Rgba{0, 0, 0, 0};
    if (word.size() != 7 || word[0] != '#')
        return std::nullopt;
    // Alpha starts at 255 and the loop writes only the first three bytes, so the colour stays
    // opaque.
    Rgba colour{0, 0, 0, 255};
    for (std::size_t i = 0; i < 3; ++i) {
        const char* first = word.data() + 1 + 2 * i;
        // Two hex digits per channel: "#FF8000" gives 255, 128, 0. A pair such as "8G" stops after
        // one digit and is refused by the end check.
        const auto [end, error] = std::from_chars(first, first + 2, colour[i], 16);
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
    }
    return colour;
}

// The colour of the "c" key among the key and colour pairs that follow a colour line's
// pixel characters.
std::optional<Rgba> VisualColour(std::string_view pairs)
{
    std::size_t at = 0;
    // Stepping by pairs keeps a value from being taken for a key: in "s c c #FF0000" the first "c"
    // is the value of "s".
    for (std::string_view key = NextWord(pairs, at); !key.empty(); key = NextWord(pairs, at)) {
        const std::string_view value = NextWord(pairs, at);
        if (value.empty())
            return std::nullopt;
        if (key == "c")
            return ColourOf(value);
    }
    return std::nullopt;
}

} // namespace

std::optional<RgbaImage> DecodeXpm(std::span<const char* const> xpm)
{
    if (xpm.empty() || !xpm[0])
        return std::nullopt;
    const std::string_view header = xpm[0];
    std::size_t at = 0;
    const auto width = PositiveNumber(NextWord(header, at));
    const auto height = PositiveNumber(NextWord(header, at));
    const auto colours = PositiveNumber(NextWord(header, at));
    const auto perPixel = PositiveNumber(NextWord(header, at));
    if (!width || !height || !colours || !perPixel)
        return std::nullopt;
    // Counted in 64 bits, so a header that claims more than the text holds is refused
    // rather than wrapped around on a 32-bit build.
    const auto lines = std::uint64_t{1} + static_cast<std::uint64_t>(*colours) + static_cast<std::uint64_t>(*height);
    const auto rowLength = static_cast<std::uint64_t>(*width) * static_cast<std::uint64_t>(*perPixel);
    // A header "16 16 3 1" needs exactly 1 + 3 + 16 = 20 lines.
    if (xpm.size() != lines)
        return std::nullopt;
    // Must come before the loops below, which build a string_view from each line; doing that from
    // null is undefined.
    for (const char* line : xpm) {
        if (!line)
            return std::nullopt;
    }

    const auto keyLength = static_cast<std::size_t>(*perPixel);
    std::map<std::string_view, Rgba> palette;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(*colours); ++i) {
        const std::string_view line = xpm[i];
        if (line.size() <= keyLength)
            return std::nullopt;
        const auto colour = VisualColour(line.substr(keyLength));
        // emplace reports false for a key already in the palette, which refuses the picture.
        if (!colour || !palette.emplace(line.substr(0, keyLength), *colour).second)
            return std::nullopt;
    }

    const std::span<const char* const> rows = xpm.subspan(1 + static_cast<std::size_t>(*colours));
    // Every row is measured before the reserve below, so the memory asked for stays in proportion
    // to text that is really there.
    for (const std::string_view row : rows) {
        if (row.size() != rowLength)
            return std::nullopt;
    }
    RgbaImage image{*width, *height, {}};
    // With 16 pixels of 2 characters and 16 rows: 32 / 2 * 16 * 4 = 1024 bytes.
    image.rgba.reserve(static_cast<std::size_t>(rowLength / keyLength * rows.size() * 4));
    for (const std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); x += keyLength) {
            const auto it = palette.find(row.substr(x, keyLength));
            if (it == palette.end())
                return std::nullopt;
            image.rgba.insert(image.rgba.end(), it->second.begin(), it->second.end());
        }
    }
    return image;
}

std::optional<RgbaImage> DecodeIconImage(const IconImage& image)
{
    auto decoded = DecodeXpm(image.xpm);
    if (!decoded || decoded->width != image.width || decoded->height != image.height)
        return std::nullopt;
    return decoded;
}

} // namespace platform
