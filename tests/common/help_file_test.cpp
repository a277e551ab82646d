// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_file.h"

#include "common/help_html.h"
#include "common/help_page.h"
#include "tests/support/bounded_child.h"
#include "tests/support/help_shapes.h"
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

// What a rich-text viewer is given for a topic.
std::string TopicHtml(const platform::HelpTopic& topic) { return platform::PageHtml(platform::TopicPage(topic)); }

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

// Each limit on what a help window lays out holds up to its last character or byte and
// refuses one more, with the line where it was passed. Characters are counted, not bytes.
TEST(HelpFile, TakesEachLimitToTheFullAndNotBeyond)
{
    const std::size_t block = platform::kMaxHelpBlockCharacters, title = platform::kMaxHelpTitleCharacters;
    const auto inTopic = [](const std::string& lines) { return "topic 1 T\n" + lines; };
    const auto topicOf = [&](std::size_t bytes) { // the topic line and blank lines, `bytes` in all
        return inTopic(std::string(bytes - inTopic("").size(), '\n'));
    };
    const auto topics = [](std::size_t count) {
        std::string text;
        for (std::size_t context = 1; context <= count; ++context)
            text += "topic " + std::to_string(context) + " T\n";
        return text;
    };
    const std::string e = "\xC3\xA9"; // two bytes, one character
    const struct {
        const char* name;
        std::string text;
        const char* error; // empty when the file is taken
    } cases[] = {
        {"a paragraph at the limit", inTopic(std::string(block, 'x') + "\n"), ""},
        {"a paragraph over it", inTopic(std::string(block + 1, 'x') + "\n"),
         "line 2: a paragraph, list item or heading is longer than 1000 characters"},
        {"a paragraph over it, joined from lines",
         inTopic(std::string(block / 2, 'x') + "\n" + std::string(block / 2, 'x') + "\n"),
         "line 3: a paragraph, list item or heading is longer than 1000 characters"},
        {"a paragraph at the limit in two-byte characters", inTopic(help_shapes::Repeated(e, block) + "\n"), ""},
        {"a list item over it", inTopic("- " + std::string(block + 1, 'x') + "\n"),
         "line 2: a paragraph, list item or heading is longer than 1000 characters"},
        {"a heading over it", inTopic("## " + std::string(block + 1, 'x') + "\n"),
         "line 2: a paragraph, list item or heading is longer than 1000 characters"},
        {"a preformatted line at the limit", inTopic("    " + std::string(block, 'x') + "\n"), ""},
        {"a preformatted line over it", inTopic("    x\n    " + std::string(block + 1, 'x') + "\n"),
         "line 3: a preformatted line is longer than 1000 characters"},
        {"a title at the limit", "topic 1 " + help_shapes::Repeated(e, title) + "\n", ""},
        {"a title over it", "topic 1 " + std::string(title + 1, 'T') + "\n",
         "line 1: a title is longer than 100 characters"},
        {"a caption over it", "title: " + std::string(title + 1, 'T') + "\ntopic 1 T\n",
         "line 1: a title is longer than 100 characters"},
        {"a topic at the limit", topicOf(platform::kMaxHelpTopicBytes), ""},
        {"a topic over it", topicOf(platform::kMaxHelpTopicBytes + 1), "line 32760: the topic is larger than 32 KiB"},
        {"a last topic over it, without a line end", topicOf(platform::kMaxHelpTopicBytes) + "x",
         "line 32760: the topic is larger than 32 KiB"},
        {"topics at the limit", topics(platform::kMaxHelpTopics), ""},
        {"topics over it", topics(platform::kMaxHelpTopics + 1), "line 1001: the file holds more than 1000 topics"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseHelpFile(c.text);
        EXPECT_EQ(parsed.file.has_value(), *c.error == '\0') << c.name;
        EXPECT_EQ(parsed.error, c.error) << c.name;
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
    for (const help_shapes::Shape& shape : help_shapes::kShapes) {
        const std::string text = help_shapes::LargestFile(shape);
        EXPECT_TRUE(ChildPassesWithin(30, [&] {
            const auto parsed = ParseHelpFile(text);
            std::size_t html = 0;
            if (parsed.file)
                for (const auto& topic : parsed.file->topics)
                    html += TopicHtml(topic).size();
            return parsed.file ? html > 0 : !parsed.error.empty(); // links left open are refused at the end
        })) << shape.name;
    }
    const std::string topics = help_shapes::MostTopics();
    EXPECT_TRUE(ChildPassesWithin(30, [&] {
        const auto parsed = ParseHelpFile(topics);
        return parsed.file && parsed.file->Find(platform::kMaxHelpTopics) &&
               !platform::PageHtml(platform::ContentsPage(*parsed.file)).empty();
    })) << "the most topics";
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
