// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/fresh_pages.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace runtime {

namespace {

// Asks for the stretch at begin to be one large page when it is first written.
void AskForLargePage([[maybe_unused]] char* begin) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Refused where large pages are switched off; the stretch then takes ordinary pages.
    ::madvise(begin, kLargePageBytes, MADV_HUGEPAGE);
#endif
}

} // namespace

#if defined(__linux__)

void PrepareForWriting(void* begin, std::size_t bytes) noexcept
{
    // Older kernels refuse the request (EINVAL); then the pages fault in one by one as before.
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

#else

void PrepareForWriting(void*, std::size_t) noexcept {}

#endif

char* PrepareFill(char* at, char* end, std::size_t kept) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    const auto left = static_cast<std::size_t>(end - at);
    const std::size_t run = std::min(kWriteAheadBytes, left);
    const std::size_t toLarge = ((address + kLargePageBytes - 1) & ~(kLargePageBytes - 1)) - address;
    if (kept < kLargePagesAfter || toLarge >= run || toLarge + kLargePageBytes > left) {
        PrepareForWriting(at, run);
        return at + run;
    }
    // The pages before the stretch stay ordinary; none of the stretch's is touched before it
    // is asked for whole.
    PrepareForWriting(at, toLarge);
    char* const stretch = at + toLarge;
    AskForLargePage(stretch);
    PrepareForWriting(stretch, kLargePageBytes);
    return stretch + kLargePageBytes;
}

} // namespace runtime
