#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise as a screen reader sees it: the accessibility tree of the real window, read
through AT-SPI, while a person works the keyboard.

usage: reefwise_a11y.py --program PATH [--artifacts DIR] SCENARIO
Each scenario starts its own Xvfb, D-Bus session bus and accessibility bus, and the program
in a scratch directory. It compares the roles, names and relations of every control of one
window with what a reader should be given, and on failure prints the whole difference.
"""
import sys
import time

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
from atspi_session import AccessibilitySession, Failure  # noqa: E402
from reefwise_e2e import application_name, run  # noqa: E402

# Controls, as a reader gets them: role, name, the names of the nodes that label it, the
# names of the nodes it labels, and, for a group, what it holds. A label names only the
# box after it; a group box names the controls it holds. A drop-down list is named by its
# selection, as the desktop's own lists are, and read with the label that labels it.


def node(role, name, labelled_by=(), label_for=(), holds=None):
    return {"role": role, "name": name, "labelled by": list(labelled_by), "label for": list(label_for),
            **({"holds": holds} if holds is not None else {})}


def group(name, holds, labelled_by=()):
    return node("panel", name, labelled_by, [c["name"] for c in holds], holds)


INPUT_GROUP = "You Provide:"
UNITS = group("Units:", [
    node("radio button", "in., gal., lb.", ["Units:"]),
    node("radio button", "cm, L, kg", ["Units:"]),
], labelled_by=[INPUT_GROUP])


def labelled(label, control_role, control_name):
    """A label and the box it names, both inside the input group."""
    return [node("label", label, [INPUT_GROUP], [control_name]),
            node(control_role, control_name, [label, INPUT_GROUP])]


MAIN_WINDOW = node("dialog", "Reefwise v1.01", holds=[
    group(INPUT_GROUP, [
        *labelled("Water Type:", "combo box", "Tropical Freshwater"),
        *labelled("Tank Type:", "combo box", "Custom..."),
        *labelled("Length:", "text", "Length"),
        *labelled("Width:", "text", "Width"),
        *labelled("Height:", "text", "Height"),
        UNITS,
    ]),
    node("push button", "Exit"),
    node("push button", "Calculate"),
    node("push button", "Help"),
    node("push button", "About"),
    group("Calculation Results:", [node("text", "Calculation Results", ["Calculation Results:"])]),
])

ABOUT_BOX = node("dialog", "About Reefwise", holds=[
    node("image", "Reefwise"),  # the program's picture, named as the program
    node("label", "Reefwise Version 1.01"),
    node("label", "Copyright (C) Reefwise developers"),  # not the OK button's label
    node("push button", "OK"),
    node("label", "Reefwise may be freely distributed. See the help file for more information."),
])

# Roles a reader walks into; everything else is one control, read as a whole.
CONTAINERS = {"panel", "dialog", "frame", "alert", "tool bar", "filler"}


class Reader:
    def __init__(self, session, scene):
        self.session = session
        self.atspi = session.atspi
        self.scene = scene
        self.app = session.application(scene.process)

    def names(self, accessible, relation):
        found = []
        for rel in accessible.get_relation_set():
            if rel.get_relation_type() == relation:
                found += [rel.get_target(i).get_name() for i in range(rel.get_n_targets())]
        return found

    def describe(self, accessible):
        role = accessible.get_role_name()
        described = node(role, accessible.get_name(), self.names(accessible, self.atspi.RelationType.LABELLED_BY),
                         self.names(accessible, self.atspi.RelationType.LABEL_FOR))
        if role in CONTAINERS:
            described["holds"] = [self.describe(child) for child in self.children(accessible)]
        return described

    def children(self, accessible):
        found = []
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            if child is not None and child.get_state_set().contains(self.atspi.StateType.SHOWING):
                found.append(child)
        return found

    def state(self, accessible, name):
        return accessible.get_state_set().contains(getattr(self.atspi.StateType, name))

    def window(self, title, what):
        return self.session.top_level(self.app, title, what)

    def focused(self, root):
        """The innermost node under root that says it has the focus."""
        best = None
        for child in self.children(root):
            found = self.focused(child)
            if found is not None:
                return found
            if self.state(child, "FOCUSED"):
                best = child
        return best or (root if self.state(root, "FOCUSED") else None)

    def text(self, accessible):
        if "Text" not in accessible.get_interfaces():
            return ""
        return self.atspi.Text.get_text(accessible, 0, self.atspi.Text.get_character_count(accessible))

    def all_nodes(self, accessible):
        for child in self.children(accessible):
            yield child
            yield from self.all_nodes(child)

    def every_node(self, accessible):
        """Every node under this one, shown or not: a reader may reach a hidden one once
        it shows (a tool bar's overflow button, a box's clear button)."""
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            if child is not None:
                yield child
                yield from self.every_node(child)


def expect_tree(what, expected, actual):
    """Compares two descriptions and reports every node that differs, by its path."""
    differences = []

    def compare(path, want, got):
        here = f"{path}/{want['role']} {want['name']!r}"
        for key in ("role", "name", "labelled by", "label for"):
            if want[key] != got.get(key):
                differences.append(f"{here}: {key} expected {want[key]!r}, got {got.get(key)!r}")
        if "holds" in want or "holds" in got:
            wanted, held = want.get("holds", []), got.get("holds", [])
            if [(c["role"], c["name"]) for c in wanted] != [(c["role"], c["name"]) for c in held]:
                differences.append(f"{here}: holds expected {[(c['role'], c['name']) for c in wanted]}, "
                                   f"got {[(c['role'], c['name']) for c in held]}")
            else:
                for w, g in zip(wanted, held):
                    compare(here, w, g)

    compare("", expected, actual)
    if differences:
        raise Failure(f"{what} as a reader sees it differs in {len(differences)} place(s):\n  "
                      + "\n  ".join(differences))


def expect(what, condition, detail=""):
    if not condition:
        raise Failure(f"{what}{': ' + detail if detail else ''}")


def wait_for(what, probe, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def start(s):
    s.start()
    s.wait_main_window()
    return Reader(s.session, s)


def main_window(s):
    """Every control of the main window: roles, names, groups and labels; the unit buttons
    are radio buttons, the imperial one checked, and the focus starts on Water Type."""
    reader = start(s)
    window = reader.window("Reefwise v1.01", "the main window")
    expect_tree("the main window", MAIN_WINDOW, reader.describe(window))
    radios = [n for n in reader.all_nodes(window) if n.get_role_name() == "radio button"]
    expect("the imperial unit button is checked, the metric one not",
           [reader.state(r, "CHECKED") for r in radios] == [True, False])
    focus = reader.focused(window)
    expect("the focus starts on the Water Type list", focus is not None
           and (focus.get_role_name(), focus.get_name()) == ("combo box", "Tropical Freshwater"),
           f"focused: {focus and (focus.get_role_name(), focus.get_name())}")


def about_box(s):
    """The About box is a dialog whose lines label nothing; OK has the focus."""
    reader = start(s)
    s.session.keys("alt+a")
    box = reader.window("About Reefwise", "the About box")
    expect_tree("the About box", ABOUT_BOX, reader.describe(box))
    focus = reader.focused(box)
    expect("the focus is on OK", focus is not None and focus.get_name() == "OK")


def message_box(s):
    """A message box is an alert that carries its text, so a reader announces it as it
    opens; its OK button has the focus."""
    reader = start(s)
    s.session.keys("alt+l")
    s.session.type("x")
    s.session.keys("Return")
    caption = application_name(s.program)
    box = reader.window(caption, "the message box")
    described = reader.describe(box)
    expect("the message box's role", described["role"] == "alert", described["role"])
    expect("the message box's description is its text", box.get_description() == "Please enter a number.",
           repr(box.get_description()))
    labels = [c["name"] for c in described["holds"] if c["role"] == "label"]
    expect("the message box shows its text as a label", "Please enter a number." in labels, repr(labels))
    focus = reader.focused(box)
    expect("the focus is on the OK button", focus is not None
           and (focus.get_role_name(), focus.get_name()) == ("push button", "OK"),
           f"focused: {focus and (focus.get_role_name(), focus.get_name())}")


def system_menu(s):
    """The window's own menu, opened with Alt+Space, is read as a menu of named items, with
    the first one focused, as a reader follows the focus into it."""
    reader = start(s)
    atspi = reader.atspi
    focused = []
    listener = atspi.EventListener.new(lambda event: focused.append(event.source) if event.detail1 else None)
    listener.register("object:state-changed:focused")
    s.session.keys("alt+space")
    from gi.repository import GLib
    context = GLib.MainContext.default()

    def menu_item_focused():
        while context.pending():
            context.iteration(False)
        items = [n for n in focused if n is not None and n.get_role_name() == "menu item"]
        return items[-1] if items else None

    item = wait_for("a menu item to take the focus after Alt+Space", menu_item_focused)
    menu = item.get_parent()
    expect("the focused item's parent is a menu", menu is not None and menu.get_role_name() in ("menu", "popup menu"),
           menu and menu.get_role_name())
    entries = [(c.get_role_name(), c.get_name()) for c in reader.children(menu)]
    expected = [("menu item", "Minimize"), ("separator", ""), ("menu item", "Close"), ("separator", ""),
                ("menu item", "About Reefwise...")]
    expect("the system menu's items", entries == expected, f"expected {expected}, got {entries}")
    expect("the first item has the focus", item.get_name() == "Minimize", item.get_name())
    listener.deregister("object:state-changed:focused")
    s.session.keys("Escape")


HELP_CAPTION = "Reefwise Help"


def help_window(s):
    """The help window: a window with Back, Forward and Contents buttons and the topic as
    document text whose links are links; Ctrl+F shows a find box."""
    reader = start(s)
    s.session.keys("F1")
    window = reader.window(HELP_CAPTION, "the help window")
    described = reader.describe(window)
    expect("the help window's role", described["role"] == "frame", described["role"])
    nodes = list(reader.all_nodes(window))
    buttons = [n.get_name() for n in nodes if n.get_role_name() == "push button"]
    for name in ("Back", "Forward", "Contents"):
        expect(f"the help window has a {name} button", name in buttons, repr(buttons))
    documents = [n for n in nodes if n.get_role_name() == "document frame"]
    expect("the help window shows its topic as one document", len(documents) == 1,
           repr([(n.get_role_name(), n.get_name()) for n in nodes]))
    document = documents[0]
    expect("the document is named after its topic", document.get_name() == "The Reefwise window",
           repr(document.get_name()))
    text = reader.text(document)
    expect("the document's text is the topic's", text.startswith("The Reefwise window\n")
           and "Calculation Results" in text, repr(text[:80]))
    links = [c for c in reader.children(document) if c.get_role_name() == "link"]
    names = [link.get_name() for link in links]
    expect("the topic's link is read as a link", "Please enter a number." in names, repr(names))
    back = next(n for n in nodes if n.get_role_name() == "push button" and n.get_name() == "Back")
    expect("Back cannot be pressed on the first topic", not reader.state(back, "SENSITIVE"))
    # A reader follows a link by its action, as a click would.
    link = links[names.index("Please enter a number.")]
    reader.atspi.Action.do_action(link, 0)
    wait_for("the linked topic after following the link",
             lambda: document.get_name() == "Please enter a number.")
    wait_for("Back to be pressable after following a link", lambda: reader.state(back, "SENSITIVE"))
    s.session.keys("ctrl+f")

    def find_box():
        return [n for n in reader.all_nodes(window) if n.get_role_name() == "text" and n.get_name() == "Find"]

    wait_for("a find box named Find after Ctrl+F", find_box)
    # A control a reader can act on says what it is for.
    actionable = ("push button", "check box", "toggle button", "text", "link")
    unnamed = [(n.get_role_name(), n.get_description()) for n in reader.every_node(window)
               if n.get_role_name() in actionable and not n.get_name()]
    expect("every button, box and link of the help window has a name", not unnamed, repr(unnamed))


SCENARIOS = {f.__name__: f for f in (main_window, about_box, message_box, system_menu, help_window)}


if __name__ == "__main__":
    sys.exit(run(SCENARIOS, "Reefwise's accessibility tree, read through AT-SPI", AccessibilitySession))
