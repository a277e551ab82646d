// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/cstring.h"

#include "runtime/number_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Holds the parts of CString that allocate, rewrite or format characters. Each change of text ends
// in Assign or Append, which write in place only when the string alone holds a buffer of its own
// with enough room. Otherwise they take a buffer from NewOwnBuffer, fill it, and only then release
// the old characters, so a source inside the string stays readable and a failed allocation leaves
// the string unchanged. Formatted builds its result in a separate std::string.
bool IsLeadingSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

CString::CString(const char* text)
{
    if (text)
        Assign(text, std::strlen(text));
}

// A negative length counts as 0 and gives the empty string, without reading text.
CString::CString(const char* text, int length) { Assign(text, static_cast<std::size_t>(std::max(length, 0))); }

CString::CString(std::string_view text) { Assign(text.data(), text.size()); }

CString& CString::operator=(const char* text) { return Assign(text ? text : "", text ? std::strlen(text) : 0); }

CString& CString::operator+=(const char* text) { return text ? Append(text, std::strlen(text)) : *this; }

// Blocks are over-aligned, so the alignment has to be passed here for the matching form of
// operator delete to run.
void CString::FreeBlock(PoolBlock* block) noexcept { ::operator delete (block, std::align_val_t{kPoolBlockAlignment}); }

// Header and characters are one allocation that starts at the header, so this frees both.
void CString::FreeOwn() noexcept { ::operator delete(Own()); }

char* CString::NewOwnBuffer(std::size_t capacity, const char* text, std::size_t length)
{
    // The header keeps length and capacity as 32-bit signed integers; a larger capacity would not
    // survive the casts below.
    if (capacity > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("CString: text too long");
    auto* own = static_cast<OwnBuffer*>(::operator new(sizeof(OwnBuffer) + capacity + 1));
    own->sharers = 1;
    own->length = static_cast<std::int32_t>(length);
    own->capacity = static_cast<std::int32_t>(capacity);
    own->kind = kOwnBuffer;
    char* const characters = reinterpret_cast<char*>(own + 1);
    std::memcpy(characters, text, length);
    characters[length] = '\0';
    return characters;
}

CString& CString::Assign(const char* text, std::size_t length)
{
    if (length == 0) {
        Empty();
        return *this;
    }
    // The kind byte is tested before Own() is read, because pooled text has no such header in
    // front of it. Pooled or shared characters are never written to.
    const bool writable = m_text && static_cast<unsigned char>(m_text[-1]) == kOwnBuffer && Own()->sharers == 1;
    if (writable && length <= static_cast<std::size_t>(Own()->capacity)) {
        std::memmove(m_text, text, length);
        m_text[length] = '\0';
        Own()->length = static_cast<std::int32_t>(length);
        return *this;
    }
    char* const characters = NewOwnBuffer(length, text, length);
    Release();
    m_text = characters;
    return *this;
}

CString& CString::Append(const char* text, std::size_t length)
{
    if (length == 0)
        return *this;
    const auto old_length = static_cast<std::size_t>(GetLength());
    const std::size_t new_length = old_length + length;
    const bool writable = m_text && static_cast<unsigned char>(m_text[-1]) == kOwnBuffer && Own()->sharers == 1;
    if (writable && new_length <= static_cast<std::size_t>(Own()->capacity)) {
        // memmove, since text may overlap the characters being written.
        std::memmove(m_text + old_length, text, length);
        m_text[new_length] = '\0';
        Own()->length = static_cast<std::int32_t>(new_length);
        return *this;
    }
    // Room to grow by half again, so that appending piece by piece costs linear time.
    char* const characters = NewOwnBuffer(std::max(new_length, old_length + old_length / 2), c_str(), old_length);
    std::memcpy(characters + old_length, text, length); // text is still where it was
    characters[new_length] = '\0';
    // NewOwnBuffer recorded only the old length. With 10 characters and 1 appended, capacity is
    // max(11, 15) = 15 and the length becomes 11.
    reinterpret_cast<OwnBuffer*>(characters)[-1].length = static_cast<std::int32_t>(new_length);
    Release();
    m_text = characters;
    return *this;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    const int size = GetLength();
    // Clamping first before count keeps first + count within the text: on 5 characters, Mid(3, 10)
    // gives the last 2, and Mid(-2, 3) gives the first 3.
    first = std::clamp(first, 0, size);
    count = std::clamp(count, 0, size - first);
    // Only the whole text gets here, so the copy shares its characters instead of allocating.
    if (count == size)
        return *this;
    return CString(c_str() + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString& CString::TrimLeft()
{
    const int length = GetLength();
    int first = 0;
    while (first < length && IsLeadingSpace(m_text[first]))
        ++first;
    // Text that is all white space leaves length 0, which Assign turns into the empty string.
    if (first > 0)
        Assign(m_text + first, static_cast<std::size_t>(length - first));
    return *this;
}

std::string CString::Formatted(const char* format, const FormatArg* args, std::size_t count)
{
    std::string text;
    std::size_t next = 0;
    // Hands out arguments strictly in order and without conversion: an int given for "%.2f"
    // throws.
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
            // Copies up to the first terminator, so a CString argument with an embedded null
            // character is cut there.
            text.append(take(FormatArg::Kind::Text).text);
            p = percent + 2;
        } else if (std::strncmp(percent, "%.2f", 4) == 0) {
            runtime::AppendFixed2(text, take(FormatArg::Kind::Real).real);
            p = percent + 4;
        } else if (std::strncmp(percent, "%.*g", 4) == 0) {
            // This conversion uses up two arguments, the precision first.
            if (take(FormatArg::Kind::Integer).integer != 15)
                throw std::invalid_argument("CString::Format: %.*g supports precision 15 only");
            runtime::AppendGeneral15(text, take(FormatArg::Kind::Real).real);
            p = percent + 4;
        } else {
            // A lone '%' at the end of the format also lands here.
            throw std::invalid_argument("CString::Format: unsupported conversion");
        }
    }
    if (next != count)
        throw std::invalid_argument("CString::Format: more arguments than conversions");
    return text;
}
