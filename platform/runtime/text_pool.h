// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/cstring.h"

#include "runtime/fresh_pages.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace runtime {

// Makes strings whose characters are packed side by side in shared blocks, for many short
// texts that are kept together, such as a catalogue's names: such a string costs its
// length and two bytes (a length byte and the terminator) instead of a buffer of its own.
// Blocks start small and double up to 2 MiB, so a few texts take little room and many
// fill large pages (see PrepareFill). The strings
// behave as any other CString and stay valid after the pool is gone: a block is freed when
// the last string in it is. Packed characters are never written again; a string that
// changes takes characters of its own.
class TextPool {
public:
    TextPool() = default;
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // A string holding the length characters at text. Empty text gives the empty string,
    // and text longer than a length byte can say gets a buffer of its own.
    CString Make(const char* text, std::size_t length);

private:
    // Starts a block twice the size of the last, from 4 KiB up to the largest.
    void StartBlock();

    CString::PoolBlock* m_block = nullptr; // the block being filled; the pool shares it
    std::size_t m_blockSize = 0;
    std::size_t m_kept = 0; // the size of the blocks filled before this one
    char* m_next = nullptr; // its first free byte
    char* m_end = nullptr;
    char* m_prepared = nullptr; // the end of the block's memory prepared for the fill
};

// Inline, as a loader makes one for each record it keeps.
inline CString TextPool::Make(const char* text, std::size_t length)
{
    if (length == 0 || length > static_cast<std::size_t>(CString::kMaxPooledLength))
        return CString(std::string_view(text, length));
    const std::size_t room = length + 2;
    if (static_cast<std::size_t>(m_end - m_next) < room)
        StartBlock();
    if (m_next + room > m_prepared)
        m_prepared = PrepareFill(m_next, m_end, m_kept);
    m_next[0] = static_cast<char>(length);
    char* const characters = m_next + 1;
    std::memcpy(characters, text, length);
    characters[length] = '\0';
    m_next += room;
    ++m_block->sharers;
    CString made;
    made.m_text = characters;
    return made;
}

} // namespace runtime
