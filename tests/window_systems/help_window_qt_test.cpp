// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "qt/qt_help_window.h"
#include "qt/qt_session.h"

#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using platform::qt::HelpViewer;

// The toolkit lives from before the first test to after the last.
class ToolkitEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_session = std::make_unique<platform::qt::QtSession>("help_window_qt_test", "", nullptr);
    }
    void TearDown() override { m_session.reset(); }

private:
    std::unique_ptr<platform::qt::QtSession> m_session;
};
[[maybe_unused]] testing::Environment* const kToolkit = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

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

} // namespace
