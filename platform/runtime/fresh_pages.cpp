// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "fresh_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace runtime {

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

} // namespace runtime
