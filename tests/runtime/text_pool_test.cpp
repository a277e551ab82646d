// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/text_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(int i) { return "Tank " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), '.'); }

// Enough texts to fill blocks of every size, the largest past the point where they take
// large pages, kept after the pool is gone (the sanitizer build catches a block freed
// while one of its strings lives, or never freed).
TEST(TextPool, StringsOutliveThePoolAndKeepTheirText)
{
    constexpr int kTexts = 300'000; // about 10 MB
    std::vector<CString> kept;
    {
        runtime::TextPool pool;
        for (int i = 0; i < kTexts; ++i) {
            const std::string text = Text(i);
            kept.push_back(pool.Make(text.data(), text.size()));
        }
    }
    for (int i = 0; i < kTexts; ++i) {
        ASSERT_EQ(kept[static_cast<std::size_t>(i)].str(), Text(i)) << i;
        ASSERT_EQ(kept[static_cast<std::size_t>(i)].GetLength(), static_cast<int>(Text(i).size()));
    }
    kept.erase(kept.begin(), kept.begin() + kTexts / 2); // frees the first blocks only
    EXPECT_EQ(kept.front().str(), Text(kTexts / 2));
}

TEST(TextPool, LengthsAtTheEdges)
{
    runtime::TextPool pool;
    const std::string cases[] = {
        "", "x", std::string(254, 'a'), std::string(255, 'b'), std::string(100000, 'c'), std::string("a\0\xff", 3)};
    for (const std::string& text : cases) {
        const CString made = pool.Make(text.data(), text.size());
        EXPECT_EQ(made.str(), text);
        EXPECT_EQ(made.IsEmpty(), text.empty());
    }
}

TEST(TextPool, AChangedStringTakesCharactersOfItsOwn)
{
    runtime::TextPool pool;
    const CString first = pool.Make("first", 5);
    const CString second = pool.Make("second", 6);
    CString changed = first;
    changed += "!";
    CString trimmed = pool.Make("  third", 7);
    trimmed.TrimLeft();
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
    EXPECT_EQ(changed, "first!");
    EXPECT_EQ(trimmed, "third");
    EXPECT_EQ(pool.Make("fourth", 6), "fourth"); // written after them, over nothing of theirs
    EXPECT_EQ(second, "second");
}

} // namespace
