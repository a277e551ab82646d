// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Reefwise developers
#pragma once

#include "common/dialog_manager.h"
#include "seam/dialog_template.h"
#include "seam/resource_module.h"
#include "seam/window_system.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The windows a window system has made, keyed by the seam's handles: what every window
// system must remember of each window, whatever its toolkit, kept once. Each entry also holds
// the window system's own object for the window (Native: a widget, a system window's
// leftovers, a simulated control), so one lookup finds both and both go together.
//
// What holds:
// - A dialog's controls are added right after it, in template order; entry i of its
//   controls is the one built from template entry i, and 0 once that control is removed.
// - Removing a dialog removes its controls; removing a control leaves its dialog.
// - An entry stays where it is in memory until it is removed, so a pointer to it may be kept
//   across additions.
namespace platform {

// An item the framework appended to a dialog's system menu.
struct SystemMenuItem {
    bool separator = false;
    unsigned command = 0;
    std::string text;
    friend bool operator==(const SystemMenuItem&, const SystemMenuItem&) = default;
};

// What a window system remembers of a window, toolkit-neutral.
struct WindowRecord {
    const DialogTemplate* dialog = nullptr;   // a dialog's template; null for a control
    const ControlTemplate* control = nullptr; // a control's template entry; null for a dialog
    int index = -1;                           // a control's place in its dialog's template
    WindowHandle parentOrOwner = 0;           // a control's dialog, a dialog's owner (0 for none)
    // The text as the framework last set it, the template's until then. A toolkit that shows
    // it converted gives these bytes back while the window still shows what they became. A
    // drop-down list and an icon show no text of their own: theirs stays empty.
    std::string text;

    // --- a dialog's own --------------------------------------------------------------
    std::vector<WindowHandle> controls; // in template order; 0 where one was removed
    // The control that has the focus, had it last or is to get it when the dialog shows.
    WindowHandle focus = 0;
    // The control that had the focus before that one: where the person was when the
    // program moved the focus.
    WindowHandle previousFocus = 0;
    // The result of an EndModal that no RunModal has returned yet. One given before the run
    // makes the next RunModal return it at once; a window system may hand one given during a
    // run to the run directly instead.
    std::optional<int> pendingResult;
    const IconResource* bigIcon = nullptr;
    const IconResource* smallIcon = nullptr;
    // The items the framework appended, after the system's own (a window system whose
    // system keeps a menu of its own appends them there instead).
    std::vector<SystemMenuItem> systemMenu;

    bool IsDialog() const { return dialog != nullptr; }
};

// Whether a control shows and takes input now: only the window system knows that, as its
// toolkit holds it.
struct Presence {
    bool visible = true;
    bool enabled = true;
};

template <class Native>
class WindowTable {
public:
    struct Entry : WindowRecord {
        Native native;
    };

    WindowTable() = default;
    // Find remembers an entry of its own map.
    WindowTable(const WindowTable&) = delete;
    WindowTable& operator=(const WindowTable&) = delete;

    // A dialog built from dialog, owned by owner (0 for none). A handle a system gives again
    // after the window it named went behind the table's back names the new window only.
    Entry& AddDialog(WindowHandle handle, const DialogTemplate& dialog, WindowHandle owner)
    {
        Entry& entry = Fresh(handle);
        entry.dialog = &dialog;
        entry.parentOrOwner = owner;
        entry.text = dialog.caption;
        return entry;
    }

    // The next control of dialog, built from its next template entry; the handle as above.
    Entry& AddControl(WindowHandle handle, WindowHandle dialog)
    {
        WindowRecord& parent = m_entries.at(dialog);
        const std::size_t index = parent.controls.size();
        const ControlTemplate& control = parent.dialog->controls[index];
        parent.controls.push_back(handle);
        Entry& entry = Fresh(handle);
        entry.control = &control;
        entry.index = static_cast<int>(index);
        entry.parentOrOwner = dialog;
        const bool textless = control.kind == ControlKind::DropDownList || control.kind == ControlKind::StaticIcon;
        entry.text = textless ? "" : control.text;
        return entry;
    }

    // Removes a control, or a dialog with its controls.
    void Remove(WindowHandle handle)
    {
        const auto it = m_entries.find(handle);
        if (it == m_entries.end())
            return;
        if (it->second.IsDialog()) {
            for (const WindowHandle control : it->second.controls)
                Erase(control);
        } else if (Entry* dialog = Find(it->second.parentOrOwner)) {
            dialog->controls[static_cast<std::size_t>(it->second.index)] = 0;
        }
        Erase(handle);
    }

    Entry* Find(WindowHandle handle)
    {
        // A list filled with a catalogue hears of the same control for every item.
        if (handle != 0 && handle == m_lastFound.handle)
            return m_lastFound.entry;
        const auto it = m_entries.find(handle);
        if (it == m_entries.end())
            return nullptr;
        m_lastFound = {handle, &it->second};
        return &it->second;
    }
    const Entry* Find(WindowHandle handle) const
    {
        const auto it = m_entries.find(handle);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    Entry* FindDialog(WindowHandle handle)
    {
        Entry* entry = Find(handle);
        return entry && entry->IsDialog() ? entry : nullptr;
    }
    const Entry* FindDialog(WindowHandle handle) const
    {
        const Entry* entry = Find(handle);
        return entry && entry->IsDialog() ? entry : nullptr;
    }
    Entry* FindControl(WindowHandle handle)
    {
        Entry* entry = Find(handle);
        return entry && !entry->IsDialog() ? entry : nullptr;
    }
    const Entry* FindControl(WindowHandle handle) const
    {
        const Entry* entry = Find(handle);
        return entry && !entry->IsDialog() ? entry : nullptr;
    }

    // A dialog itself, or a control's dialog; 0 for a window the table lacks.
    WindowHandle DialogOf(WindowHandle handle) const
    {
        const Entry* entry = Find(handle);
        return !entry ? 0 : entry->IsDialog() ? handle : entry->parentOrOwner;
    }

    // The control built from template entry index of dialog; 0 when there is none (any more).
    WindowHandle ControlAt(WindowHandle dialog, int index) const
    {
        const Entry* entry = FindDialog(dialog);
        if (!entry || index < 0 || index >= static_cast<int>(entry->controls.size()))
            return 0;
        return entry->controls[static_cast<std::size_t>(index)];
    }

    // The template index of control within dialog; -1 when it is none of dialog's controls.
    int IndexIn(WindowHandle dialog, WindowHandle control) const
    {
        const Entry* entry = FindControl(control);
        return entry && entry->parentOrOwner == dialog ? entry->index : -1;
    }

    // The dialog's controls as the dialog manager's rules read them, in template order: each
    // one's template and text from the table, and whether it shows and takes input now from
    // presenceOf(handle, entry). A removed control is an empty state.
    template <class PresenceOf>
    std::vector<dialog_manager::ControlState> ControlStates(WindowHandle dialog, PresenceOf presenceOf) const
    {
        std::vector<dialog_manager::ControlState> states;
        const Entry* entry = FindDialog(dialog);
        if (!entry)
            return states;
        states.reserve(entry->controls.size());
        for (const WindowHandle handle : entry->controls) {
            const Entry* control = Find(handle);
            if (!control) {
                states.emplace_back();
                continue;
            }
            const Presence now = presenceOf(handle, *control);
            states.push_back({control->control, control->text, now.visible, now.enabled});
        }
        return states;
    }

    // The automatic radio buttons of the group that holds radio, in template order.
    std::vector<WindowHandle> RadioGroupOf(WindowHandle radio) const
    {
        const Entry* entry = FindControl(radio);
        const Entry* dialog = entry ? FindDialog(entry->parentOrOwner) : nullptr;
        if (!dialog)
            return {};
        // The group walk reads only the templates; presence plays no part in it.
        const std::vector<dialog_manager::ControlState> states =
            ControlStates(entry->parentOrOwner, [](WindowHandle, const Entry&) { return Presence{}; });
        std::vector<WindowHandle> group;
        for (const int member : dialog_manager::RadioGroup(states, entry->index))
            group.push_back(dialog->controls[static_cast<std::size_t>(member)]);
        return group;
    }

    // The control's dialog remembers it as the one that has the focus.
    void NoteFocus(WindowHandle control)
    {
        if (const Entry* entry = FindControl(control)) {
            if (Entry* dialog = FindDialog(entry->parentOrOwner); dialog && dialog->focus != control) {
                dialog->previousFocus = dialog->focus;
                dialog->focus = control;
            }
        }
    }

    // Where the focus goes from control, which had it and is now disabled: back to the
    // control that had it before (the one the person was using) when that one can still
    // take it, else on to the next tab stop; 0 when no control can take it. A focus left on
    // a disabled control would take no keys, and the toolkit's own choice may land on a
    // control whose arrow keys change the person's data.
    // states are the dialog's ControlStates, from before or after the control was disabled:
    // it counts as disabled either way.
    WindowHandle FocusAfterDisabling(WindowHandle control, std::vector<dialog_manager::ControlState> states) const
    {
        const Entry* entry = FindControl(control);
        const Entry* dialog = entry ? FindDialog(entry->parentOrOwner) : nullptr;
        if (!dialog || states.size() != dialog->controls.size())
            return 0;
        states[static_cast<std::size_t>(entry->index)].enabled = false;
        const int previous = IndexIn(entry->parentOrOwner, dialog->previousFocus);
        if (previous >= 0 && dialog_manager::CanTakeFocus(states[static_cast<std::size_t>(previous)]))
            return dialog->previousFocus;
        const int next = dialog_manager::NextTabStop(states, entry->index, false);
        return next >= 0 ? dialog->controls[static_cast<std::size_t>(next)] : 0;
    }

    // Every entry, dialogs and controls, in the order of their handles.
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool empty() const { return m_entries.empty(); }

private:
    Entry& Fresh(WindowHandle handle)
    {
        Entry& entry = m_entries[handle];
        entry = Entry{};
        return entry;
    }
    void Erase(WindowHandle handle)
    {
        if (handle == m_lastFound.handle)
            m_lastFound = {};
        m_entries.erase(handle);
    }

    struct Found {
        WindowHandle handle = 0;
        Entry* entry = nullptr;
    };
    std::map<WindowHandle, Entry> m_entries;
    Found m_lastFound; // the entry Find gave last
};

} // namespace platform
