// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_page.h"

#include <string>

// A help page as an HTML fragment for a rich-text viewer.
namespace platform {

// Every character of the page's text is escaped, so none of it is markup; the only links
// are to topics, written "topic:<context>". List items are paragraphs of the class
// "bullet", their bullet and a no-break space in front, which a viewer's style sheet may
// indent.
std::string PageHtml(const HelpPage& page);

} // namespace platform
