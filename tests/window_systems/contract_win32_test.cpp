// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#include "tests/window_systems/contract_table.h"
#include "tests/window_systems/help_walk.h"

#include "win32/win32_window_system.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <richedit.h>
#undef MessageBox
#undef WinHelp

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// The contract on the system's own dialog manager: keys and clicks go in as a person's do,
// through the system's input queue, to the window in front.
namespace {

using platform::win32::Win32WindowSystem;

HWND Hwnd(platform::WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

// Hands on every message that is waiting, as a modal loop would, until none has come for a
// short while: input that went in has then been handled.
void Settle()
{
    DWORD quietSince = GetTickCount();
    while (GetTickCount() - quietSince < 60) {
        MSG message;
        bool any = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
            if (root && IsDialogMessageW(root, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (any)
            quietSince = GetTickCount();
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void Keys(std::initializer_list<WORD> held, WORD key)
{
    std::vector<INPUT> inputs;
    const auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD vk : held)
        add(vk, false);
    add(key, false);
    add(key, true);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        add(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

void ClickAt(POINT at)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(at.x, 65535, width - 1);
        input.mi.dy = MulDiv(at.y, 65535, height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
    Settle();
}

// The step for the next modal run: a thread timer fires inside whichever loop runs then.
std::function<void()> g_whileModal;

void CALLBACK RunWhileModal(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const std::function<void()> step = std::move(g_whileModal);
    g_whileModal = nullptr;
    if (step)
        step();
}

const platform::ResourceModule kNoResources{};

class Win32Driver final : public contract::ContractDriver {
public:
    Win32Driver() : m_windows(kNoResources)
    {
        m_windows.SetEvents(&m_events);
        m_dialog = m_windows.CreateDialogWindow(contract::kDialog, 0);
        EXPECT_NE(m_dialog, 0u);
        for (const char* item : {"a", "b", "c"})
            m_windows.ListAddString(Control(contract::kList), item);
        m_windows.ShowWindow(m_dialog, true);
        m_windows.SetActiveWindow(m_dialog);
        Settle();
        EXPECT_EQ(GetForegroundWindow(), Hwnd(m_dialog));
    }
    ~Win32Driver() override
    {
        m_windows.DestroyWindow(m_dialog);
        Settle();
    }

    platform::WindowSystem& Windows() override { return m_windows; }
    Win32WindowSystem& Native() { return m_windows; }
    platform::WindowHandle Dialog() override { return m_dialog; }
    contract::Recorder& Events() override { return m_events; }
    void Tab(bool backward) override
    {
        if (backward)
            Keys({VK_SHIFT}, VK_TAB);
        else
            Keys({}, VK_TAB);
    }
    void Alt(char letter) override { Keys({VK_MENU}, static_cast<WORD>(letter)); }
    void Letter(char letter) override
    {
        Keys({},
             static_cast<WORD>(std::toupper(static_cast<unsigned char>(letter)))); // a letter key's code is its capital
    }
    void Press(contract::Arrow arrow) override
    {
        static constexpr WORD kKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
        Keys({}, kKeys[static_cast<int>(arrow)]);
    }
    void Enter() override { Keys({}, VK_RETURN); }
    void Escape() override { Keys({}, VK_ESCAPE); }
    void Click(int id) override
    {
        RECT r{};
        GetWindowRect(Hwnd(Control(id)), &r);
        ClickAt({r.left + 6, (r.top + r.bottom) / 2}); // where a radio button's circle is
    }
    // With the mouse: a click opens the list, a click on the item's row chooses it.
    void Pick(int id, int index) override
    {
        const HWND list = Hwnd(Control(id));
        RECT box{};
        GetWindowRect(list, &box);
        ClickAt({box.right - 4, (box.top + box.bottom) / 2});
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(list, &info));
        ASSERT_TRUE(IsWindowVisible(info.hwndList));
        RECT rows{};
        GetWindowRect(info.hwndList, &rows);
        const int height = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
        ClickAt({(rows.left + rows.right) / 2, rows.top + 2 + index * height + height / 2});
    }
    void F1(platform::KeyModifiers held) override
    {
        if (held.shift)
            Keys({VK_SHIFT}, VK_F1); // the table holds only Shift
        else
            Keys({}, VK_F1);
    }
    void AltF4() override { Keys({VK_MENU}, VK_F4); }
    // What the close box sends.
    void CloseBox() override { SendMessageW(Hwnd(m_dialog), WM_SYSCOMMAND, SC_CLOSE, 0); }
    bool MessageBoxOpen() override { return m_windows.OpenMessageBox() != 0; }
    std::optional<std::u16string> ShownItem(int id, int index) override
    {
        const HWND list = Hwnd(Control(id));
        const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length < 0)
            return std::u16string();
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return std::u16string(text.begin(), text.end());
    }
    std::optional<std::string> HelpShown() override
    {
        Settle();
        const HWND window = Hwnd(m_windows.HelpWindow());
        if (!window)
            return "";
        return Text(window) + "\n" + Text(Hwnd(m_windows.HelpView()));
    }
    // A window's text, ASCII as the tests write it.
    static std::string Text(HWND window)
    {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        std::string narrow;
        for (const wchar_t c : text)
            narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        return narrow;
    }
    void WithListOpen(int id, std::function<void()> step) override
    {
        FocusOn(id);
        Keys({VK_MENU}, VK_DOWN);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(Hwnd(Control(id)), &info));
        ASSERT_TRUE(IsWindowVisible(info.hwndList));
        step();
        Keys({}, VK_ESCAPE);
    }
    // Through the clipboard and Ctrl+V, as a person pastes.
    void Paste(const std::string& text) override
    {
        const std::wstring wide(text.begin(), text.end()); // the tests paste ASCII
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        Keys({VK_CONTROL}, 'V');
    }
    int FocusId() override
    {
        Settle();
        const platform::WindowHandle focus = m_windows.GetFocus();
        for (int i = 0; i < static_cast<int>(std::size(contract::kControls)); ++i) {
            if (m_windows.ControlAt(m_dialog, i) == focus)
                return contract::kControls[i].id;
        }
        return 0;
    }
    void WhileModal(std::function<void()> step) override
    {
        g_whileModal = std::move(step);
        SetTimer(nullptr, 0, 0, &RunWhileModal);
    }

private:
    contract::Recorder m_events;
    Win32WindowSystem m_windows;
    platform::WindowHandle m_dialog = 0;
};

REEFWISE_CONTRACT_SUITE(Win32Contract, std::make_unique<Win32Driver>);

// The system menu holds what a fixed window with a minimise box offers, then what the
// program appended; its items come back as system commands.
TEST(Win32WindowSystem, SystemMenuOffersRestoreMoveMinimizeCloseAndTheAppendedItem)
{
    Win32Driver d;
    d.Windows().AppendSystemMenuSeparator(d.Dialog());
    d.Windows().AppendSystemMenuItem(d.Dialog(), 0x0010, "&About Contract...");
    HMENU menu = GetSystemMenu(Hwnd(d.Dialog()), FALSE);
    std::vector<UINT> commands;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        commands.push_back(GetMenuItemID(menu, i));
    EXPECT_NE(std::find(commands.begin(), commands.end(), SC_RESTORE), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), SC_MOVE), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), SC_MINIMIZE), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), SC_CLOSE), commands.end());
    EXPECT_EQ(std::find(commands.begin(), commands.end(), SC_SIZE), commands.end());
    EXPECT_EQ(std::find(commands.begin(), commands.end(), SC_MAXIMIZE), commands.end());
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.back(), 0x0010u);
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0x0010, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), L"&About Contract...");
    SendMessageW(Hwnd(d.Dialog()), WM_SYSCOMMAND, 0x0010, 0);
    EXPECT_EQ(d.Events().sysCommands, (std::vector<unsigned>{0x0010}));
}

// Painting while minimised: the framework's OnPaint is asked, and what it draws inside
// BeginPaint and EndPaint goes to the window.
class PaintRecorder final : public platform::WindowEvents {
public:
    explicit PaintRecorder(platform::WindowSystem& windows) : m_windows(windows) {}
    void OnCommand(platform::WindowHandle, int, int) override {}
    void OnSysCommand(platform::WindowHandle, unsigned) override {}
    void OnHelpKey(platform::WindowHandle, platform::KeyModifiers) override {}
    bool OnPaint(platform::WindowHandle dialog) override
    {
        if (!m_windows.IsMinimized(dialog))
            return false;
        const platform::PaintHandle paint = m_windows.BeginPaint(dialog);
        began = paint != 0;
        m_windows.EraseIconBackground(paint);
        m_windows.DrawIcon(paint, 0, 0, icon);
        m_windows.EndPaint(paint);
        ++minimisedPaints;
        return true;
    }
    void OnDestroy(platform::WindowHandle) override {}
    const platform::IconResource* icon = nullptr;
    bool began = false;
    int minimisedPaints = 0;

private:
    platform::WindowSystem& m_windows;
};

TEST(Win32WindowSystem, MinimisedPaintingGoesToTheFramework)
{
    static constexpr const char* kBlue[] = {"2 2 1 1", "a c #2060D0", "aa", "aa"};
    static constexpr platform::IconImage kImages[] = {{2, 2, kBlue}};
    static constexpr platform::IconResource kIcon{1, kImages};
    Win32WindowSystem windows(kNoResources);
    PaintRecorder events(windows);
    events.icon = &kIcon;
    windows.SetEvents(&events);
    const platform::WindowHandle dialog = windows.CreateDialogWindow(contract::kDialog, 0);
    windows.ShowWindow(dialog, true);
    windows.SetIcon(dialog, true, &kIcon);
    Settle();
    windows.Minimize(dialog);
    ASSERT_TRUE(windows.IsMinimized(dialog));
    // A minimised window shows in the task bar and is not painted there, so the request to
    // paint comes by hand, as a shell that draws minimised windows would send it.
    SendMessageW(Hwnd(dialog), WM_PAINT, 0, 0);
    EXPECT_GE(events.minimisedPaints, 1);
    EXPECT_TRUE(events.began);
    EXPECT_EQ(windows.BeginPaint(dialog), 0u); // outside WM_PAINT there is no painting
    EXPECT_NE(SendMessageW(Hwnd(dialog), WM_QUERYDRAGICON, 0, 0), 0);
    windows.Restore(dialog);
    EXPECT_FALSE(windows.IsMinimized(dialog));
    windows.DestroyWindow(dialog);
}

// Tab chooses a link, Enter follows it, Backspace goes back, Escape closes.
TEST(Win32WindowSystem, HelpFollowsLinksFromTheKeyboard)
{
    Win32Driver d;
    const std::string path = testing::TempDir() + "reefwise_contract_links.HLP";
    std::ofstream(path, std::ios::binary) << "title: Test Help\n"
                                             "topic 0x20066 Main\nHello <there>, see [the other](7).\n"
                                             "topic 7 Other\nThe **other** topic.\n";
    platform::WindowSystem& w = d.Windows();
    ASSERT_TRUE(w.WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20066));
    const HWND help = Hwnd(d.Native().HelpWindow());
    ASSERT_NE(help, nullptr);
    const auto shown = [&] { return d.HelpShown().value_or(""); };
    EXPECT_NE(shown().find("Hello <there>, see the other."), std::string::npos);
    EXPECT_EQ(GetForegroundWindow(), help);
    Keys({}, VK_TAB);
    Keys({}, VK_RETURN);
    EXPECT_NE(shown().find("The other topic."), std::string::npos);
    Keys({}, VK_BACK);
    EXPECT_NE(shown().find("Hello"), std::string::npos);
    Keys({}, VK_ESCAPE);
    EXPECT_EQ(d.Native().HelpWindow(), 0u);
}

// The help window as people use one, on the system's controls: links lead on, Back and
// Forward (Alt+Left, Alt+Right, Backspace) retrace the way, Contents (Alt+Home) lists every
// topic, Ctrl+F and F3 find in the page and round from its end, a click follows a link but
// not one beside it, and Escape closes the find bar and then the window.
TEST(Win32WindowSystem, HelpWindowGoesBackAndForthListsItsTopicsAndFinds)
{
    Win32Driver d;
    const std::string path = WriteHelpToWalk();
    ASSERT_TRUE(d.Windows().WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20066));
    const HWND help = Hwnd(d.Native().HelpWindow()), view = Hwnd(d.Native().HelpView());
    ASSERT_NE(help, nullptr);
    Settle();
    // The text as the control counts its characters, one for each paragraph's end.
    const auto shown = [&] {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(view)) + 1, L'\0');
        GETTEXTEX get{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
        text.resize(static_cast<std::size_t>(
            SendMessageW(view, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()))));
        return text;
    };
    const auto shows = [&](const wchar_t* title) { return shown().starts_with(title); };
    const auto selection = [&] {
        CHARRANGE range{};
        SendMessageW(view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range;
    };

    Keys({}, VK_TAB);
    Keys({}, VK_RETURN);
    EXPECT_TRUE(shows(L"Other"));
    Keys({VK_MENU}, VK_LEFT);
    EXPECT_TRUE(shows(L"Main"));
    Keys({VK_MENU}, VK_RIGHT);
    EXPECT_TRUE(shows(L"Other"));
    Keys({}, VK_BACK);
    EXPECT_TRUE(shows(L"Main"));
    Keys({VK_MENU}, VK_LEFT); // nothing before the first page
    EXPECT_TRUE(shows(L"Main"));

    Keys({VK_MENU}, VK_HOME);
    EXPECT_TRUE(shows(L"Contents"));
    for (const wchar_t* title : {L"Main", L"Other", L"Third"})
        EXPECT_NE(shown().find(title), std::wstring::npos) << std::string(title, title + wcslen(title));
    Keys({}, VK_TAB);
    Keys({}, VK_TAB);
    Keys({}, VK_RETURN);
    EXPECT_TRUE(shows(L"Other"));

    Keys({VK_CONTROL}, 'F');
    const HWND find = GetFocus();
    ASSERT_NE(find, view);
    EXPECT_EQ(GetParent(find), help);
    for (const WORD letter : {'T', 'A', 'N', 'K'})
        Keys({}, letter);
    const CHARRANGE first = selection();
    EXPECT_EQ(shown().substr(static_cast<std::size_t>(first.cpMin), 4), L"tank");
    EXPECT_EQ(first.cpMax - first.cpMin, 4);
    Keys({}, VK_F3);
    EXPECT_GT(selection().cpMin, first.cpMin);
    Keys({}, VK_F3); // round to the first again
    EXPECT_EQ(selection().cpMin, first.cpMin);
    Keys({VK_SHIFT}, VK_F3); // and back round to the last
    EXPECT_GT(selection().cpMin, first.cpMin);
    Keys({}, VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(find));
    EXPECT_EQ(Hwnd(d.Native().HelpWindow()), help);

    // A click on a link follows it; one past the end of its line does not.
    Keys({VK_MENU}, VK_HOME);
    const std::wstring contents = shown();
    const auto link = static_cast<LPARAM>(contents.find(L"Third"));
    POINTL at{};
    SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), link);
    RECT client{};
    GetClientRect(view, &client);
    POINT beside{client.right - 30, at.y + 4};
    ClientToScreen(view, &beside);
    ClickAt(beside);
    EXPECT_TRUE(shows(L"Contents"));
    POINT on{at.x + 4, at.y + 4};
    ClientToScreen(view, &on);
    ClickAt(on);
    EXPECT_TRUE(shows(L"Third"));

    Keys({}, VK_ESCAPE);
    EXPECT_EQ(d.Native().HelpWindow(), 0u);
}

// Beside the main window where the work area has room for it there, as on the desktop, on
// whichever side has it; else below or over it; always wholly on the work area.
TEST(Win32WindowSystem, HelpWindowGoesBesideTheMainWindowOnTheWorkArea)
{
    Win32Driver d;
    const std::string path = testing::TempDir() + "reefwise_help_place.HLP";
    std::ofstream(path, std::ios::binary) << "title: Test Help\ntopic 0x20066 Main\nText.\n";
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const HWND dialog = Hwnd(d.Dialog());
    RECT main{};
    GetWindowRect(dialog, &main);
    const int width = main.right - main.left, height = main.bottom - main.top;
    enum class Side { Right, Left, Anywhere };
    using enum Side;
    const struct {
        const char* name;
        int x, y, width; // the main window's place and width
        Side side;
    } cases[] = {
        {"at the left edge: on its right", work.left, work.top + 20, width, Right},
        {"at the right edge: on its left", work.right - width, work.top + 20, width, Left},
        {"as wide as the work area: below or over it", work.left, work.top, work.right - work.left, Anywhere},
    };
    for (const auto& c : cases) {
        SetWindowPos(dialog, nullptr, c.x, c.y, c.width, height, SWP_NOZORDER);
        ASSERT_TRUE(d.Windows().WinHelp(d.Dialog(), path, platform::HelpCommand::Context, 0x20066)) << c.name;
        Settle();
        RECT placed{}, owner{};
        GetWindowRect(Hwnd(d.Native().HelpWindow()), &placed);
        GetWindowRect(dialog, &owner);
        EXPECT_TRUE(placed.left >= work.left && placed.top >= work.top && placed.right <= work.right &&
                    placed.bottom <= work.bottom)
            << c.name;
        if (c.side == Right) {
            EXPECT_GE(placed.left, owner.right) << c.name;
        } else if (c.side == Left) {
            EXPECT_LE(placed.right, owner.left) << c.name;
        }
        if (c.side != Anywhere) {
            EXPECT_EQ(placed.top, owner.top) << c.name;
        }
        EXPECT_TRUE(d.Windows().WinHelp(d.Dialog(), path, platform::HelpCommand::Quit, 0));
    }
}

} // namespace
