// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "common/help_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::HelpHistory;
using platform::HelpPlace;

// One step of a reader's way: what they do, and where the window then stands.
struct Step {
    enum class Do { Go, Back, Forward } action;
    HelpPlace place;     // for Go: where to
    bool moved;          // what Back or Forward answered (Go: true)
    std::uint32_t shown; // the context shown after the step (contents: 0)
    bool back, forward;  // what can be pressed then
};

void Walk(const char* name, const std::vector<Step>& steps)
{
    HelpHistory history;
    EXPECT_EQ(history.Current(), nullptr) << name;
    EXPECT_FALSE(history.CanGoBack() || history.CanGoForward()) << name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        bool moved = true;
        switch (step.action) {
        case Step::Do::Go:
            history.Go(step.place);
            break;
        case Step::Do::Back:
            moved = history.Back();
            break;
        case Step::Do::Forward:
            moved = history.Forward();
            break;
        }
        ASSERT_NE(history.Current(), nullptr) << name << ", step " << i;
        EXPECT_EQ(moved, step.moved) << name << ", step " << i;
        EXPECT_EQ(history.Current()->context, step.shown) << name << ", step " << i;
        EXPECT_EQ(history.CanGoBack(), step.back) << name << ", step " << i;
        EXPECT_EQ(history.CanGoForward(), step.forward) << name << ", step " << i;
    }
}

constexpr auto Go = Step::Do::Go, Back = Step::Do::Back, Forward = Step::Do::Forward;
const HelpPlace A = HelpPlace::Topic(1), B = HelpPlace::Topic(2), C = HelpPlace::Topic(3);

TEST(HelpHistory, BackAndForwardRetraceTheWayTaken)
{
    Walk("links followed, then back and forth", {{Go, A, true, 1, false, false},
                                                 {Go, B, true, 2, true, false},
                                                 {Go, C, true, 3, true, false},
                                                 {Back, {}, true, 2, true, true},
                                                 {Back, {}, true, 1, false, true},
                                                 {Forward, {}, true, 2, true, true},
                                                 {Forward, {}, true, 3, true, false}});
    Walk("nothing before the first place or after the last",
         {{Go, A, true, 1, false, false}, {Back, {}, false, 1, false, false}, {Forward, {}, false, 1, false, false}});
    // A new way from a place gone back to drops the places that were ahead of it.
    Walk("a new way from the middle", {{Go, A, true, 1, false, false},
                                       {Go, B, true, 2, true, false},
                                       {Back, {}, true, 1, false, true},
                                       {Go, C, true, 3, true, false},
                                       {Back, {}, true, 1, false, true}});
    // F1 again at the topic on show, or a link to it, leaves the way as it was.
    Walk("the place on show again", {{Go, A, true, 1, false, false},
                                     {Go, B, true, 2, true, false},
                                     {Back, {}, true, 1, false, true},
                                     {Go, A, true, 1, false, true},
                                     {Forward, {}, true, 2, true, false}});
    Walk("the contents is a place of its own", {{Go, A, true, 1, false, false},
                                                {Go, HelpPlace::Contents(), true, 0, true, false},
                                                {Go, HelpPlace::Contents(), true, 0, true, false},
                                                {Go, B, true, 2, true, false},
                                                {Back, {}, true, 0, true, true}});
}

TEST(HelpHistory, TheContentsIsNoTopic)
{
    HelpHistory history;
    history.Go(HelpPlace::Topic(0));
    history.Go(HelpPlace::Contents());
    EXPECT_TRUE(history.Current()->contents);
    ASSERT_TRUE(history.Back());
    EXPECT_FALSE(history.Current()->contents) << "a topic of context 0 is no contents";
}

} // namespace
