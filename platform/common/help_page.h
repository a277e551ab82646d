// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_file.h"
#include "common/help_history.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A page of the help window as every window system lays it out: paragraphs of runs, each
// run plain or bold and maybe a link. The structure is flat on purpose: a list item is a
// paragraph of its own, not an item of a list, because some toolkits lay out a list at a
// cost that grows with the square of its length.
namespace platform {

struct HelpRun {
    std::string text; // UTF-8, shown as it stands: no character of it is markup
    bool bold = false;
    std::optional<std::uint32_t> link; // the context of the topic it leads to
};

struct HelpParagraph {
    enum class Style { Title, Heading, Body, Bullet, Preformatted } style = Style::Body;
    std::vector<HelpRun> runs; // preformatted: one run, its lines parted by '\n'
};

struct HelpPage {
    std::string title;                     // what the page is called: the topic's title, or "Contents"
    std::vector<HelpParagraph> paragraphs; // the first shows the title
};

HelpPage TopicPage(const HelpTopic& topic);

// Every topic of the file, in the file's order, each a list item that links to it.
HelpPage ContentsPage(const HelpFile& file);

// The page of a place: its topic's, or the contents for the contents and for a context the
// file lacks (a file read again may have lost a topic the history still names).
HelpPage PageAt(const HelpFile& file, const HelpPlace& place);

} // namespace platform
