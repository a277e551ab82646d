// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_file.h"
#include "win32/win32_api.h"

#include <cstdint>
#include <memory>
#include <vector>

// The help window: a topic of the program's help file as formatted text, its links leading
// to the file's other topics, a Back button for the way taken, and Escape or the close box
// to close it. Tab moves among the links of the topic shown, Enter follows the chosen one.
namespace platform::win32 {

class HelpWindow {
public:
    // A new window, hidden; null when the system cannot make one.
    static std::unique_ptr<HelpWindow> Make();
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // Shows the topic of file at context, which the caller has found in it, and raises the
    // window. The way back starts anew.
    void Show(HelpFile file, std::uint32_t context);
    bool IsOpen() const { return m_window != nullptr; }
    HWND Window() const { return m_window; }
    HWND View() const { return m_view; }

private:
    struct Link {
        LONG first = 0, last = 0; // the characters of the link's text
        std::uint32_t context = 0;
    };

    HelpWindow() = default;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self);
    void FollowChosen();
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowTopic(std::uint32_t context);
    void Follow(std::uint32_t context);
    void Back();
    void ChooseLink(bool backward);
    void Append(const std::wstring& text, bool bold, int sizeTwips, bool fixed, bool link);
    void LayOut();

    HWND m_window = nullptr;
    HWND m_back = nullptr;
    HWND m_view = nullptr;
    HFONT m_buttonFont = nullptr;
    HelpFile m_file;
    std::uint32_t m_current = 0;
    std::vector<std::uint32_t> m_way; // the topics shown before, the latest last
    std::vector<Link> m_links;        // of the topic shown, in text order
    int m_bodyTwips = 180;
    std::wstring m_face;
};

} // namespace platform::win32
