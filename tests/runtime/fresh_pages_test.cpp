// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/array.h"
#include "runtime/fresh_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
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

// A fill that prepares its memory step by step, from starts at any distance from a large
// page's edge: each step moves on and stays inside the memory, a fill that keeps enough
// takes each whole aligned stretch in one step, and nothing written before changes.
TEST(FreshPages, PrepareFillStepsThroughTheMemoryOnly)
{
    constexpr std::size_t kLarge = runtime::kLargePageBytes;
    constexpr std::size_t kBytes = 3 * kLarge + 12345;
    const auto release = [](void* block) { ::operator delete (block, std::align_val_t{kLarge}); };
    const std::unique_ptr<void, decltype(release)> owner(::operator new (kBytes, std::align_val_t{kLarge}), release);
    char* const memory = static_cast<char*>(owner.get());
    for (std::size_t i = 0; i < kBytes; i += 997)
        memory[i] = static_cast<char>(i % 251);
    for (const std::size_t kept : {std::size_t{0}, runtime::kLargePagesAfter}) {
        for (const std::size_t first : {std::size_t{0}, std::size_t{1}, kLarge - 4096, kLarge - 1, kLarge + 100}) {
            std::size_t wholeStretches = 0;
            for (char* at = memory + first; at < memory + kBytes;) {
                char* const next = runtime::PrepareFill(at, memory + kBytes, kept);
                ASSERT_GT(next, at);
                ASSERT_LE(next, memory + kBytes);
                if (next - at >= static_cast<std::ptrdiff_t>(kLarge))
                    ++wholeStretches;
                at = next;
            }
            // The stretches that begin at or after the first step's start and end in time.
            const std::size_t stretches = (kBytes / kLarge) - (first + kLarge - 1) / kLarge;
            EXPECT_EQ(wholeStretches, kept > 0 ? stretches : 0) << "kept " << kept << ", first " << first;
        }
    }
    for (std::size_t i = 0; i < kBytes; i += 997)
        ASSERT_EQ(memory[i], static_cast<char>(i % 251)) << i;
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
