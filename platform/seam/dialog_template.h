// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstdint>
#include <span>

// Dialog templates as data: what a window system needs to build a dialog window and its
// controls. Positions and sizes are dialog units; each window system turns them into its
// own pixels from the font it uses in place of the template's.
namespace platform {

enum class ControlKind : std::uint8_t {
    StaticText,    // a label; "&" marks its mnemonic unless noPrefix
    StaticIcon,    // a picture: iconId names the icon resource
    GroupBox,      // a frame with a caption; its "&" mnemonic moves to the next control
    Edit,          // single-line edit
    MultiLineEdit, // multi-line edit (see readOnly, wantReturn, the scroll flags)
    DropDownList,  // non-editable combo box; its height includes the dropped list
    PushButton,
    DefPushButton,   // the dialog's default push button: Enter presses it
    AutoRadioButton, // checking it unchecks the other radio buttons of its group
};

struct ControlTemplate {
    int id = -1; // -1 for controls nobody addresses
    ControlKind kind = ControlKind::StaticText;
    const char* text = ""; // single-byte text as the template holds it
    int x = 0, y = 0, cx = 0, cy = 0;
    bool tabStop = false;
    bool group = false;       // starts a group (WS_GROUP)
    bool visible = true;      // WS_VISIBLE
    bool disabled = false;    // WS_DISABLED
    bool border = false;      // WS_BORDER
    bool vscroll = false;     // WS_VSCROLL
    bool autoHScroll = false; // ES_AUTOHSCROLL: no word wrap, scrolls sideways
    bool readOnly = false;    // ES_READONLY
    bool wantReturn = false;  // ES_WANTRETURN: Enter goes to the edit, not the default button
    bool noPrefix = false;    // SS_NOPREFIX: "&" is shown as it stands
    bool wordWrap = false;    // a static text that wraps its words (SS_LEFT)
    int iconId = 0;           // StaticIcon only
};

struct DialogTemplate {
    int id = 0;
    const char* caption = "";
    int x = 0, y = 0, cx = 0, cy = 0;
    const char* fontName = "";
    int pointSize = 8;
    bool visible = false;                      // WS_VISIBLE: shown as soon as it is initialised
    bool sysMenu = false;                      // WS_SYSMENU (and the close box)
    bool minimizeBox = false;                  // WS_MINIMIZEBOX
    bool appWindow = false;                    // WS_EX_APPWINDOW: a task-bar entry of its own
    bool centred = false;                      // DS_CENTER; none of the program's templates sets it
    std::span<const ControlTemplate> controls; // template order = z-order = Tab order
};

} // namespace platform
