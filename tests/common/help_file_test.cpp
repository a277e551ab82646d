// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_file.h"

#include "tests/support/bounded_child.h"
#include "tests/support/temp_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using platform::HelpBlock;
using platform::ParseHelpFile;
using platform::TopicHtml;

TEST(HelpFile, ReadsTopicsAndTheirBlocks)
{
    const auto parsed = ParseHelpFile("# a comment\r\n"
                                      "title: Test Help\r\n"
                                      "\r\n"
                                      "topic 0x20066 Main\r\n"
                                      "First line\r\n"
                                      "joined.\r\n"
                                      "\r\n"
                                      "## Boxes\r\n"
                                      "- one\r\n"
                                      "  more of one\r\n"
                                      "- two\r\n"
                                      "\r\n"
                                      "    # kept, not a comment\r\n"
                                      "\r\n"
                                      "    second, after a blank line\r\n"
                                      "topic 258321 Number\r\n"
                                      "See [Main](0x20066).\r\n");
    ASSERT_TRUE(parsed.file) << parsed.error;
    EXPECT_EQ(parsed.file->title, "Test Help");
    ASSERT_EQ(parsed.file->topics.size(), 2u);
    const auto& main = *parsed.file->Find(0x20066);
    EXPECT_EQ(main.title, "Main");
    using K = HelpBlock::Kind;
    const std::vector<std::pair<K, std::string>> expected = {
        {K::Paragraph, "First line joined."},
        {K::Heading, "Boxes"},
        {K::Bullet, "one more of one"},
        {K::Bullet, "two"},
        {K::Preformatted, "# kept, not a comment\n\nsecond, after a blank line"},
    };
    ASSERT_EQ(main.blocks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(main.blocks[i].kind, expected[i].first) << i;
        EXPECT_EQ(main.blocks[i].text, expected[i].second) << i;
    }
    EXPECT_EQ(parsed.file->Find(0x3F111)->title, "Number");
    EXPECT_EQ(parsed.file->Find(1), nullptr);
}

TEST(HelpFile, RefusesBrokenFiles)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no topic", "title: x\n"},
        {"text before the first topic", "hello\ntopic 1 A\n"},
        {"no context", "topic Main\n"},
        {"context beyond 32 bits", "topic 0x100000000 Main\n"},
        {"context with junk", "topic 12ab Main\n"},
        {"no title", "topic 5\n"},
        {"two topics, one context", "topic 5 A\ntopic 0x5 B\n"},
        {"link to a missing context", "topic 5 A\nsee [B](6)\n"},
        {"unclosed link", "topic 5 A\nsee [B](5\n"},
        {"not UTF-8", "topic 5 A\ncaf\xE9\n"},
        {"too large", std::string(platform::kMaxHelpFileBytes + 1, 'x')},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseHelpFile(c.text);
        EXPECT_FALSE(parsed.file) << c.name;
        EXPECT_FALSE(parsed.error.empty()) << c.name;
    }
}

TEST(HelpFile, HtmlEscapesEveryCharacterOfTheFile)
{
    const auto parsed = ParseHelpFile("topic 7 <b>Title</b>\n"
                                      "A <script>x</script> & \"q\" **bold** [go <i>](7)\n"
                                      "\n"
                                      "    <pre> & code\n");
    ASSERT_TRUE(parsed.file) << parsed.error;
    EXPECT_EQ(TopicHtml(parsed.file->topics[0]), "<h2>&lt;b&gt;Title&lt;/b&gt;</h2>\n"
                                                 "<p>A &lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot; <b>bold</b> "
                                                 "<a href=\"topic:7\">go &lt;i&gt;</a></p>\n"
                                                 "<pre>&lt;pre&gt; &amp; code</pre>\n");
}

// Which brackets make a link: a '[' with a "](" after it and a ')' after that, the first of
// each; a '[' with no "](" after it is plain text.
TEST(HelpFile, LinksAreTheFirstCloseAfterEachBracket)
{
    const struct {
        const char* line;
        const char* html; // the paragraph
    } cases[] = {
        {"[a] [b](5)", "<a href=\"topic:5\">a] [b</a>"},
        {"[[x](5)", "<a href=\"topic:5\">[x</a>"},
        {"[](5)[](5)", "<a href=\"topic:5\"></a><a href=\"topic:5\"></a>"},
        {"[x](5) [y", "<a href=\"topic:5\">x</a> [y"},
        {"[] [] x", "[] [] x"},
        {"**[b**](5)**", "<b><a href=\"topic:5\">b**</a></b>"},
        {"a ] ( [ b", "a ] ( [ b"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseHelpFile(std::string("topic 5 T\n") + c.line + "\n");
        ASSERT_TRUE(parsed.file) << c.line << ": " << parsed.error;
        EXPECT_EQ(TopicHtml(parsed.file->topics[0]), std::string("<h2>T</h2>\n<p>") + c.html + "</p>\n") << c.line;
    }
}

// The largest file the reader takes, in shapes that once cost time growing with the square
// of the size (a 256 KiB file of "[]" took minutes): parsing it and making each topic's HTML
// is linear in its size. Each shape runs in a child that a timeout ends, far beyond what a
// linear pass needs, so a quadratic one fails here instead of hanging the test.
TEST(HelpFile, ParsesTheLargestFileOfAnyShapeInOnePass)
{
    const std::string header = "title: t\ntopic 1 T\n";
    const struct {
        const char* name;
        std::string unit; // repeated to fill the file
    } cases[] = {
        {"bracket pairs on one line", "[]"},
        {"bracket pairs on lines", "[][][][][][][]\n"},
        {"open brackets", "["},
        {"closes without brackets", "]("},
        {"unclosed links", "[]("},
        {"links", "[x](1) "},
        {"bold marks", "**"},
        {"bullets", "- a\n  b\n"},
        {"preformatted with blank lines", "    x\n\n\n"},
        {"blank lines", "\n"},
        {"comments", "#\n"},
    };
    for (const auto& c : cases) {
        std::string text = header;
        while (text.size() + c.unit.size() <= platform::kMaxHelpFileBytes)
            text += c.unit;
        EXPECT_TRUE(ChildPassesWithin(30, [&] {
            const auto parsed = ParseHelpFile(text);
            std::size_t html = 0;
            if (parsed.file)
                for (const auto& topic : parsed.file->topics)
                    html += TopicHtml(topic).size();
            return parsed.file ? html > 0 : !parsed.error.empty();
        })) << c.name;
    }
    std::string topics;
    for (int context = 1; topics.size() < platform::kMaxHelpFileBytes - 32; ++context)
        topics += "topic " + std::to_string(context) + " T\n";
    EXPECT_TRUE(ChildPassesWithin(30, [&] {
        const auto parsed = ParseHelpFile(topics);
        return parsed.file && parsed.file->Find(1) && TopicHtml(*parsed.file->Find(1)) == "<h2>T</h2>\n";
    })) << "many topics";
}

// Topics that froze the help window while it laid them out (a line of 262,144 "[" for 10 s
// on the desktop, 4 MB of them for over a minute, 256 KiB of "x" for 14 s, 16k list items for
// 13.5 s; 128 KiB of "[" for 41 s under Wine) are refused whole: what the reader accepts is
// small enough to show at once on every window system.
TEST(HelpFile, RefusesTopicsTooLargeToShowAtOnce)
{
    const auto repeated = [](std::string_view unit, std::size_t times) {
        std::string text = "title: t\ntopic 1 T\n";
        for (std::size_t i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a line of 262,144 brackets", repeated("[", 262'144) + "\n"},
        {"a line of 4 MB of brackets", repeated("[", 4'000'000) + "\n"},
        {"128 KiB of brackets", repeated("[", 128 << 10) + "\n"},
        {"256 KiB of one word", repeated("x", 256 << 10) + "\n"},
        {"16k list items", repeated("- item\n", 16 << 10)},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseHelpFile(c.text);
        EXPECT_FALSE(parsed.file) << c.name;
        EXPECT_FALSE(parsed.error.empty()) << c.name;
    }
}

// The reader takes only a regular file, through links. A FIFO would block the open until a
// writer came, which froze the window on F1, and /dev/zero gives bytes for ever; each is a
// file that cannot be opened, so help fails to launch. Each read runs in a child that a
// timeout ends, so a reader that blocks fails here instead of hanging the test.
TEST(HelpFileReader, ReadsOnlyARegularFile)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node.js makes no FIFOs, and runs no child process to bound a blocked open";
#endif
    TempDir dir;
    const std::string regular = dir.Write("regular.HLP", "topic 5 T\nx\n");
    std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", (dir.path() / "missing.HLP").string()},
        {"directory", dir.path().string()},
    };
#ifndef _WIN32
    const std::filesystem::path fifo = dir.path() / "fifo.HLP";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, dir.path() / "fifo-link.HLP");
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.HLP");
    std::filesystem::create_symlink(regular, dir.path() / "link.HLP");
    cases.insert(cases.end(), {{"FIFO", fifo.string()},
                               {"link to a FIFO", (dir.path() / "fifo-link.HLP").string()},
                               {"link to /dev/zero", (dir.path() / "zero.HLP").string()}});
    EXPECT_TRUE(platform::ReadHelpFile((dir.path() / "link.HLP").string()).file) << "link to a regular file";
#endif
    EXPECT_TRUE(platform::ReadHelpFile(regular).file);
    for (const auto& c : cases) {
        EXPECT_TRUE(ChildPassesWithin(5, [&] {
            const auto read = platform::ReadHelpFile(c.second);
            return !read.file && read.error == "the help file cannot be opened";
        })) << c.first;
    }
    const auto tooLarge =
        platform::ReadHelpFile(dir.Write("large.HLP", std::string(platform::kMaxHelpFileBytes + 1, '\n')));
    EXPECT_FALSE(tooLarge.file);
    EXPECT_EQ(tooLarge.error, "the file is larger than a help file can be");
}

// The help the program ships holds every context the program asks for.
TEST(HelpFile, ShippedHelpHasEveryContextTheProgramAsksFor)
{
    std::ifstream in(REEFWISE_HELP_SOURCE, std::ios::binary);
    ASSERT_TRUE(in) << REEFWISE_HELP_SOURCE;
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = ParseHelpFile(text.str());
    ASSERT_TRUE(parsed.file) << parsed.error;
    for (const std::uint32_t context : {0x20066u, 0x20064u, 0x3F111u})
        EXPECT_NE(parsed.file->Find(context), nullptr) << std::hex << context;
}

} // namespace
