// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The text edge both ways, and the escapes of names, on any bytes. Bytes that are UTF-8
// decode to text that encodes to the same bytes; any others are Windows-1252, one character
// a byte, and encode back to themselves. A name escaped for text holds no control byte and
// no bidirectional control, and unescapes to its bytes; as a CSV field it reads back; as a
// JSON string it is valid UTF-8 with no control byte, and decodes to the text the window
// shows.
#include "common/edge_text.h"
#include "tools/output_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool IsBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// UTF-16 to UTF-8, whole surrogate pairs only; false for a lone surrogate.
bool EncodeUtf8(std::u16string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The escapes of text undone: \\, \t, \n, \r and \xhh; false for anything else after '\'.
bool Unescape(std::string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            if (text.size() - i < 3)
                return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// A JSON string, quotes included, decoded to UTF-16 as a JSON reader does; false when it
// is not one.
bool DecodeJsonString(std::string_view json, std::u16string& out)
{
    if (json.size() < 2 || json.front() != '"' || json.back() != '"' || !platform::IsValidUtf8(json))
        return false;
    const std::string_view body = json.substr(1, json.size() - 2);
    std::string plain; // runs of characters between escapes, decoded as UTF-8 at the end
    const auto flush = [&] {
        out += platform::DecodeSingleByte(plain);
        plain.clear();
    };
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\') {
            plain += c;
            continue;
        }
        if (++i == body.size())
            return false;
        flush();
        switch (body[i]) {
        case '"':
        case '\\':
        case '/':
            out += static_cast<char16_t>(body[i]);
            break;
        case 't':
            out += u'\t';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 'b':
            out += u'\b';
            break;
        case 'f':
            out += u'\f';
            break;
        case 'u': {
            if (body.size() - i < 5)
                return false;
            char16_t unit = 0;
            for (int k = 1; k <= 4; ++k) {
                const int digit = HexDigit(body[i + k]);
                if (digit < 0)
                    return false;
                unit = static_cast<char16_t>(unit * 16 + digit);
            }
            out += unit;
            i += 4;
            break;
        }
        default:
            return false;
        }
    }
    flush();
    return true;
}

// A CSV field read back: quoted ones lose their quotes and their doubled quotes.
bool ReadCsvField(std::string_view field, std::string& out)
{
    if (field.empty() || field.front() != '"') {
        if (field.find_first_of("\",\r\n") != std::string_view::npos)
            return false;
        out = field;
        return true;
    }
    if (field.size() < 2 || field.back() != '"')
        return false;
    const std::string_view body = field.substr(1, field.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '"' && (i + 1 == body.size() || body[++i] != '"'))
            return false;
        out += body[i];
    }
    return true;
}

void CheckEdge(std::string_view bytes, const std::u16string& text)
{
    if (platform::IsValidUtf8(bytes)) {
        std::string encoded;
        Check(EncodeUtf8(text, encoded) && encoded == bytes, "UTF-8 decodes to text that encodes back");
    } else {
        Check(text.size() == bytes.size(), "Windows-1252 is one character a byte");
        Check(platform::EncodeWindows1252(text) == bytes, "Windows-1252 encodes back to its bytes");
    }
}

void CheckEscapedText(std::string_view bytes)
{
    const std::string escaped = tool::EscapedText(bytes);
    for (const char c : escaped) {
        const auto byte = static_cast<unsigned char>(c);
        Check(byte >= 0x20 && byte != 0x7F, "escaped text holds no C0 control or DEL");
    }
    if (platform::IsValidUtf8(bytes)) {
        Check(platform::IsValidUtf8(escaped), "a UTF-8 name stays UTF-8");
        for (const char16_t c : platform::DecodeSingleByte(escaped))
            Check(!(c >= 0x80 && c <= 0x9F) && !IsBidiControl(c), "escaped text holds no C1 or bidi control");
    } else {
        for (const char c : escaped) {
            const auto byte = static_cast<unsigned char>(c);
            Check(byte < 0x80 || byte > 0x9F, "escaped Windows-1252 holds no C1 byte");
        }
    }
    std::string unescaped;
    Check(Unescape(escaped, unescaped) && unescaped == bytes, "escaped text unescapes to the name");

    std::string field;
    tool::AppendCsvField(field, escaped);
    std::string readBack;
    Check(ReadCsvField(field, readBack) && readBack == escaped, "a CSV field reads back");
}

void CheckJson(std::string_view bytes, const std::u16string& text)
{
    std::string json;
    tool::AppendJsonString(json, bytes);
    for (const char c : json) {
        const auto byte = static_cast<unsigned char>(c);
        Check(byte >= 0x20 && byte != 0x7F, "a JSON string holds no control byte");
    }
    std::u16string decoded;
    Check(DecodeJsonString(json, decoded), "a JSON string is valid UTF-8 and JSON");
    Check(decoded == text, "a JSON string decodes to the text the window shows");
    for (const char16_t c : platform::DecodeSingleByte(json))
        Check(!(c >= 0x80 && c <= 0x9F) && !IsBidiControl(c), "a JSON string holds no C1 or bidi control raw");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = platform::DecodeSingleByte(bytes);
    CheckEdge(bytes, text);
    CheckEscapedText(bytes);
    CheckJson(bytes, text);
    return 0;
}
