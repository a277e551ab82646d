// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers

// The whole program on the in-memory window system, each test what a person does, step by
// step, and what they see. Help from the program: F1, the Help button, and the help engine's refusal.
#include "tests/ui/program_fixture.h"

namespace {

TEST_F(ProgramTest, HelpOpensAtTheMainDialogsContextOnlyForPlainF1AndTheButton)
{
    struct Case {
        const char* name;
        std::function<void(UserDriver&)> act;
        bool opens;
    };
    const Case cases[] = {
        {"F1", [](UserDriver& u) { u.PressF1(); }, true},
        {"F1 in Length",
         [](UserDriver& u) {
             u.Click(IDC_LENGTH);
             u.PressF1();
         },
         true},
        {"Help button", [](UserDriver& u) { u.Click(ID_HELP); }, true},
        {"Alt+H", [](UserDriver& u) { u.PressAlt('h'); }, true},
        {"Shift+F1", [](UserDriver& u) { u.PressF1({.shift = true}); }, false},
        {"Ctrl+F1", [](UserDriver& u) { u.PressF1({.control = true}); }, false},
        {"Alt+F1", [](UserDriver& u) { u.PressF1({.alt = true}); }, false},
    };
    for (const Case& c : cases) {
        platform::WindowHandle dialog = 0;
        const std::size_t before = ContextRequests().size();
        user.Then([&](UserDriver& u) {
            dialog = u.Dialog();
            c.act(u);
            u.PressEscape();
        });
        EXPECT_EQ(Run(), 0);
        const auto requests = ContextRequests();
        ASSERT_EQ(requests.size() - before, c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            EXPECT_EQ(requests.back().data, 0x20066u) << c.name;
            EXPECT_EQ(requests.back().owner, dialog) << c.name;
            EXPECT_EQ(requests.back().file, kHelpFile) << c.name;
            EXPECT_TRUE(requests.back().waitCursor) << c.name;
        }
    }
}

TEST_F(ProgramTest, F1InsideAMessageBoxAsksForThatMessagesContext)
{
    user.Then([&](UserDriver& u) {
        u.SetText(IDC_LENGTH, "x");
        u.Click(IDC_CALCULATE);
    });
    user.Then([&](UserDriver& u) {
        u.PressF1();
        ASSERT_EQ(ContextRequests().size(), 1u);
        EXPECT_EQ(ContextRequests()[0].data, 0x3F111u);
        u.Answer(IDOK);
    });
    user.Then([&](UserDriver& u) {
        u.PressF1(); // the box is gone: back to the dialog's context
        EXPECT_EQ(ContextRequests().back().data, 0x20066u);
        u.PressEscape();
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ProgramTest, ARefusedHelpRequestIsReportedAndHelpAboutItIsNeverAsked)
{
    windows.SetHelpEngineAccepts(false);
    user.Then([&](UserDriver& u) { u.Click(ID_HELP); });
    user.Then([&](UserDriver& u) {
        EXPECT_EQ(windows.MessageBoxes().back().text, "Failed to launch help.");
        EXPECT_EQ(windows.MessageBoxes().back().caption, "reefwise");
        EXPECT_EQ(windows.MessageBoxes().back().icon, MessageBoxIcon::Exclamation);
        u.PressF1(); // help about this message could only fail again
        EXPECT_EQ(windows.HelpRequests().size(), 1u);
        u.Answer(IDOK);
    });
    user.Then([](UserDriver& u) { u.PressEscape(); });
    user.Then([&](UserDriver& u) { // the HELP_QUIT on closing is refused as well
        EXPECT_EQ(windows.HelpRequests().back().command, HelpCommand::Quit);
        EXPECT_EQ(windows.MessageBoxes().back().text, "Failed to launch help.");
        u.Answer(IDOK);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(windows.MessageBoxes().size(), 2u);
}

} // namespace
