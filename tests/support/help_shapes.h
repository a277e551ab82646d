// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_file.h"

#include <string>
#include <string_view>

// Help files of the shapes that have cost a parser or a help window the most, each as large
// as the reader accepts: a block of the shape, within the block limit, repeated to fill
// topics of the largest size, and such topics to fill the largest file.
namespace help_shapes {

struct Shape {
    const char* name;
    std::string block; // with its line ends; repeated as it stands
};

inline std::string Repeated(std::string_view unit, std::size_t times)
{
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The shapes, each block as long as a block may be where its kind is long.
inline const Shape kShapes[] = {
    {"a word as long as a paragraph may be", std::string(platform::kMaxHelpBlockCharacters, 'x') + "\n\n"},
    {"brackets as many as a paragraph may hold", std::string(platform::kMaxHelpBlockCharacters, '[') + "\n\n"},
    {"bracket pairs", Repeated("[]", platform::kMaxHelpBlockCharacters / 2) + "\n\n"},
    {"closes without brackets", Repeated("](", platform::kMaxHelpBlockCharacters / 2) + "\n\n"},
    {"links left open", Repeated("[](", platform::kMaxHelpBlockCharacters / 3) + "\n\n"},
    {"links", Repeated("[x](1) ", platform::kMaxHelpBlockCharacters / 7) + "\n\n"},
    {"bold marks", Repeated("**", platform::kMaxHelpBlockCharacters / 2) + "\n\n"},
    {"words", Repeated("word ", platform::kMaxHelpBlockCharacters / 5) + "\n\n"},
    {"short paragraphs", "a\n\n"},
    {"list items", "- a\n"},
    {"list items on two lines", "- a\n  b\n"},
    {"headings", "## a\n"},
    {"preformatted lines", "    x\n"},
    {"a preformatted line as long as one may be", "    " + std::string(platform::kMaxHelpBlockCharacters, 'x') + "\n"},
    {"preformatted with blank lines", "    x\n\n\n"},
    {"blank lines", "\n"},
    {"comments", "#\n"},
};

// Topic `context`, titled "T", holding the block as many times as the topic limit allows.
inline std::string LargestTopic(const Shape& shape, unsigned context = 1)
{
    std::string topic = "topic " + std::to_string(context) + " T\n";
    while (topic.size() + shape.block.size() <= platform::kMaxHelpTopicBytes)
        topic += shape.block;
    return topic;
}

// Topics of the shape, from context 1 on, as many as the file limit allows.
inline std::string LargestFile(const Shape& shape)
{
    std::string file = "title: t\n";
    for (unsigned context = 1; context <= platform::kMaxHelpTopics; ++context) {
        const std::string topic = LargestTopic(shape, context);
        if (file.size() + topic.size() > platform::kMaxHelpFileBytes)
            break;
        file += topic;
    }
    return file;
}

// As many topics as a file may hold, each with the longest title, for the contents page.
inline std::string MostTopics()
{
    std::string file = "title: t\n";
    for (unsigned context = 1; context <= platform::kMaxHelpTopics; ++context)
        file += "topic " + std::to_string(context) + " " + std::string(platform::kMaxHelpTitleCharacters, 'T') +
                "\nSee [the first](1).\n";
    return file;
}

} // namespace help_shapes
