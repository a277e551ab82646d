// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "text_pool.h"

#include "fresh_pages.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace runtime {

namespace {

constexpr std::size_t kFirstBlockSize = 4 * 1024;
constexpr std::size_t kSmallBlockSize = 64 * 1024;

} // namespace

TextPool::~TextPool()
{
    if (m_block)
        CString::ReleaseBlock(m_block);
}

void TextPool::StartBlock(std::size_t size)
{
    static_assert(alignof(CString::PoolBlock) <= CString::kPoolBlockAlignment);
    auto* const block = static_cast<CString::PoolBlock*>(
        ::operator new(size, std::align_val_t{CString::kPoolBlockAlignment}));
    char* const start = reinterpret_cast<char*>(block);
    m_kept += m_blockSize;
    // The first, small blocks of a pool of a few names fault their pages in as they go; the
    // larger ones a catalogue's worth of names fills are prepared ahead of the fill, before
    // even the head is written, so that a whole block can still become one large page.
    m_prepared = size > kSmallBlockSize ? PrepareFill(start, start + size, m_kept) : start + size;
    block->sharers = 1;
    if (m_block)
        CString::ReleaseBlock(m_block);
    m_block = block;
    m_blockSize = size;
    m_next = reinterpret_cast<char*>(block + 1);
    m_end = start + size;
}

CString TextPool::Make(const char* text, std::size_t length)
{
    if (length == 0 || length > static_cast<std::size_t>(CString::kMaxPooledLength))
        return CString(std::string_view(text, length));
    const std::size_t room = length + 2;
    if (static_cast<std::size_t>(m_end - m_next) < room)
        StartBlock(std::clamp(m_blockSize * 2, kFirstBlockSize, std::size_t{CString::kPoolBlockAlignment}));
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
