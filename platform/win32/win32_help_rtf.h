// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_page.h"

#include <cstdint>
#include <string>
#include <vector>

// A help page as rich text (RTF) for the system's rich-text control, streamed in at once:
// the control then wraps the page once, where a call per run of text costs a round of its
// own (under Wine about a third of a millisecond each, seconds for a long topic).
namespace platform::win32 {

// A link's characters in the control, [first, last), and the topic it leads to. The control
// counts UTF-16 units, and one for each paragraph's end, bullet and tab.
struct RichTextLink {
    long first = 0, last = 0;
    std::uint32_t context = 0;
};

struct RichTextPage {
    std::string rtf;                 // ASCII: every other character written as \uN
    std::vector<RichTextLink> links; // in text order
};

struct RichTextFonts {
    std::string face;        // the body's font; a name RTF cannot hold as it stands falls back to the dialogs' font
    int bodyHalfPoints = 18; // its size
};

// Every character of the page is text: the RTF marks are escaped, the control characters
// below U+0020 other than the tab shown as U+FFFD (a CR would end a paragraph and a NUL
// cut the text, and either would put the links out of step).
RichTextPage PageRichText(const HelpPage& page, const RichTextFonts& fonts);

} // namespace platform::win32
