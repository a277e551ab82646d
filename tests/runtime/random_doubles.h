// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/library_fallbacks.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// The one generator of random doubles for the tests and the benchmarks: finite values of
// uniformly random bit patterns, so every exponent and every mantissa is as likely, the
// same for the same seed on every machine.
namespace exactness {

inline std::vector<double> RandomBitPatterns(int count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    while (values.size() < static_cast<std::size_t>(count)) {
        const double value = runtime::BitCast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}

} // namespace exactness
