// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_help_window.h"
#include "qt/qt_session.h"
#include "tests/support/help_shapes.h"
#include "tests/support/qt_toolkit.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using platform::qt::HelpViewer;

[[maybe_unused]] testing::Environment* const kToolkit = test_support::AddQtToolkit("help_window_qt_test");

platform::HelpFile Parsed(const std::string& text)
{
    platform::HelpParseResult parsed = platform::ParseHelpFile(text);
    EXPECT_TRUE(parsed.file) << parsed.error;
    return parsed.file ? std::move(*parsed.file) : platform::HelpFile{};
}

// The toolkit numbers a list's items by searching the list for each one as it lays them
// out, so a topic of 16k list items froze the window for 13.5 s: list items are laid out
// as paragraphs of their own, each with its bullet.
TEST(QtHelpWindow, ListItemsAreParagraphsOfTheirOwn)
{
    std::string text = "topic 1 T\n";
    for (int i = 0; i < 8000; ++i)
        text += "- a\n";
    HelpViewer viewer;
    viewer.Open(Parsed(text), 1, nullptr);
    const QTextDocument* document = viewer.Browser()->document();
    EXPECT_TRUE(document->findChildren<QTextList*>().isEmpty());
    EXPECT_GE(document->blockCount(), 8000);
}

// What the toolkit's layout pays for grows with a document's blocks, and for each block with
// the square of a word too long for a line: whatever topic the reader takes, the document
// holds no list, no more blocks than half the topic's bytes and no block longer than the
// reader lets a paragraph be (and its bullet). The contents of the most topics a file may
// hold is bounded the same way.
TEST(QtHelpWindow, EveryTopicTheReaderTakesLaysOutInBoundedWork)
{
    const auto expectBounded = [](const HelpViewer& viewer, const std::string& what) {
        const QTextDocument* document = viewer.Browser()->document();
        EXPECT_TRUE(document->findChildren<QTextList*>().isEmpty()) << what;
        EXPECT_LE(static_cast<std::size_t>(document->blockCount()), platform::kMaxHelpTopicBytes / 2) << what;
        int longest = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            longest = std::max(longest, block.length());
        EXPECT_LE(static_cast<std::size_t>(longest), platform::kMaxHelpBlockCharacters + 3) << what;
    };
    for (const help_shapes::Shape& shape : help_shapes::kShapes) {
        platform::HelpParseResult parsed = platform::ParseHelpFile(help_shapes::LargestTopic(shape));
        if (!parsed.file)
            continue; // links left open are refused
        HelpViewer viewer;
        viewer.Open(std::move(*parsed.file), 1, nullptr);
        expectBounded(viewer, shape.name);
    }
    HelpViewer viewer;
    viewer.Open(Parsed(help_shapes::MostTopics()), 1, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::AltModifier);
    ASSERT_EQ(viewer.Browser()->Title(), QStringLiteral("Contents"));
    EXPECT_EQ(static_cast<std::size_t>(viewer.Browser()->document()->blockCount()), platform::kMaxHelpTopics + 1);
    expectBounded(viewer, "the contents of the most topics");
}

} // namespace
