// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

// Small C++20 library pieces that an older standard library (the browser build's libc++ 13)
// lacks. Each is the library's own where the library has it, as its feature-test macro
// says, and an equivalent written here only where it does not; callers use these names and
// get the same behaviour either way.

#include <bit>
#include <compare>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <version>

namespace runtime {

// std::bit_cast: the same bits read as another type of the same size.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// std::make_unique_for_overwrite for an array: storage whose elements are left
// uninitialised, for a buffer that is written before it is read.
template <class T>
requires std::is_unbounded_array_v<T> std::unique_ptr<T> MakeUniqueForOverwrite(std::size_t count)
{
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<T>(count);
#else
    return std::unique_ptr<T>(new std::remove_extent_t<T>[count]);
#endif
}

// string_view's operator<=>: byte by byte as unsigned characters, then the shorter first.
constexpr std::strong_ordering CompareViews(std::string_view a, std::string_view b) noexcept
{
#if defined(__cpp_lib_three_way_comparison)
    return a <=> b;
#else
    return a.compare(b) <=> 0;
#endif
}

} // namespace runtime
