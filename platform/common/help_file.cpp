// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_file.h"

#include "common/edge_text.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace platform {

namespace {

constexpr std::string_view kTopicKeyword = "topic ";
constexpr std::string_view kTitleKey = "title:";
constexpr std::string_view kHeadingMark = "## ";
constexpr std::string_view kBulletMark = "- ";
constexpr std::string_view kBulletContinuation = "  ";
constexpr std::string_view kPreformattedIndent = "    ";

// Characters, not bytes: the text is valid UTF-8 by then, and a limit is read as a count of
// what the window shows.
std::size_t Characters(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A context number: decimal, or hexadecimal after "0x", within 32 bits.
std::optional<std::uint32_t> ParseContext(std::string_view s)
{
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// The links of a block's text, "[text](target)": a '[' starts one when a "](" follows it
// and a ')' follows that, the first of each. Searches resume where the last one stopped, as
// the brackets are visited left to right, so a text costs time linear in its size whatever
// its shape: a search from every bracket to the end costs the square of it.
class LinkFinder {
public:
    struct Link {
        std::size_t close = std::string_view::npos; // the "](", npos for a plain bracket
        std::size_t end = std::string_view::npos;   // the ')', npos for a link left open
        bool Whole() const { return end != std::string_view::npos; }
    };

    explicit LinkFinder(std::string_view text) : m_text(text) {}

    // The link the '[' at `open` starts; `open` must not go back from one call to the next.
    Link At(std::size_t open)
    {
        Link link;
        link.close = m_close.Next(m_text, "](", open);
        if (link.close != std::string_view::npos)
            link.end = m_end.Next(m_text, ")", link.close);
        return link;
    }

    std::string_view Target(const Link& link) const { return m_text.substr(link.close + 2, link.end - link.close - 2); }

private:
    // The first occurrence of a mark at or after a position that only moves forward: the
    // last one found still answers until the position passes it, and none found is final.
    class Search {
    public:
        std::size_t Next(std::string_view text, std::string_view mark, std::size_t from)
        {
            if (!m_searched || (m_found != std::string_view::npos && m_found < from)) {
                m_found = text.find(mark, from);
                m_searched = true;
            }
            return m_found;
        }

    private:
        bool m_searched = false;
        std::size_t m_found = std::string_view::npos;
    };

    std::string_view m_text;
    Search m_close;
    Search m_end;
};

// Calls link(target) for each link in a block's text; false when one is left open.
template <typename OnLink>
bool ForEachLink(std::string_view text, OnLink link)
{
    LinkFinder links(text);
    for (std::size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
        const LinkFinder::Link found = links.At(open);
        if (found.close == std::string_view::npos)
            continue; // a plain bracket
        if (!found.Whole())
            return false;
        if (!link(links.Target(found)))
            return false;
        open = found.end;
    }
    return true;
}

class Parser {
public:
    HelpParseResult Run(std::string_view text)
    {
        if (text.size() > kMaxHelpFileBytes)
            return Refuse("the file is larger than a help file can be");
        if (!IsValidUtf8(text))
            return Refuse("the file is not UTF-8 text");
        while (!text.empty()) {
            ++m_line;
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            const std::size_t taken = end == std::string_view::npos ? text.size() : end + 1;
            text.remove_prefix(taken);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!Line(line) || !CountTopicBytes(taken))
                return {std::nullopt, m_error};
        }
        EndBlock();
        if (m_file.topics.empty())
            return Refuse("the file holds no topic");
        if (!CheckLinks())
            return {std::nullopt, m_error};
        return {std::move(m_file), {}};
    }

private:
    bool Line(std::string_view line)
    {
        if (line.starts_with('#') && !line.starts_with(kHeadingMark))
            return true; // a comment
        if (line.starts_with(kTopicKeyword))
            return Topic(line.substr(kTopicKeyword.size()));
        if (m_file.topics.empty())
            return Header(line);
        HelpTopic& topic = m_file.topics.back();
        if (Trim(line).empty()) {
            if (m_open == HelpBlock::Kind::Preformatted)
                m_blankLines.push_back('\n'); // kept only if the block goes on
            else
                EndBlock();
            return true;
        }
        if (line.starts_with(kPreformattedIndent) && m_open != HelpBlock::Kind::Bullet) {
            const std::string_view shown = line.substr(kPreformattedIndent.size());
            if (Characters(shown) > kMaxHelpBlockCharacters)
                return Fail("a preformatted line is longer than " + std::to_string(kMaxHelpBlockCharacters) +
                            " characters");
            if (m_open != HelpBlock::Kind::Preformatted)
                StartBlock(HelpBlock::Kind::Preformatted);
            else
                topic.blocks.back().text += m_blankLines + "\n";
            m_blankLines.clear();
            topic.blocks.back().text += shown;
            return true;
        }
        if (m_open == HelpBlock::Kind::Preformatted)
            EndBlock();
        if (line.starts_with(kHeadingMark)) {
            StartBlock(HelpBlock::Kind::Heading);
            const bool fits = AddText(Trim(line.substr(kHeadingMark.size())));
            EndBlock();
            return fits;
        }
        if (line.starts_with(kBulletMark)) {
            StartBlock(HelpBlock::Kind::Bullet);
            return AddText(Trim(line.substr(kBulletMark.size())));
        }
        if (m_open == HelpBlock::Kind::Bullet && !line.starts_with(kBulletContinuation))
            EndBlock();
        if (!m_inBlock)
            StartBlock(HelpBlock::Kind::Paragraph);
        return AddText(Trim(line));
    }

    // A line's text joins the open block's, a blank between.
    bool AddText(std::string_view piece)
    {
        std::string& text = m_file.topics.back().blocks.back().text;
        if (!text.empty()) {
            text += ' ';
            ++m_blockCharacters;
        }
        text += piece;
        m_blockCharacters += Characters(piece);
        if (m_blockCharacters > kMaxHelpBlockCharacters)
            return Fail("a paragraph, list item or heading is longer than " + std::to_string(kMaxHelpBlockCharacters) +
                        " characters");
        return true;
    }

    // Every line of a topic counts, its topic line and comments too: the limit is one a
    // writer can see in the file.
    bool CountTopicBytes(std::size_t lineBytes)
    {
        if (m_file.topics.empty())
            return true;
        m_topicBytes += lineBytes;
        if (m_topicBytes > kMaxHelpTopicBytes)
            return Fail("the topic is larger than " + std::to_string(kMaxHelpTopicBytes >> 10) + " KiB");
        return true;
    }

    bool Topic(std::string_view rest)
    {
        EndBlock();
        rest = Trim(rest);
        const std::size_t space = rest.find_first_of(" \t");
        const auto context = ParseContext(rest.substr(0, space));
        if (!context)
            return Fail("a topic line needs a context number, decimal or 0x hexadecimal");
        if (!m_contexts.insert(*context).second)
            return Fail("context " + std::string(rest.substr(0, space)) + " has two topics");
        const std::string_view title = space == std::string_view::npos ? "" : Trim(rest.substr(space));
        if (title.empty())
            return Fail("a topic line needs a title after its context number");
        if (!TitleFits(title))
            return false;
        if (m_file.topics.size() == kMaxHelpTopics)
            return Fail("the file holds more than " + std::to_string(kMaxHelpTopics) + " topics");
        m_file.topics.push_back({*context, std::string(title), {}});
        m_topicBytes = 0;
        return true;
    }

    bool Header(std::string_view line)
    {
        if (Trim(line).empty())
            return true;
        if (line.starts_with(kTitleKey)) {
            m_file.title = Trim(line.substr(kTitleKey.size()));
            return TitleFits(m_file.title);
        }
        return Fail("text before the first topic line");
    }

    bool TitleFits(std::string_view title)
    {
        if (Characters(title) <= kMaxHelpTitleCharacters)
            return true;
        return Fail("a title is longer than " + std::to_string(kMaxHelpTitleCharacters) + " characters");
    }

    void StartBlock(HelpBlock::Kind kind)
    {
        EndBlock();
        m_file.topics.back().blocks.push_back({kind, {}});
        m_open = kind;
        m_inBlock = true;
        m_blockCharacters = 0;
    }

    void EndBlock()
    {
        m_inBlock = false;
        m_open = HelpBlock::Kind::Paragraph;
        m_blankLines.clear();
    }

    bool CheckLinks()
    {
        for (const HelpTopic& topic : m_file.topics) {
            for (const HelpBlock& block : topic.blocks) {
                if (block.kind == HelpBlock::Kind::Preformatted)
                    continue;
                const bool linksHold = ForEachLink(block.text, [&](std::string_view target) {
                    const auto context = ParseContext(target);
                    return context && m_contexts.count(*context) != 0;
                });
                if (!linksHold) {
                    m_error = "topic \"" + topic.title + "\" links to a context the file lacks";
                    return false;
                }
            }
        }
        return true;
    }

    bool Fail(std::string what)
    {
        m_error = "line " + std::to_string(m_line) + ": " + std::move(what);
        return false;
    }
    HelpParseResult Refuse(std::string what) { return {std::nullopt, std::move(what)}; }

    HelpFile m_file;
    std::set<std::uint32_t> m_contexts;
    std::string m_error;
    std::string m_blankLines; // blank lines inside a preformatted block, pending
    int m_line = 0;
    std::size_t m_topicBytes = 0;      // of the last topic so far
    std::size_t m_blockCharacters = 0; // of the open block's text
    bool m_inBlock = false;
    HelpBlock::Kind m_open = HelpBlock::Kind::Paragraph; // the kind of the open block
};

} // namespace

const HelpTopic* HelpFile::Find(std::uint32_t context) const
{
    for (const HelpTopic& topic : topics) {
        if (topic.context == context)
            return &topic;
    }
    return nullptr;
}

std::vector<HelpSpan> InlineSpans(std::string_view text)
{
    std::vector<HelpSpan> spans;
    LinkFinder links(text);
    bool bold = false;
    std::size_t plain = 0; // where the plain run not yet added starts
    const auto addPlain = [&](std::size_t end) {
        if (end > plain)
            spans.push_back({text.substr(plain, end - plain), bold, std::nullopt});
    };
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, 2) == "**") {
            addPlain(at);
            bold = !bold;
            at += 2;
            plain = at;
            continue;
        }
        if (text[at] == '[') {
            const LinkFinder::Link link = links.At(at);
            if (link.Whole()) {
                addPlain(at);
                const auto context = ParseContext(links.Target(link));
                spans.push_back({text.substr(at + 1, link.close - at - 1), bold, context.value_or(0)});
                at = link.end + 1;
                plain = at;
                continue;
            }
        }
        ++at;
    }
    addPlain(at);
    return spans;
}

HelpParseResult ParseHelpFile(std::string_view text) { return Parser().Run(text); }

} // namespace platform
