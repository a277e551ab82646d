// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/text_pool.h"

#include "runtime/fresh_pages.h"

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

void TextPool::StartBlock()
{
    const std::size_t size = std::clamp(m_blockSize * 2, kFirstBlockSize, std::size_t{CString::kPoolBlockAlignment});
    static_assert(alignof(CString::PoolBlock) <= CString::kPoolBlockAlignment);
    auto* const block =
        static_cast<CString::PoolBlock*>(::operator new (size, std::align_val_t{CString::kPoolBlockAlignment}));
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

} // namespace runtime
