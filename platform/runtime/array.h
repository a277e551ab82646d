// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "runtime/fresh_pages.h"
#include "runtime/object.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// An ordered, growable array of values, indexed from 0.
//
// The values live in segments that double in size: 16, 32, 64 and so on. Growing adds a
// segment and never moves or copies a value already stored, so n appends cost n copies in
// all, a value keeps its address, and storage never exceeds about twice what the values
// need. A new segment's memory is not written until values go into it, so the part a
// catalogue does not fill costs address space, not pages. In a large segment, the pages
// for the next hundred kilobytes or so of values are asked for together as the fill
// reaches them, rather than faulted in one at a time, and once the array holds megabytes,
// as whole large pages (see runtime::PrepareFill); nothing further ahead is taken.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& other) : CObject()
    {
        for (int i = 0; i < other.GetSize(); ++i)
            Add(other[i]);
    }
    CArray(CArray&& other) noexcept : CObject() { Take(other); }
    CArray& operator=(const CArray& other)
    {
        if (this != &other) {
            CArray copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    CArray& operator=(CArray&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            Take(other);
        }
        return *this;
    }
    ~CArray() override { RemoveAll(); }

    int GetSize() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }

    // Appends a copy of the value and returns its index. An argument taken by value is
    // already the copy, so it moves in rather than being copied a second time. If the copy
    // or the storage for it throws, the array stays as it was.
    int Add(ARG_TYPE value)
    {
        const Slot slot = SlotOf(m_size);
        if (slot.segment == m_segmentCount) {
            m_segments[slot.segment] = std::allocator<TYPE>().allocate(SegmentSize(slot.segment));
            ++m_segmentCount;
            m_prepared = reinterpret_cast<char*>(m_segments[slot.segment]);
        }
        TYPE* const place = m_segments[slot.segment] + slot.offset;
        if (reinterpret_cast<char*>(place + 1) > m_prepared && SegmentSize(slot.segment) > kValuesAhead)
            m_prepared =
                runtime::PrepareFill(reinterpret_cast<char*>(place),
                                     reinterpret_cast<char*>(m_segments[slot.segment] + SegmentSize(slot.segment)),
                                     static_cast<std::size_t>(m_size) * sizeof(TYPE));
        ::new (static_cast<void*>(place)) TYPE(std::move(value));
        return m_size++;
    }

    const TYPE& GetAt(int index) const
    {
        assert(index >= 0 && index < GetSize());
        const Slot slot = SlotOf(index);
        return m_segments[slot.segment][slot.offset];
    }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return const_cast<TYPE&>(GetAt(index)); }

    void RemoveAll()
    {
        for (int i = 0; i < m_size; ++i)
            (*this)[i].~TYPE();
        for (int s = 0; s < m_segmentCount; ++s)
            std::allocator<TYPE>().deallocate(m_segments[s], SegmentSize(s));
        m_size = 0;
        m_segmentCount = 0;
    }

private:
    static constexpr unsigned kFirstSegmentBits = 4;
    // Segments 0 to 27 hold 16 x (2^28 - 1) values, more than an int index reaches.
    static constexpr int kMaxSegments = 28;
    // The values whose pages are asked for at once: a power of two, so a segment larger
    // than this holds a whole number of such runs.
    static constexpr std::size_t kValuesAhead =
        std::bit_floor(std::max<std::size_t>(1, runtime::kWriteAheadBytes / sizeof(TYPE)));

    struct Slot {
        int segment;
        std::size_t offset;
    };
    static std::size_t SegmentSize(int segment) { return std::size_t{1} << (kFirstSegmentBits + segment); }
    // Segment s starts at index 16 x (2^s - 1).
    static Slot SlotOf(int index)
    {
        const auto position = static_cast<std::size_t>(index) + (std::size_t{1} << kFirstSegmentBits);
        const int segment = std::bit_width(position) - 1 - static_cast<int>(kFirstSegmentBits);
        return {segment, position - SegmentSize(segment)};
    }

    void Take(CArray& other) noexcept
    {
        std::copy(other.m_segments, other.m_segments + other.m_segmentCount, m_segments);
        m_segmentCount = std::exchange(other.m_segmentCount, 0);
        m_prepared = std::exchange(other.m_prepared, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }

    TYPE* m_segments[kMaxSegments] = {};
    char* m_prepared = nullptr; // the end of the last segment's memory prepared for the fill
    int m_segmentCount = 0;
    int m_size = 0;
};
