// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_page.h"

#include "common/help_html.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::HelpPage;
using platform::HelpParagraph;
using platform::HelpPlace;
using Style = HelpParagraph::Style;

platform::HelpFile Parsed(const std::string& text)
{
    platform::HelpParseResult parsed = platform::ParseHelpFile(text);
    EXPECT_TRUE(parsed.file) << parsed.error;
    return parsed.file ? std::move(*parsed.file) : platform::HelpFile{};
}

// A paragraph as one line: its style's letter, then each run, "*" before a bold one and
// "->N" after a link.
std::string Described(const HelpParagraph& paragraph)
{
    std::string line(1, "THBLP"[static_cast<int>(paragraph.style)]);
    for (const platform::HelpRun& run : paragraph.runs) {
        line += run.bold ? " *'" : " '";
        line += run.text;
        line += '\'';
        if (run.link)
            line += "->" + std::to_string(*run.link);
    }
    return line;
}

std::vector<std::string> Described(const HelpPage& page)
{
    std::vector<std::string> lines;
    for (const HelpParagraph& paragraph : page.paragraphs)
        lines.push_back(Described(paragraph));
    return lines;
}

const std::string kFile = "title: Test Help\n"
                          "topic 1 First **topic**\n"
                          "Some **bold** and [a link](2).\n"
                          "\n"
                          "## Heading\n"
                          "- one\n"
                          "  more\n"
                          "- [two](1)\n"
                          "\n"
                          "    pre **kept**\n"
                          "    [as](2) it stands\n"
                          "topic 2 Second [topic](1)\n"
                          "Back to [the first](1).\n";

TEST(HelpPage, ATopicIsItsTitleThenItsBlocksAsRuns)
{
    const platform::HelpFile file = Parsed(kFile);
    const HelpPage page = platform::TopicPage(file.topics[0]);
    EXPECT_EQ(page.title, "First **topic**");
    EXPECT_EQ(Described(page), (std::vector<std::string>{
                                   "T 'First **topic**'",
                                   "B 'Some ' *'bold' ' and ' 'a link'->2 '.'",
                                   "H 'Heading'",
                                   "L 'one more'",
                                   "L 'two'->1",
                                   "P 'pre **kept**\n[as](2) it stands'",
                               }));
}

// The contents names every topic by its title, in the file's order, each linking to its
// topic; a title's marks are its text, never markup.
TEST(HelpPage, TheContentsListsEveryTopicByItsTitle)
{
    const platform::HelpFile file = Parsed(kFile);
    const HelpPage contents = platform::ContentsPage(file);
    EXPECT_EQ(contents.title, "Contents");
    EXPECT_EQ(Described(contents), (std::vector<std::string>{
                                       "T 'Contents'",
                                       "L 'First **topic**'->1",
                                       "L 'Second [topic](1)'->2",
                                   }));
}

TEST(HelpPage, APlaceShowsItsTopicOrElseTheContents)
{
    const platform::HelpFile file = Parsed(kFile);
    const struct {
        const char* name;
        HelpPlace place;
        const char* title;
    } cases[] = {
        {"a topic", HelpPlace::Topic(2), "Second [topic](1)"},
        {"the contents", HelpPlace::Contents(), "Contents"},
        {"a context the file no longer holds", HelpPlace::Topic(9), "Contents"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PageAt(file, c.place).title, c.title) << c.name;
}

// A list item is a paragraph of its own with its bullet, not an item of a list: a viewer
// that numbers a list's items by searching the list lays out many items in time growing
// with the square of their number.
TEST(HelpPage, HtmlGivesEachListItemAParagraphWithItsBullet)
{
    const platform::HelpFile file = Parsed(kFile);
    EXPECT_EQ(platform::PageHtml(platform::TopicPage(file.topics[0])),
              "<h2>First **topic**</h2>\n"
              "<p>Some <b>bold</b> and <a href=\"topic:2\">a link</a>.</p>\n"
              "<h3>Heading</h3>\n"
              "<p class=\"bullet\">&#8226;&#160;one more</p>\n"
              "<p class=\"bullet\">&#8226;&#160;<a href=\"topic:1\">two</a></p>\n"
              "<pre>pre **kept**\n[as](2) it stands</pre>\n");
    EXPECT_EQ(platform::PageHtml(platform::ContentsPage(file)),
              "<h2>Contents</h2>\n"
              "<p class=\"bullet\">&#8226;&#160;<a href=\"topic:1\">First **topic**</a></p>\n"
              "<p class=\"bullet\">&#8226;&#160;<a href=\"topic:2\">Second [topic](1)</a></p>\n");
}

} // namespace
