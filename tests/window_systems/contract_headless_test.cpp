// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tests/window_systems/contract_table.h"

#include "headless/headless_window_system.h"
#include "headless/user_driver.h"

namespace {

using platform::headless::HeadlessWindowSystem;
using platform::headless::UserDriver;

// Lets the shared window system contract run against the in-memory windows. The suite's calls for
// keys, clicks and picks go to a UserDriver, which acts on the window system the driver owns, and
// what the program would be told lands in the Recorder. Questions with no answer here, such as the
// help text shown, return nullopt.
class HeadlessDriver final : public contract::ContractDriver {
public:
    // The failure handler and the recorder go in before the dialog is made, so that they cover its
    // creation too; the list is filled before the dialog shows.
    HeadlessDriver() : m_user(m_windows)
    {
        m_windows.SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
        m_windows.SetEvents(&m_events);
        m_dialog = m_windows.CreateDialogWindow(contract::kDialog, 0);
        for (const char* item : {"a", "b", "c"})
            m_windows.ListAddString(Control(contract::kList), item);
        m_windows.ShowWindow(m_dialog, true);
    }
    platform::WindowSystem& Windows() override { return m_windows; }
    platform::WindowHandle Dialog() override { return m_dialog; }
    contract::Recorder& Events() override { return m_events; }
    void Tab(bool backward) override { backward ? m_user.PressShiftTab() : m_user.PressTab(); }
    void Alt(char letter) override { m_user.PressAlt(letter); }
    void Letter(char letter) override { m_user.PressLetter(letter); }
    void Press(contract::Arrow arrow) override
    {
        using platform::key_dispatch::Key;
        // Indexed by the value of the arrow, so the order must match contract::Arrow: value 2
        // gives Key::Left.
        static constexpr Key kKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
        m_user.Press(kKeys[static_cast<int>(arrow)]);
    }
    void Enter() override { m_user.PressEnter(); }
    void Escape() override { m_user.PressEscape(); }
    void Click(int id) override { m_user.Click(id); }
    void Pick(int id, int index) override { m_user.Pick(id, index); }
    void F1(platform::KeyModifiers held) override { m_user.PressF1(held); }
    void AltF4() override { m_user.PressAltF4(); }
    void CloseBox() override { m_user.CloseBox(); }
    bool MessageBoxOpen() override { return m_user.MessageBoxOpen(); }
    // The in-memory help engine only records what it is asked.
    std::optional<std::string> HelpShown() override { return std::nullopt; }
    std::optional<std::u16string> ShownItem(int, int) override { return std::nullopt; } // shows nothing
    // The in-memory list has no window of its own to open: the person's focus is on it.
    void WithListOpen(int id, std::function<void()> step) override
    {
        m_user.Click(id);
        step();
    }
    int FocusId() override { return m_user.FocusId(); }
    void Paste(const std::string& text) override { m_user.Type(text); }
    void WhileModal(std::function<void()> step) override
    {
        // Only queues the step, so it must be called before the call that opens the modal window.
        // The step is moved into the closure because it runs after this method has returned.
        m_user.Then([step = std::move(step)](UserDriver&) { step(); });
    }

private:
    // Declared before m_user, which takes a reference to it in the constructor and must be
    // destroyed first.
    HeadlessWindowSystem m_windows;
    UserDriver m_user;
    contract::Recorder m_events;
    platform::WindowHandle m_dialog = 0;
};

REEFWISE_CONTRACT_SUITE(HeadlessContract, std::make_unique<HeadlessDriver>);

} // namespace
