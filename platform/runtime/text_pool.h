// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "cstring.h"

#include <cstddef>

namespace runtime {

// Makes strings whose characters are packed side by side in shared blocks, for many short
// texts that are kept together, such as a catalogue's names: such a string costs its
// length and two bytes (a length byte and the terminator) instead of a buffer of its own.
// Blocks start small and double up to 64 KiB, so a few texts take little room. The strings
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
    void StartBlock(std::size_t size);

    CString::PoolBlock* m_block = nullptr; // the block being filled; the pool shares it
    std::size_t m_blockSize = 0;
    std::size_t m_kept = 0; // the size of the blocks filled before this one
    char* m_next = nullptr; // its first free byte
    char* m_end = nullptr;
    char* m_prepared = nullptr; // the end of the block's memory prepared for the fill
};

} // namespace runtime
