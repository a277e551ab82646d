// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/help_file.h"
#include "common/help_history.h"
#include "win32/win32_api.h"
#include "win32/win32_help_rtf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The help window: a page of the program's help file (a topic, or the contents) as
// formatted text, its links leading to the file's other topics. Back, Forward and Contents
// (Alt+Left or Backspace, Alt+Right, Alt+Home) walk the shared history; Ctrl+F opens a
// find bar, and Enter or F3 finds the next match, Shift+F3 the one before; Escape closes
// the find bar, then the window. In the text Tab picks the next link, Shift+Tab the one
// before, Enter follows it, Ctrl+Tab leaves for the buttons; a click follows a link too.
namespace platform::win32 {

// Its members are in win32_help_window.cpp (making, showing, placing and laying out the
// window, its messages) and win32_help_input.cpp (keys, links, find).
class HelpWindow {
public:
    // A new window, hidden; null when the system cannot make one.
    static std::unique_ptr<HelpWindow> Make();
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // Shows the topic of file at context, which the caller has found in it, and raises the
    // window; a window not yet shown is first placed by owner (which may be null), and takes
    // its icon.
    void Show(HelpFile file, std::uint32_t context, HWND owner);
    bool IsOpen() const { return m_window != nullptr; }
    HWND Window() const { return m_window; }
    HWND View() const { return m_view; }

private:
    enum ControlId : int { kBackId = 100, kForwardId, kContentsId, kViewId, kFindLabelId, kFindTextId, kFindResultId };

    HelpWindow() = default;
    bool Build(const wchar_t* richTextClass);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ChildProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR self);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnKey(HWND child, UINT message, WPARAM key);
    bool OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void Go(const HelpPlace& place);
    void ShowCurrent();
    void Escape();
    void ChooseLink(bool backward);
    void FollowChosen();
    const RichTextLink* LinkAt(POINT point) const;
    void ShowFind();
    void Find(bool backward);
    void Place(HWND owner);
    SIZE WindowSize(int columns, int lines) const;
    void LayOut();

    HWND m_window = nullptr;
    HWND m_back = nullptr, m_forward = nullptr, m_contents = nullptr;
    HWND m_view = nullptr;
    HWND m_findLabel = nullptr, m_findText = nullptr, m_findResult = nullptr;
    HFONT m_font = nullptr;
    HelpFile m_file;
    HelpHistory m_history;
    std::vector<RichTextLink> m_links; // of the page shown, in text order
    RichTextFonts m_fonts;
    SIZE m_character{}; // the advance of an 'x' and the line height of the window's font
};

} // namespace platform::win32
