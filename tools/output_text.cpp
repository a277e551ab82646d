// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "output_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace tool {

namespace {

// The length of the well-formed UTF-8 character at text[i] and its code point, or 0 when
// the bytes there are none (a stray byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t Utf8Character(std::string_view text, std::size_t i, char32_t& codePoint)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        length = 1, least = 0, codePoint = lead;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, least = 0x80, codePoint = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, least = 0x800, codePoint = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, least = 0x10000, codePoint = lead & 0x07u;
    else
        return 0;
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool IsControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, const char* prefix, unsigned value)
{
    out += prefix;
    out += kHex[(value >> 4) & 0xFu];
    out += kHex[value & 0xFu];
}

// Calls visit(bytes, codePoint) for each character: a UTF-8 character, or a byte that is
// not part of one, taken as the code point of its own value.
template <typename Visit>
void ForEachCharacter(std::string_view bytes, Visit visit)
{
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        std::size_t length = Utf8Character(bytes, i, codePoint);
        if (length == 0) {
            length = 1;
            codePoint = static_cast<std::uint8_t>(bytes[i]);
        }
        visit(bytes.substr(i, length), codePoint);
        i += length;
    }
}

} // namespace

std::string EscapedText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    ForEachCharacter(bytes, [&](std::string_view character, char32_t codePoint) {
        if (codePoint == '\\')
            out += "\\\\";
        else if (codePoint == '\t')
            out += "\\t";
        else if (codePoint == '\n')
            out += "\\n";
        else if (codePoint == '\r')
            out += "\\r";
        else if (IsControl(codePoint))
            for (const char c : character)
                AppendHexByte(out, "\\x", static_cast<std::uint8_t>(c));
        else
            out += character;
    });
    return out;
}

void AppendJsonString(std::string& out, std::string_view bytes)
{
    out += '"';
    ForEachCharacter(bytes, [&](std::string_view character, char32_t codePoint) {
        if (codePoint == '"' || codePoint == '\\') {
            out += '\\';
            out += static_cast<char>(codePoint);
        } else if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (IsControl(codePoint) || (character.size() == 1 && codePoint >= 0x80)) {
            // A control character, or a byte outside UTF-8 read as U+0080 to U+00FF.
            AppendHexByte(out, "\\u00", codePoint);
        } else {
            out += character;
        }
    });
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
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                      std::chars_format::general, digits);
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
