// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// The two conversions of doubles to and from text that the number rules are built on, with
// the standard library's meaning: the library's own std::to_chars and std::from_chars where
// it has them for floating point, the runtime's exact ones (float_chars_fallback.h) where
// it does not.

#include "runtime/float_chars_fallback.h"

#include <charconv>
#include <system_error>
#include <version>

namespace runtime {

// std::to_chars(first, last, value, std::chars_format::scientific, precision).
inline std::to_chars_result ToCharsScientific(char* first, char* last, double value, int precision)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
    return fallback::ToCharsScientific(first, last, value, precision);
#endif
}

// std::from_chars(first, last, value) for the general format.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return fallback::FromChars(first, last, value);
#endif
}

} // namespace runtime
