// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tools/output_text.h"

#include "common/edge_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace tool {

namespace {

// Writes text and numbers in the forms the outputs need: escaped plain text, JSON and CSV.
// EscapedText keeps the input's own bytes wherever it doesn't escape them, while AppendJsonString
// decodes first and encodes each character again as UTF-8. Both share the tests for control and
// bidirectional characters and the short escapes. The Append functions add to the caller's string
// and leave what it already holds. Numbers go through std::to_chars, which ignores the locale, so
// the decimal point is a '.' everywhere.
constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, const char* prefix, unsigned value)
{
    out += prefix;
    // The masks keep only the low eight bits, so 0x202E is written as "2e"; a caller with a wider
    // value shifts the upper byte down first.
    out += kHex[(value >> 4) & 0xFu];
    out += kHex[value & 0xFu];
}

// Tabs and line ends count as controls too, so callers try ShortEscape first to give them their
// short form.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

// The bidirectional controls: the marks (U+061C, U+200E, U+200F), the embeddings and
// overrides with their pop (U+202A..U+202E) and the isolates with theirs (U+2066..U+2069).
// Each reorders the text a terminal shows around it.
bool IsBidiControl(char32_t codePoint)
{
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// The length of the sequence a lead byte of valid UTF-8 starts, and its code point.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& codePoint)
{
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    // Relies on valid UTF-8: neither the end of the text nor the continuation bytes are checked.
    // For E2 80 AE the length is 3, the mask 0x0F leaves 2, and the two following bytes make it
    // U+202E.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(bytes[i + k]) & 0x3F);
    return length;
}

// The escapes text and JSON share: a backslash, a tab and the line ends.
const char* ShortEscape(char32_t c)
{
    // The backslash is escaped so that one in the text can't be mistaken for the start of an
    // escape. The double quote is absent because only JSON needs it escaped.
    switch (c) {
    case '\\':
        return "\\\\";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        return nullptr;
    }
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    // Each branch takes the shortest form that holds the code point: U+00E9 becomes C3 A9.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::string EscapedText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    if (!platform::IsValidUtf8(bytes)) {
        // Every byte is a character of its own, and 0x80..0x9f are C1 controls.
        for (const char c : bytes) {
            // Plain char may be signed; without the cast, bytes from 0x80 up could turn into huge
            // code points and miss the control test.
            const auto byte = static_cast<std::uint8_t>(c);
            if (const char* escape = ShortEscape(byte))
                out += escape;
            else if (IsControl(byte))
                AppendHexByte(out, "\\x", byte);
            else
                out += c;
        }
        return out;
    }
    char32_t codePoint = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8Sequence(bytes, i, codePoint);
        if (const char* escape = ShortEscape(codePoint)) {
            out += escape;
        } else if (IsControl(codePoint) || IsBidiControl(codePoint)) {
            // The whole sequence is escaped byte by byte, so U+202E shows as \xe2\x80\xae.
            for (std::size_t k = 0; k < length; ++k)
                AppendHexByte(out, "\\x", static_cast<std::uint8_t>(bytes[i + k]));
        } else {
            out.append(bytes.substr(i, length));
        }
        i += length;
    }
    return out;
}

void AppendJsonString(std::string& out, std::string_view bytes)
{
    const std::u16string text = platform::DecodeSingleByte(bytes);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character above U+FFFF arrives as two units: D83D DE00 gives 0x10000 + 0xF400 + 0x200,
        // which is U+1F600.
        char32_t codePoint = text[i];
        // The decoding gives whole surrogate pairs only.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size())
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (codePoint == '"') {
            out += "\\\"";
        } else if (const char* escape = ShortEscape(codePoint)) {
            out += escape;
        } else if (IsControl(codePoint) || IsBidiControl(codePoint)) {
            AppendHexByte(out, "\\u", codePoint >> 8);
            AppendHexByte(out, "", codePoint);
        } else {
            AppendUtf8(out, codePoint);
        }
    }
    out += '"';
}

void AppendShortest(std::string& out, double value)
{
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer can't run out.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    out.append(buffer, result.ptr);
}

void AppendJsonNumber(std::string& out, double value)
{
    // JSON has no way to write infinity or NaN as a number.
    if (std::isfinite(value))
        AppendShortest(out, value);
    else
        out += "null";
}

void AppendSignificant(std::string& out, double value, int digits)
{
    char buffer[40];
    // The general format drops trailing zeros and turns to an exponent for very large or small
    // values. Seventeen digits need at most 24 characters; a much larger count would need a bigger
    // buffer.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, digits);
    out.append(buffer, result.ptr);
}

void AppendCsvField(std::string& out, std::string_view text)
{
    // Only these four characters call for quotes; other text, empty text included, goes out as it
    // is.
    if (text.find_first_of("\",\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        // A quote inside a quoted field is doubled, so 5" cube becomes "5"" cube".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace tool
