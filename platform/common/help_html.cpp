// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_html.h"

#include <string_view>

namespace platform {

namespace {

// Works byte by byte, which is sound for UTF-8: every byte of a multi-byte character is above the
// ASCII range, so none can match a case and all pass through unchanged.
void AppendEscaped(std::string& html, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
}

void AppendRuns(std::string& html, const std::vector<HelpRun>& runs)
{
    for (const HelpRun& run : runs) {
        // Bold opens before the link and closes after it, so a run that is both comes out properly
        // nested.
        if (run.bold)
            html += "<b>";
        // Tests whether a link is present, not its value, so a link to context 0 is still written.
        if (run.link)
            html += "<a href=\"topic:" + std::to_string(*run.link) + "\">";
        AppendEscaped(html, run.text);
        if (run.link)
            html += "</a>";
        if (run.bold)
            html += "</b>";
    }
}

struct Tags {
    std::string_view open, close;
};

// The views refer to string literals, so they stay valid after the return.
Tags TagsOf(HelpParagraph::Style style)
{
    switch (style) {
    case HelpParagraph::Style::Title:
        return {"<h2>", "</h2>\n"};
    case HelpParagraph::Style::Heading:
        return {"<h3>", "</h3>\n"};
    case HelpParagraph::Style::Bullet:
        return {"<p class=\"bullet\">&#8226;&#160;", "</p>\n"};
    case HelpParagraph::Style::Preformatted:
        return {"<pre>", "</pre>\n"};
    // Body shares the return after the switch, which also gives any value outside the enumeration
    // plain paragraph tags.
    case HelpParagraph::Style::Body:
        break;
    }
    return {"<p>", "</p>\n"};
}

} // namespace

std::string PageHtml(const HelpPage& page)
{
    std::string html;
    for (const HelpParagraph& paragraph : page.paragraphs) {
        const Tags tags = TagsOf(paragraph.style);
        html += tags.open;
        AppendRuns(html, paragraph.runs);
        html += tags.close;
    }
    return html;
}

} // namespace platform
