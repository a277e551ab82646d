// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstddef>

namespace runtime {

// The most a caller should ask PrepareForWriting for at once: enough that a fill of many
// megabytes makes a few hundred requests instead of a fault per page, and little enough
// that memory taken ahead of the values stays small.
inline constexpr std::size_t kWriteAheadBytes = 128 * 1024;

// Asks the system to give the pages under [begin, begin + bytes) their memory now, in one
// request, because they are about to be written: a fill of fresh memory then pays for its
// pages in batches rather than a fault at a time. The memory must be the caller's and
// writable; its contents do not change. The pages are those from the one holding begin to
// the one before the page holding begin + bytes, so requests for adjacent ranges cover
// each page once. Where the system has no such request, this does nothing: the pages come
// at the first write, as they would anyway.
void PrepareForWriting(void* begin, std::size_t bytes) noexcept;

} // namespace runtime
