// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/utf_conversion.h"

#include <cstdint>

namespace runtime {

namespace {

// Checks UTF-8 and converts it to and from UTF-16, keeping no state between calls. Both functions
// that read UTF-8 step through it with one strict decoder and give up at the first malformed
// sequence. The opposite direction cannot be refused: an unpaired surrogate becomes U+FFFD and the
// conversion goes on.
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsLeadSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length of the UTF-8 sequence at bytes[i] and its code point, or 0 when the bytes
// there are not a well-formed sequence (overlong forms and surrogates included).
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& codePoint)
{
    const auto byteAt = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byteAt(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms of codes below 0x80, and F5 upwards would pass
    // 0x10FFFF, so none of them is taken as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the view when a sequence is cut
    // short.
    if (bytes.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t next = byteAt(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 gives 0, ED A0 80 gives 0xD800 and F4 90
    // 80 80 gives 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || IsSurrogate(codePoint))
        return 0;
    return length;
}

// Does not check codePoint: the caller must pass no surrogate and nothing above 0x10FFFF.
void AppendUtf8(std::string& bytes, char32_t codePoint)
{
    const auto put = [&](char32_t bits) { bytes.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

// Empty input is well formed.
bool IsWellFormedUtf8(std::string_view bytes)
{
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8Sequence(bytes, i, codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes)
{
    std::u16string text;
    // Enough for any input: sequences of one to three bytes give one unit, and four bytes give
    // two.
    text.reserve(bytes.size());
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8Sequence(bytes, i, codePoint);
        if (length == 0)
            return std::nullopt;
        i += length;
        if (codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten bits 0x200 give D83D
            // DE00.
            codePoint -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return text;
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (IsLeadSurrogate(codePoint) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The trail unit is already used; visited again, it would count as unpaired and add a
            // U+FFFD.
            ++i;
        } else if (IsSurrogate(codePoint)) {
            codePoint = kReplacementCharacter;
        }
        AppendUtf8(bytes, codePoint);
    }
    return bytes;
}

} // namespace runtime
