// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "cstring.h"

#include "number_text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    const int size = GetLength();
    first = std::clamp(first, 0, size);
    count = std::clamp(count, 0, size - first);
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString& CString::TrimLeft()
{
    const auto first = m_text.find_first_not_of(" \t\n\v\f\r");
    m_text.erase(0, first == std::string::npos ? m_text.size() : first);
    return *this;
}

std::string CString::Formatted(const char* format, const FormatArg* args, std::size_t count)
{
    std::string text;
    std::size_t next = 0;
    const auto take = [&](FormatArg::Kind kind) -> const FormatArg& {
        if (next >= count || args[next].kind != kind)
            throw std::invalid_argument("CString::Format: argument does not match the format");
        return args[next++];
    };
    for (const char* p = format; *p;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            text.append(p);
            break;
        }
        text.append(p, percent);
        if (percent[1] == '%') {
            text += '%';
            p = percent + 2;
        } else if (percent[1] == 's') {
            text.append(take(FormatArg::Kind::Text).text);
            p = percent + 2;
        } else if (std::strncmp(percent, "%.2f", 4) == 0) {
            runtime::AppendFixed2(text, take(FormatArg::Kind::Real).real);
            p = percent + 4;
        } else if (std::strncmp(percent, "%.*g", 4) == 0) {
            if (take(FormatArg::Kind::Integer).integer != 15)
                throw std::invalid_argument("CString::Format: %.*g supports precision 15 only");
            runtime::AppendGeneral15(text, take(FormatArg::Kind::Real).real);
            p = percent + 4;
        } else {
            throw std::invalid_argument("CString::Format: unsupported conversion");
        }
    }
    if (next != count)
        throw std::invalid_argument("CString::Format: more arguments than conversions");
    return text;
}
