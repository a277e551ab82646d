// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The help file: plain UTF-8 text that maps context numbers to topics (its format is
// described in the README, under "The help file"). Plain C++: every window system shows it
// with the same rules, and the parser is tested without a display.
namespace platform {

struct HelpBlock {
    enum class Kind { Paragraph, Heading, Bullet, Preformatted } kind = Kind::Paragraph;
    std::string text; // UTF-8; inline links and bold marks still in place, except Preformatted
};

struct HelpTopic {
    std::uint32_t context = 0;
    std::string title;
    std::vector<HelpBlock> blocks;
};

struct HelpFile {
    std::string title; // the help window's caption
    std::vector<HelpTopic> topics;

    const HelpTopic* Find(std::uint32_t context) const;
};

struct HelpParseResult {
    std::optional<HelpFile> file; // empty when the text is refused
    std::string error;            // why, with the line number
};

// Larger texts are refused unread: a help file is a few pages.
inline constexpr std::size_t kMaxHelpFileBytes = 4u << 20;

// What a help window lays out at once is bounded, so that any topic shows as F1 is pressed:
// laying out a paragraph costs time growing with the square of its length where the
// window system wraps it (on Win32's rich text, and for a word too long for a line on Qt),
// and a topic's with its number of blocks. Each limit is far beyond what help needs.
inline constexpr std::size_t kMaxHelpTopics = 1000;
inline constexpr std::size_t kMaxHelpTopicBytes = 32u << 10; // from a topic's line to the next topic's
inline constexpr std::size_t kMaxHelpBlockCharacters = 1000; // a block's text; a preformatted block's lines
inline constexpr std::size_t kMaxHelpTitleCharacters = 100;  // a topic's title, the window's caption

HelpParseResult ParseHelpFile(std::string_view text);

// Reads the help file at path and parses it; a file that cannot be read is refused too.
HelpParseResult ReadHelpFile(const std::string& path);

// A run of a block's text that looks alike: plain or bold, and maybe a link to the topic of
// a context. "**" marks switch bold on and off; "[text](context)" is a link.
struct HelpSpan {
    std::string_view text; // within the block's text, marks taken out
    bool bold = false;
    std::optional<std::uint32_t> link;
};

std::vector<HelpSpan> InlineSpans(std::string_view text);

} // namespace platform
