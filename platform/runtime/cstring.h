// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "types.h"

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

// Single-byte text with value semantics. A copy is its own text: changing one leaves the
// other as it was.
class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length) : m_text(text, static_cast<std::size_t>(length)) {}
    explicit CString(std::string_view text) : m_text(text) {}
    explicit CString(std::string text) : m_text(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text[static_cast<std::size_t>(index)]; }
    char operator[](int index) const { return GetAt(index); }

    // The text with its terminator, valid until the string next changes.
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    std::string_view view() const { return m_text; }

    // Characters from first to the end, or count of them; both clamp to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    // Drops leading white space: space, \t, \n, \v, \f, \r.
    CString& TrimLeft();

    CString& operator=(const char* text)
    {
        m_text = text ? text : "";
        return *this;
    }
    CString& operator+=(const CString& text)
    {
        m_text += text.m_text;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        m_text += text ? text : "";
        return *this;
    }
    CString& operator+=(char c)
    {
        m_text += c;
        return *this;
    }

    // printf-style formatting with the conversions the program uses: "%s" (a const char*
    // or a CString), "%.2f" and "%.*g" (an int precision, then a double), and "%%". The
    // numbers follow runtime::AppendFixed2 and runtime::AppendGeneral15 ("%.*g" supports
    // precision 15 only). Any other conversion is a programming error and throws
    // std::invalid_argument.
    template <class... Args>
    void Format(const char* format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        m_text = Formatted(format, list, sizeof...(Args));
    }
    // The same, appended to the text.
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        m_text += Formatted(format, list, sizeof...(Args));
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.m_text <=> b.m_text;
    }

private:
    struct FormatArg {
        enum class Kind { None, Text, Integer, Real } kind = Kind::None;
        const char* text = nullptr;
        long long integer = 0;
        double real = 0.0;

        FormatArg() = default;
        FormatArg(const char* t) : kind(Kind::Text), text(t ? t : "") {}
        FormatArg(const CString& s) : kind(Kind::Text), text(s.m_text.c_str()) {}
        FormatArg(int i) : kind(Kind::Integer), integer(i) {}
        FormatArg(double d) : kind(Kind::Real), real(d) {}
    };

    // Builds the text apart from m_text: an argument may be this string's own text, and a
    // conversion that throws must leave the string as it was.
    static std::string Formatted(const char* format, const FormatArg* args, std::size_t count);

    std::string m_text;
};

inline CString operator+(CString a, const CString& b)
{
    a += b;
    return a;
}
