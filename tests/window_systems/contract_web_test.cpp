// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tests/window_systems/contract_table.h"

#include "web/web_window_system.h"

extern "C" {
void contract_web_key(const char* key, const char* code, int shift, int alt);
void contract_web_click(std::uint32_t handle);
void contract_web_pick(std::uint32_t handle, int index);
void contract_web_paste(const char* text);
void contract_web_close_box(std::uint32_t dialog);
}

namespace {

using platform::web::WebWindowSystem;

// The contract on the page's own elements in Chromium: each action is the DOM event a
// person's key, click or pick raises there, carried out at once as the modal run would.
class WebDriver final : public contract::ContractDriver {
public:
    WebDriver()
    {
        m_windows.SetEvents(&m_events);
        m_dialog = m_windows.CreateDialogWindow(contract::kDialog, 0);
        for (const char* item : {"a", "b", "c"})
            m_windows.ListAddString(Control(contract::kList), item);
        m_windows.ShowWindow(m_dialog, true);
    }
    ~WebDriver() override { m_windows.DestroyWindow(m_dialog); }
    platform::WindowSystem& Windows() override { return m_windows; }
    platform::WindowHandle Dialog() override { return m_dialog; }
    contract::Recorder& Events() override { return m_events; }
    void Tab(bool backward) override { Key("Tab", "Tab", backward, false); }
    void Alt(char letter) override
    {
        const char key[] = {static_cast<char>(letter - 'A' + 'a'), 0};
        const std::string code = std::string("Key") + letter;
        Key(key, code.c_str(), false, true);
    }
    void Enter() override { Key("Enter", "Enter", false, false); }
    void Escape() override { Key("Escape", "Escape", false, false); }
    void Click(int id) override
    {
        Act([&] { contract_web_click(Control(id)); });
    }
    void Pick(int id, int index) override
    {
        Act([&] { contract_web_pick(Control(id), index); });
    }
    void Letter(char letter) override
    {
        const char key[] = {letter, 0};
        const std::string code = std::string("Key") + static_cast<char>(letter - 'a' + 'A');
        Key(key, code.c_str(), false, false);
    }
    void Press(contract::Arrow arrow) override
    {
        static constexpr const char* kKeys[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"};
        const char* key = kKeys[static_cast<int>(arrow)];
        Key(key, key, false, false);
    }
    void F1(platform::KeyModifiers held) override { Key("F1", "F1", held.shift, false); }
    void AltF4() override { Key("F4", "F4", false, true); }
    void CloseBox() override
    {
        Act([&] { contract_web_close_box(m_dialog); });
    }
    bool MessageBoxOpen() override { return m_windows.MessageBoxOpen(); }
    // The page's help panel is driven by the page's own tests; the list is the browser's.
    std::optional<std::string> HelpShown() override { return std::nullopt; }
    std::optional<std::u16string> ShownItem(int, int) override { return std::nullopt; }
    // The page's list opens a popup of the browser's own, which no page event opens: the
    // person's focus is on the list, as it is while the popup stands open.
    void WithListOpen(int id, std::function<void()> step) override
    {
        FocusOn(id);
        step();
    }
    int FocusId() override
    {
        const platform::WindowHandle focus = m_windows.GetFocus();
        for (const platform::ControlTemplate& control : contract::kControls) {
            if (focus != 0 && Control(control.id) == focus)
                return control.id;
        }
        return 0;
    }
    void Paste(const std::string& text) override
    {
        Act([&] { contract_web_paste(text.c_str()); });
    }
    void WhileModal(std::function<void()> step) override { m_windows.OnNextModalRun(std::move(step)); }

private:
    void Key(const char* key, const char* code, bool shift, bool alt)
    {
        Act([&] { contract_web_key(key, code, shift, alt); });
    }
    template <class Action>
    void Act(Action action)
    {
        action();
        m_windows.HandlePendingActions();
    }

    WebWindowSystem m_windows;
    contract::Recorder m_events;
    platform::WindowHandle m_dialog = 0;
};

REEFWISE_CONTRACT_SUITE(WebContract, std::make_unique<WebDriver>);

} // namespace
