// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include <cstdint>

// What the page's script (web_dom.js) does for the window system: each call changes the page
// and returns at once, except reefwise_dom_next_event, which waits (through Asyncify) until
// a person has done something. Handles are the seam's; text is UTF-16 and ends in a zero,
// except the help file's, which is UTF-8 as the file holds it.
extern "C" {

// An action a person did, as the page queued it.
struct DomEvent {
    enum Type : std::int32_t {
        Click = 1,      // handle: a button or radio button
        EditChange = 2, // handle: an edit
        ListPick = 3,   // handle: a list; a: the index picked
        Key = 4,        // handle: the focused window (0: the message box); a: key, b: character, c: modifiers
        SysCommand = 5, // handle: a dialog; a: the command
        BoxAnswer = 6,  // a: the button's command id
    };
    std::int32_t type;
    std::int32_t handle;
    std::int32_t a, b, c;
};

void reefwise_dom_base_units(int* out);
void reefwise_dom_create_dialog(std::uint32_t handle, const char16_t* caption, int width, int height, int sysMenu);
void reefwise_dom_menu_item(std::uint32_t dialog, unsigned command, const char16_t* text); // command 0: a separator
void reefwise_dom_open_menu(std::uint32_t dialog);
// flags: 1 visible, 2 disabled, 4 read-only, 8 shows "&" as it stands, 16 wants Enter.
// inside: the group box it is drawn in (0: the dialog), whose corner x and y are from.
void reefwise_dom_create_control(std::uint32_t dialog, std::uint32_t handle, int kind, const char16_t* text,
                                 const char16_t* label, int x, int y, int width, int height, int flags,
                                 std::uint32_t inside);
void reefwise_dom_destroy(std::uint32_t handle);
void reefwise_dom_show(std::uint32_t handle, int visible, int modal);
void reefwise_dom_enable(std::uint32_t handle, int enabled);
void reefwise_dom_focus(std::uint32_t handle, int selectAll);
std::uint32_t reefwise_dom_focused();
void reefwise_dom_set_text(std::uint32_t handle, const char16_t* text);
int reefwise_dom_get_text(std::uint32_t handle, char16_t* out, int capacity);
void reefwise_dom_select_all(std::uint32_t handle);
void reefwise_dom_list_add(std::uint32_t handle, const char16_t* text);
void reefwise_dom_list_select(std::uint32_t handle, int index);
void reefwise_dom_set_checked(std::uint32_t handle, int checked);
void reefwise_dom_wait_cursor(int on);
void reefwise_dom_message_box(const char16_t* text, const char16_t* caption, int icon, int buttons);
void reefwise_dom_close_message_box();
void reefwise_dom_next_event(DomEvent* out);
int reefwise_dom_take_event(DomEvent* out); // 0 when nothing is queued; never waits
void reefwise_dom_help_open(const char* title);
void reefwise_dom_help_topic(std::uint32_t context, const char* title, const char* html);
void reefwise_dom_help_show(std::uint32_t context);
void reefwise_dom_help_quit();
void reefwise_dom_ended();
}
