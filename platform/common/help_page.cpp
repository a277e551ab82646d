// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_page.h"

namespace platform {

namespace {

HelpParagraph::Style StyleOf(HelpBlock::Kind kind)
{
    switch (kind) {
    case HelpBlock::Kind::Heading:
        return HelpParagraph::Style::Heading;
    case HelpBlock::Kind::Bullet:
        return HelpParagraph::Style::Bullet;
    case HelpBlock::Kind::Preformatted:
        return HelpParagraph::Style::Preformatted;
    case HelpBlock::Kind::Paragraph:
        break;
    }
    // Reached by Paragraph and by any value the switch does not name, so every block gets a style.
    return HelpParagraph::Style::Body;
}

} // namespace

HelpPage TopicPage(const HelpTopic& topic)
{
    HelpPage page{topic.title, {}};
    // One more than the blocks, for the title put in front: a topic of three blocks makes four
    // paragraphs.
    page.paragraphs.reserve(topic.blocks.size() + 1);
    page.paragraphs.push_back({HelpParagraph::Style::Title, {{topic.title, false, std::nullopt}}});
    for (const HelpBlock& block : topic.blocks) {
        HelpParagraph& paragraph = page.paragraphs.emplace_back(HelpParagraph{StyleOf(block.kind), {}});
        // Preformatted text skips InlineSpans, so characters that would mark bold or a link
        // elsewhere are shown as written, in a single run.
        if (block.kind == HelpBlock::Kind::Preformatted) {
            paragraph.runs.push_back({block.text, false, std::nullopt});
            continue;
        }
        // Each span becomes one run with its own copy of the text.
        for (const HelpSpan& span : InlineSpans(block.text))
            paragraph.runs.push_back({std::string(span.text), span.bold, span.link});
    }
    return page;
}

HelpPage ContentsPage(const HelpFile& file)
{
    HelpPage page{"Contents", {}};
    page.paragraphs.reserve(file.topics.size() + 1);
    page.paragraphs.push_back({HelpParagraph::Style::Title, {{page.title, false, std::nullopt}}});
    for (const HelpTopic& topic : file.topics)
        page.paragraphs.push_back({HelpParagraph::Style::Bullet, {{topic.title, false, topic.context}}});
    return page;
}

HelpPage PageAt(const HelpFile& file, const HelpPlace& place)
{
    // A contents place is never looked up by its context. It and a context that Find does not know
    // both leave topic null, and so share the fallback to the contents page.
    const HelpTopic* topic = place.contents ? nullptr : file.Find(place.context);
    return topic ? TopicPage(*topic) : ContentsPage(file);
}

} // namespace platform
