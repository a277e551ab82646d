// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "object.h"

#include <cassert>
#include <utility>
#include <vector>

// An ordered, growable array of values, indexed from 0. Storage grows geometrically, so n
// appends cost O(n) copies in all.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Appends a copy of the value and returns its index. An argument taken by value is
    // already the copy, so it moves in rather than being copied a second time.
    int Add(ARG_TYPE value)
    {
        m_items.push_back(std::move(value));
        return GetSize() - 1;
    }

    const TYPE& GetAt(int index) const
    {
        assert(index >= 0 && index < GetSize());
        return m_items[static_cast<std::size_t>(index)];
    }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index)
    {
        assert(index >= 0 && index < GetSize());
        return m_items[static_cast<std::size_t>(index)];
    }

    void RemoveAll() { m_items.clear(); }

private:
    std::vector<TYPE> m_items;
};
