// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// What the randomised comparisons share: how many values to try, the two formatters as
// functions, a mismatch log that reports the first few failures, random doubles.

#include "runtime/number_text.h"
#include "tests/runtime/random_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace exactness {

#ifdef REEFWISE_SLOW_BUILD
constexpr int kCountDivisor = 10; // sanitizers and unoptimised code: same paths, fewer values
#else
constexpr int kCountDivisor = 1;
#endif

constexpr int Count(int release_count) { return release_count / kCountDivisor; }

inline std::string Fixed2(double value)
{
    std::string text;
    runtime::AppendFixed2(text, value);
    return text;
}

inline std::string General15(double value)
{
    std::string text;
    runtime::AppendGeneral15(text, value);
    return text;
}

// Collects mismatches and reports the first few, so that a broken rule does not print a
// million failures.
class MismatchLog {
public:
    explicit MismatchLog(const char* what) : m_what(what) {}
    ~MismatchLog() { EXPECT_EQ(m_count, 0) << m_what << ": " << m_count << " mismatches"; }
    template <class T>
    void Check(const T& actual, const T& expected, double value)
    {
        if (actual == expected)
            return;
        if (++m_count <= 5) {
            char bits[32];
            std::snprintf(bits, sizeof bits, "%a", value);
            ADD_FAILURE() << m_what << " for " << bits << ": got " << actual << ", want " << expected;
        }
    }

private:
    const char* m_what;
    int m_count = 0;
};

} // namespace exactness
