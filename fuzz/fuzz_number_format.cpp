// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
// Any bytes as doubles, eight at a time: both formatters against the exact models.
#include "runtime/number_text.h"
#include "tests/runtime/number_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Compares whole strings and aborts at the first mismatch, which libFuzzer reports as a crash; %a
// prints a finite value exactly, in hexadecimal.
void Check(const char* what, double value, const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return;
    std::fprintf(stderr, "%s of %a: got %s, want %s\n", what, value, actual.c_str(), expected.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Leftover bytes are ignored: 20 bytes give two doubles, fewer than eight give none.
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value = 0;
        // Copied because data may be unaligned for a double; NaNs, infinities and subnormals get
        // through too.
        std::memcpy(&value, data + at, sizeof value);
        std::string fixed;
        runtime::AppendFixed2(fixed, value);
        Check("%.2f", value, fixed, reference::Fixed2(value));
        std::string general;
        runtime::AppendGeneral15(general, value);
        Check("%.*g", value, general, reference::General15(value));
    }
    return 0;
}
