// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The way a reader takes through the help, as every help window keeps it: the places shown,
// in order, and where on that way the window stands, for Back and Forward to retrace.
namespace platform {

// A place the help window shows: a topic, by its context, or the contents.
struct HelpPlace {
    bool contents = false;
    std::uint32_t context = 0; // a topic's; 0 for the contents

    static HelpPlace Topic(std::uint32_t context) { return {false, context}; }
    static HelpPlace Contents() { return {true, 0}; }
    bool operator==(const HelpPlace&) const = default;
};

class HelpHistory {
public:
    // A new place: the places ahead of the one shown are dropped, as a new way begins
    // there. Going to the place already shown changes nothing.
    void Go(const HelpPlace& place);
    // A step back or forward; false, and nothing changes, at either end of the way.
    bool Back();
    bool Forward();

    bool CanGoBack() const { return m_at > 0; }
    bool CanGoForward() const { return m_at + 1 < m_places.size(); }
    // The place shown; null before the first.
    const HelpPlace* Current() const { return m_places.empty() ? nullptr : &m_places[m_at]; }

private:
    std::vector<HelpPlace> m_places;
    std::size_t m_at = 0; // within m_places once it holds any
};

} // namespace platform
