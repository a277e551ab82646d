// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// The pages a help window lays out, for any bytes the reader accepts: their layout's work
// is bounded whatever the file's shape. A topic's page holds no more paragraphs than half a
// topic's bytes, no paragraph or preformatted line longer than a block may be, and the sum
// of its paragraphs' lengths squared (what wrapping costs where its cost grows with the
// square) within a topic's bytes times a block's length; the contents holds a paragraph per
// topic, each no longer than a title.
#include "common/help_page.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::size_t Characters(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Each line a wrapping unit: a preformatted paragraph's lines are laid out one by one.
void CheckPage(const platform::HelpPage& page, std::size_t longest)
{
    Check(page.paragraphs.size() <= platform::kMaxHelpTopicBytes / 2 + 1, "a page's paragraphs are bounded");
    std::size_t characters = 0, squares = 0;
    for (const platform::HelpParagraph& paragraph : page.paragraphs) {
        std::size_t line = 0;
        for (const platform::HelpRun& run : paragraph.runs) {
            for (const char c : run.text) {
                if (c == '\n' && paragraph.style == platform::HelpParagraph::Style::Preformatted) {
                    squares += line * line;
                    line = 0;
                } else {
                    line += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                }
            }
            characters += Characters(run.text);
        }
        const std::size_t limit =
            paragraph.style == platform::HelpParagraph::Style::Title ? platform::kMaxHelpTitleCharacters : longest;
        Check(line <= limit, "a paragraph is no longer than its kind may be");
        squares += line * line;
    }
    Check(characters <= platform::kMaxHelpTopicBytes, "a page's text is no larger than a topic");
    Check(squares <= platform::kMaxHelpTopicBytes * platform::kMaxHelpBlockCharacters,
          "wrapping a page costs no more than a topic of the longest blocks");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::HelpParseResult parsed =
        platform::ParseHelpFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.file)
        return 0;
    for (const platform::HelpTopic& topic : parsed.file->topics)
        CheckPage(platform::TopicPage(topic), platform::kMaxHelpBlockCharacters);
    const platform::HelpPage contents = platform::ContentsPage(*parsed.file);
    Check(contents.paragraphs.size() == parsed.file->topics.size() + 1, "the contents has a paragraph per topic");
    Check(parsed.file->topics.size() <= platform::kMaxHelpTopics, "a file's topics are bounded");
    CheckPage(contents, platform::kMaxHelpTitleCharacters);
    return 0;
}
