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

constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, const char* prefix, unsigned value)
{
    out += prefix;
    out += kHex[(value >> 4) & 0xFu];
    out += kHex[value & 0xFu];
}

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

// The escapes text and JSON share: a backslash, a tab and the line ends.
const char* ShortEscape(char32_t c)
{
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
    // In UTF-8 the C1 controls are exactly the pairs 0xC2 0x80..0x9F, and 0xC2 leads nothing
    // else; in any other text every byte 0x80..0x9F is one.
    const bool utf8 = platform::IsValidUtf8(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        const bool c1Pair =
            utf8 && byte == 0xC2 && i + 1 < bytes.size() && static_cast<std::uint8_t>(bytes[i + 1]) <= 0x9F;
        if (const char* escape = ShortEscape(byte)) {
            out += escape;
        } else if (c1Pair) {
            AppendHexByte(out, "\\x", byte);
            AppendHexByte(out, "\\x", static_cast<std::uint8_t>(bytes[++i]));
        } else if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte <= 0x9F)) {
            AppendHexByte(out, "\\x", byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

void AppendJsonString(std::string& out, std::string_view bytes)
{
    const std::u16string text = platform::DecodeSingleByte(bytes);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        // The decoding gives whole surrogate pairs only.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size())
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (codePoint == '"') {
            out += "\\\"";
        } else if (const char* escape = ShortEscape(codePoint)) {
            out += escape;
        } else if (IsControl(codePoint)) {
            AppendHexByte(out, "\\u00", codePoint);
        } else {
            AppendUtf8(out, codePoint);
        }
    }
    out += '"';
}

void AppendShortest(std::string& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    out.append(buffer, result.ptr);
}

void AppendJsonNumber(std::string& out, double value)
{
    if (std::isfinite(value))
        AppendShortest(out, value);
    else
        out += "null";
}

void AppendSignificant(std::string& out, double value, int digits)
{
    char buffer[40];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, digits);
    out.append(buffer, result.ptr);
}

void AppendCsvField(std::string& out, std::string_view text)
{
    if (text.find_first_of("\",\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace tool
