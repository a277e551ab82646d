// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_history.h"

namespace platform {

void HelpHistory::Go(const HelpPlace& place)
{
    if (const HelpPlace* current = Current(); current && *current == place)
        return;
    // On an empty way, resize(1) would add a default place nobody visited. Otherwise, with four
    // places and m_at 1, the way is cut to two and place lands at index 2.
    if (!m_places.empty())
        m_places.resize(m_at + 1);
    m_places.push_back(place);
    m_at = m_places.size() - 1;
}

bool HelpHistory::Back()
{
    if (!CanGoBack())
        return false;
    --m_at;
    return true;
}

bool HelpHistory::Forward()
{
    if (!CanGoForward())
        return false;
    ++m_at;
    return true;
}

} // namespace platform
