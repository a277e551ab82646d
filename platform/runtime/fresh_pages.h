// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstddef>

namespace runtime {

// The most a caller should ask PrepareForWriting for at once: enough that a fill of many
// megabytes makes a few hundred requests instead of a fault per page, and little enough
// that memory taken ahead of the values stays small.
inline constexpr std::size_t kWriteAheadBytes = 128 * 1024;

// The size and alignment of the stretches that PrepareFill may hand out as one large page.
inline constexpr std::size_t kLargePageBytes = 2 * 1024 * 1024;
// A fill takes large pages only once it keeps this much: its last large page, filled in
// part, then adds at most half again of what it keeps, and little to a fill of tens of
// megabytes, where large pages save the most.
inline constexpr std::size_t kLargePagesAfter = 4 * 1024 * 1024;

// Asks the system to give the pages under [begin, begin + bytes) their memory now, in one
// request, because they are about to be written: a fill of fresh memory then pays for its
// pages in batches rather than a fault at a time. The memory must be the caller's and
// writable; its contents do not change. The pages are those from the one holding begin to
// the one before the page holding begin + bytes, so requests for adjacent ranges cover
// each page once. Where the system has no such request, this does nothing: the pages come
// at the first write, as they would anyway.
void PrepareForWriting(void* begin, std::size_t bytes) noexcept;

// For a fill that runs from at towards end through fresh memory of the caller's, has just
// reached at and keeps `kept` bytes so far: prepares the memory from at on and returns how
// far it did, never past end. Mostly that is a run of kWriteAheadBytes. Once the fill
// keeps kLargePagesAfter, an aligned kLargePageBytes stretch that begins within that run
// and ends before end is asked for as one large page where the system has them: one fault
// and one clearing of memory instead of five hundred. The pages before the stretch are
// prepared as ordinary ones, and none of the stretch's is touched before it is asked for.
char* PrepareFill(char* at, char* end, std::size_t kept) noexcept;

} // namespace runtime
