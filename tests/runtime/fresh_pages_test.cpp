// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "array.h"
#include "fresh_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

// Asking for pages ahead of writing them never changes what they hold, whatever the range's
// alignment, and the ranges at both ends of the memory are the caller's only.
TEST(FreshPages, PreparingKeepsTheContents)
{
    std::vector<unsigned char> memory(3 * runtime::kWriteAheadBytes + 12345);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<unsigned char>(i * 7 + 1);
    const struct {
        std::size_t from, bytes;
    } ranges[] = {{0, memory.size()}, {3, 1}, {5, runtime::kWriteAheadBytes}, {memory.size() - 4097, 4097}, {17, 0}};
    for (const auto& range : ranges)
        runtime::PrepareForWriting(memory.data() + range.from, range.bytes);
    for (std::size_t i = 0; i < memory.size(); ++i)
        ASSERT_EQ(memory[i], static_cast<unsigned char>(i * 7 + 1)) << i;
}

// Values large enough that a fill crosses many runs of prepared pages, in segments large
// and small: each keeps what was stored.
TEST(FreshPages, ArrayFillAcrossPreparedRuns)
{
    using Page = std::array<int, 1024>;
    CArray<Page> pages;
    constexpr int kCount = 3000;
    for (int i = 0; i < kCount; ++i) {
        Page page;
        page.fill(i);
        pages.Add(page);
    }
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(pages[i].front() == i && pages[i].back() == i) << i;
}

} // namespace
