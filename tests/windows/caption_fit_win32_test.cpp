// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
//
// Every caption of the program's dialogs fits the control that shows it, read on the real
// windows at the screen's resolution: the template's places and sizes are dialog units of
// the template's font, so whether a caption fits depends on the face the system shows for
// that font. REEFWISE_DPI names the resolution the run is meant for (at_dpi.sh sets it).
#include "res/reefwise_resources.h"
#include "win32/win32_window_system.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef MessageBox
#undef WinHelp

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using platform::ControlKind;

HWND Hwnd(platform::WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

std::wstring TextOf(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The room a caption takes, drawn as the control draws it, in the control's own font. A
// static that wraps is measured in its own width, so a word too long for a line shows as
// too wide.
SIZE CaptionSize(HWND control, const platform::ControlTemplate& c, const RECT& client)
{
    const std::wstring text = TextOf(control);
    HDC dc = GetDC(control);
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT room{0, 0, client.right, 0};
    const UINT flags = DT_CALCRECT | (c.wordWrap ? DT_WORDBREAK : DT_SINGLELINE) | (c.noPrefix ? DT_NOPREFIX : 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room, flags);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    SIZE size{room.right, room.bottom};
    if (c.kind == ControlKind::GroupBox)
        size.cx += 2 * metrics.tmAveCharWidth; // the frame's caption stands a character in from each side
    return size;
}

// What a button needs for its caption, its check circle included: the control's own answer.
SIZE ButtonSize(HWND button)
{
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    return ideal;
}

TEST(CaptionFit, EveryStaticAndButtonCaptionFitsItsControl)
{
    const char* wanted = std::getenv("REEFWISE_DPI");
    ASSERT_NE(wanted, nullptr) << "run through at_dpi.sh, which names the resolution";
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, std::atoi(wanted)) << "the screen is not at the resolution the run is for";

    const platform::ResourceModule& resources = res::ReefwiseResources();
    platform::win32::Win32WindowSystem windows(resources);
    ASSERT_FALSE(resources.dialogs.empty());
    for (const platform::DialogTemplate& dialog : resources.dialogs) {
        const platform::WindowHandle window = windows.CreateDialogWindow(dialog, 0);
        ASSERT_NE(window, 0u) << dialog.caption;
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const platform::ControlTemplate& c = dialog.controls[i];
            const HWND control = Hwnd(windows.ControlAt(window, static_cast<int>(i)));
            ASSERT_NE(control, nullptr) << c.text;
            RECT client{};
            GetClientRect(control, &client);
            SIZE needed{};
            switch (c.kind) {
            case ControlKind::StaticText:
            case ControlKind::GroupBox:
                needed = CaptionSize(control, c, client);
                break;
            case ControlKind::PushButton:
            case ControlKind::DefPushButton:
            case ControlKind::AutoRadioButton:
                needed = ButtonSize(control);
                break;
            default:
                continue; // no caption of its own
            }
            EXPECT_LE(needed.cx, client.right)
                << dialog.caption << ": \"" << c.text << "\" is cut at " << dpi << " dpi";
            EXPECT_LE(needed.cy, client.bottom)
                << dialog.caption << ": \"" << c.text << "\" is cut at " << dpi << " dpi";
        }
        windows.DestroyWindow(window);
    }
}

} // namespace
