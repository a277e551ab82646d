// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/library_fallbacks.h"
#include "runtime/types.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {
class TextPool;
}

// Single-byte text with value semantics. A copy is its own text: changing one leaves the
// other as it was.
//
// The string is one pointer. An empty string holds none and owns nothing. Any other points
// at its characters, which a terminator follows and a count of the strings sharing them
// precedes: a copy is that count's increment, and a string whose characters are shared
// takes characters of its own before it changes. The characters sit either in a buffer of
// their own or packed with others in a block of a runtime::TextPool, which the block's
// strings hold together. Counts are plain integers: strings are shared on one thread only,
// as the program runs on one.
class CString {
public:
    CString() noexcept = default;
    CString(const char* text);
    CString(const char* text, int length);
    explicit CString(std::string_view text);
    CString(const CString& other) noexcept : m_text(other.m_text) { Share(); }
    CString(CString&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}
    CString& operator=(const CString& other) noexcept
    {
        other.Share(); // first, so that assigning a string to itself keeps its text
        Release();
        m_text = other.m_text;
        return *this;
    }
    CString& operator=(CString&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_text = std::exchange(other.m_text, nullptr);
        }
        return *this;
    }
    ~CString() { Release(); }

    int GetLength() const noexcept
    {
        if (!m_text)
            return 0;
        const auto kind = static_cast<unsigned char>(m_text[-1]);
        return kind == kOwnBuffer ? Own()->length : kind;
    }
    BOOL IsEmpty() const noexcept { return m_text == nullptr; }
    void Empty() noexcept
    {
        Release();
        m_text = nullptr;
    }
    // index may be GetLength(), which gives the terminator.
    char GetAt(int index) const { return c_str()[index]; }
    char operator[](int index) const { return GetAt(index); }

    // The text with its terminator, valid until the string next changes.
    operator const char*() const noexcept { return c_str(); }
    const char* c_str() const noexcept { return m_text ? m_text : ""; }
    std::string str() const { return std::string(view()); }
    std::string_view view() const noexcept { return {c_str(), static_cast<std::size_t>(GetLength())}; }

    // Characters from first to the end, or count of them; both clamp to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    // Drops leading white space: space, \t, \n, \v, \f, \r.
    CString& TrimLeft();

    CString& operator=(const char* text);
    CString& operator+=(const CString& text) { return Append(text.c_str(), text.GetLength()); }
    CString& operator+=(const char* text);
    CString& operator+=(char c) { return Append(&c, 1); }

    // printf-style formatting with the conversions the program uses: "%s" (a const char*
    // or a CString), "%.2f" and "%.*g" (an int precision, then a double), and "%%". The
    // numbers follow runtime::AppendFixed2 and runtime::AppendGeneral15 ("%.*g" supports
    // precision 15 only). Any other conversion is a programming error and throws
    // std::invalid_argument.
    template <class... Args>
    void Format(const char* format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        const std::string text = Formatted(format, list, sizeof...(Args));
        Assign(text.data(), text.size());
    }
    // The same, appended to the text.
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        const std::string text = Formatted(format, list, sizeof...(Args));
        Append(text.data(), text.size());
    }

    friend bool operator==(const CString& a, const CString& b) noexcept
    {
        return a.m_text == b.m_text || a.view() == b.view();
    }
    friend bool operator==(const CString& a, const char* b) { return a.view() == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) noexcept
    {
        return runtime::CompareViews(a.view(), b.view());
    }

private:
    friend class runtime::TextPool;

    // The byte just before the characters tells where they live: kOwnBuffer for a buffer of
    // their own, which the header below precedes, or else the length (1 to kMaxPooledLength)
    // of text packed in a pool block.
    static constexpr unsigned char kOwnBuffer = 0xFF;
    static constexpr int kMaxPooledLength = kOwnBuffer - 1;
    struct OwnBuffer {
        std::uint32_t sharers;
        std::int32_t length;
        std::int32_t capacity; // characters it holds room for, the terminator not counted
        unsigned char unused[3];
        unsigned char kind; // kOwnBuffer, the byte just before the characters
    };
    static_assert(sizeof(OwnBuffer) == 16);
    // The head of a pool block. Blocks are aligned to kPoolBlockAlignment and no larger, so
    // packed characters find their block by rounding their address down.
    struct PoolBlock {
        std::size_t sharers; // the strings in the block, and the pool while it appends to it
    };
    static constexpr std::uintptr_t kPoolBlockAlignment = 2 * 1024 * 1024;

    OwnBuffer* Own() const noexcept { return reinterpret_cast<OwnBuffer*>(m_text) - 1; }
    static PoolBlock* BlockOf(const char* characters) noexcept
    {
        return reinterpret_cast<PoolBlock*>(reinterpret_cast<std::uintptr_t>(characters) & ~(kPoolBlockAlignment - 1));
    }
    // Counts a sharer of the block out; the last one frees it.
    static void ReleaseBlock(PoolBlock* block) noexcept
    {
        if (--block->sharers == 0)
            FreeBlock(block);
    }
    static void FreeBlock(PoolBlock* block) noexcept;
    void Share() const noexcept
    {
        if (!m_text)
            return;
        if (static_cast<unsigned char>(m_text[-1]) == kOwnBuffer)
            ++Own()->sharers;
        else
            ++BlockOf(m_text)->sharers;
    }
    // Counts this string out of its characters' sharers, here because most releases only
    // count down; the last sharer frees them.
    void Release() noexcept
    {
        if (!m_text)
            return;
        if (static_cast<unsigned char>(m_text[-1]) != kOwnBuffer)
            ReleaseBlock(BlockOf(m_text));
        else if (--Own()->sharers == 0)
            FreeOwn();
    }
    void FreeOwn() noexcept;
    // Replaces the text with length characters from text, which may lie inside it.
    CString& Assign(const char* text, std::size_t length);
    // Appends length characters from text, which may lie inside it.
    CString& Append(const char* text, std::size_t length);
    // A new buffer with room for capacity characters, holding the first length of text.
    static char* NewOwnBuffer(std::size_t capacity, const char* text, std::size_t length);

    struct FormatArg {
        enum class Kind { None, Text, Integer, Real } kind = Kind::None;
        const char* text = nullptr;
        long long integer = 0;
        double real = 0.0;

        FormatArg() = default;
        FormatArg(const char* t) : kind(Kind::Text), text(t ? t : "") {}
        FormatArg(const CString& s) : kind(Kind::Text), text(s.c_str()) {}
        FormatArg(int i) : kind(Kind::Integer), integer(i) {}
        FormatArg(double d) : kind(Kind::Real), real(d) {}
    };

    // Builds the text apart from the string: an argument may be this string's own text, and
    // a conversion that throws must leave the string as it was.
    static std::string Formatted(const char* format, const FormatArg* args, std::size_t count);

    char* m_text = nullptr; // null exactly when the text is empty
};

inline CString operator+(CString a, const CString& b)
{
    a += b;
    return a;
}
