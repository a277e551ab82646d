// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "runtime/array.h"
#include "runtime/cstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CStringArray = CArray<CString, CString>;

// The number makes each value different, so an element in the wrong place shows up.
CString Value(int i) { return CString(std::to_string(i) + " with enough text to need a buffer"); }

// Across many segment boundaries: values in order, addresses that never move.
TEST(Array, AddKeepsOrderAndAddresses)
{
    CStringArray values;
    std::vector<const CString*> addresses;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(values.Add(Value(i)), i);
        // Taken right after the element is added and compared only when all 5000 are in, so growth
        // that moved an element would be caught below.
        addresses.push_back(&values[i]);
    }
    ASSERT_EQ(values.GetSize(), 5000);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(values[i], Value(i)) << i;
        ASSERT_EQ(&values.GetAt(i), addresses[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(Array, CopiesAndMovesAreWholeArrays)
{
    CStringArray original;
    for (int i = 0; i < 100; ++i)
        original.Add(Value(i));
    CStringArray copied(original);
    CStringArray assigned;
    // Gives the target an element first: assignment must replace it, leaving 100 elements and not
    // 101.
    assigned.Add(Value(-1));
    assigned = original;
    // Changed after both copies were made. If either shared its elements with the original, its
    // first value would now read "changed" in the loop below.
    original[0] = "changed";
    CStringArray moved(std::move(copied));
    EXPECT_EQ(copied.GetSize(), 0);
    for (const CStringArray* array : {&assigned, &moved}) {
        ASSERT_EQ(array->GetSize(), 100);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ((*array)[i], Value(i));
    }
    EXPECT_EQ(original[0], "changed");
}

TEST(Array, RemoveAllEmptiesAndTheArrayFillsAgain)
{
    CStringArray values;
    for (int i = 0; i < 40; ++i)
        values.Add(Value(i));
    values.RemoveAll();
    EXPECT_TRUE(values.IsEmpty());
    // Add returns the index of the new element, so 0 shows that counting starts over.
    EXPECT_EQ(values.Add(Value(7)), 0);
    EXPECT_EQ(values[0], Value(7));
}

} // namespace
