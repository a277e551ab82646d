#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise's page as a person opens it: the packaged site served on 127.0.0.1 with
Cache-Control: no-store, in headless Chromium on a profile of its own, driven with the
keyboard and the mouse (or touch, on the phone) as the desktop's end-to-end tests drive the
program there, with the same reports expected.

usage: web_e2e.py --site DIR [--artifacts DIR] SCENARIO
Each scenario starts its own server and browser. On failure it says what it expected and
what it saw, and leaves a screenshot and the page's text in the artifacts directory.
"""
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from reefwise_e2e import (CATALOGUE, CONVERTED_TANK_REPORT, MAIN_HELP_CONTEXT,  # noqa: E402
                          WORKED_REPORTS, application_name, help_topic)
from web_page import ReefwisePage, expect_equal  # noqa: E402
from web_session import Failure, run  # noqa: E402

# The service worker has kept the site's files by the time a first visit has been open
# this long.
OFFLINE_AFTER_SECONDS = 15

# Message boxes are captioned with the program file's name, as on the desktop: the page's
# program is /reefwise/reefwise.
PROGRAM_NAME = application_name("reefwise")
# The topic of the box that refuses a number.
BAD_NUMBER_HELP_CONTEXT = 0x3F111


def type_size(page, length, width, height):
    # A box reached by its letter has its text selected: typing replaces it.
    for letter, text in (("l", length), ("d", width), ("e", height)):
        page.keys(f"alt+{letter}")
        page.type(text)


def worked_report(s):
    """Reports typed and calculated from the keyboard, one after another: Up and Down change
    the closed Water Type list at once; Enter in the results box does not press Exit."""
    page = ReefwisePage(s).start()
    for water_type, metric, size, expected in WORKED_REPORTS:
        page.keys("alt+w", "Up", "Up", *["Down"] * water_type)
        page.keys("alt+m" if metric else "alt+i")
        type_size(page, *size)
        page.keys("alt+c")
        expect_equal(f"the report for {' x '.join(size)}", expected, page.results())
    page.click_control("Calculation Results:")
    page.keys("Enter")
    expect_equal("the report after Enter in the results box", WORKED_REPORTS[-1][3], page.results())
    page.expect_running("after Enter in the results box")


def catalogue_tank(s):
    """A catalogue tank fills and locks the boxes; a unit switch converts them; "Custom..."
    unlocks them with the converted values kept; Ctrl+A selects a box's text."""
    s.server.replaced["Reefwise.dat"] = CATALOGUE
    page = ReefwisePage(s).start()
    page.keys("alt+t", "Down")
    page.keys("alt+c")
    expect_equal("the report for the catalogue tank", WORKED_REPORTS[0][3], page.results())
    if page.script("return document.querySelectorAll('input[type=text]:disabled').length") != 3:
        raise Failure("the size boxes are not locked for a catalogue tank")
    page.keys("alt+m", "alt+t", "Up")
    for letter, expected in (("l", "60.96"), ("d", "30.48"), ("e", "40.64")):
        page.keys(f"alt+{letter}")
        expect_equal(f"the box of Alt+{letter.upper()} after metric and Custom...", expected, page.focused_value())
    page.keys("End", "ctrl+a")
    expect_equal("the text Ctrl+A selects", "40.64", page.selected_text())
    page.keys("alt+c")
    expect_equal("the report in metric units", CONVERTED_TANK_REPORT, page.results())


def bad_number(s):
    """Enter with "x" in Length opens an alert dialog captioned with the program's name that
    keeps the focus while nothing else on the page takes input; afterwards Length has the
    focus with its text selected."""
    page = ReefwisePage(s).start()
    page.keys("alt+l")
    page.type("x")
    page.keys("Enter")
    box = page.message_box()
    expect_equal("the message box", (PROGRAM_NAME, "Please enter a number."), box)
    # A click on the dialog under the box, and keys, reach nothing but the box.
    page.click_control("Calculate", expect_blocked=True)
    page.keys("alt+c", "Tab", "Tab")
    expect_equal("what has the focus while the box is open", True,
                 page.script("return document.querySelector('dialog.rw-box').contains(document.activeElement)"))
    expect_equal("the results while the box is open", b"", page.results())
    page.keys("Enter")
    page.wait_for("the box to close", lambda: page.box() is None)
    expect_equal("the selected text after the message", "x", page.selected_text())
    page.expect_running("after the refused number")


def about(s):
    """About from the system menu by Alt+Space and by a right click on the dialog's
    background, and from its button's letter; each closes with Enter and gives the focus
    back: to Water Type, and to the About button that its letter pressed."""
    page = ReefwisePage(s).start()
    page.keys("alt+space")
    page.choose_menu_item("About Reefwise...", keyboard=True)
    page.close_about("Alt+Space")
    page.right_click_background()
    page.choose_menu_item("About Reefwise...", keyboard=False)
    page.close_about("the right click")
    expect_equal("the focus after About from the menu", "Water Type:", page.focused_label())
    page.keys("alt+a")
    page.close_about("the About button")
    expect_equal("the focus after About from its letter", "About",
                 page.script("return document.activeElement.textContent"))


def help_and_link(s):
    """F1 opens the help panel at the main window's topic; Ctrl+F finds in it, a link leads
    to another topic, Back and Forward retrace them, Contents lists the topics, Escape closes
    the panel; F1 in a message box opens the box's topic."""
    _, first = help_topic(s.server.folder / "reefwise.HLP", MAIN_HELP_CONTEXT)
    page = ReefwisePage(s).start()
    page.keys("F1")
    expect_equal("the topic F1 opens", first, page.help_topic())
    page.keys("ctrl+f")
    page.type("keyboard")
    page.keys("Enter")
    expect_equal("what find selects in the topic", "keyboard", page.script(
        "const s = getSelection(); return s.rangeCount ? s.getRangeAt(0).toString() : ''"))
    links = page.script("return [...document.querySelectorAll('.rw-help article a')].map(a => a.textContent)")
    if not links:
        raise Failure(f"the topic {first!r} has no links")
    page.click(page.driver.find_element("css selector", ".rw-help article a"))
    second = page.help_topic()
    if second == first:
        raise Failure(f"the link {links[0]!r} did not lead away from {first!r}")
    page.click_help_button("Back")
    expect_equal("the topic after Back", first, page.help_topic())
    page.click_help_button("Forward")
    expect_equal("the topic after Forward", second, page.help_topic())
    page.click_help_button("Contents")
    expect_equal("the topic after Contents", "Contents", page.help_topic())
    page.keys("Escape")
    page.wait_for("Escape to close the help", lambda: page.script(
        "return Boolean(document.querySelector('.rw-help[hidden]'))"))
    page.keys("alt+l")
    page.type("x")
    page.keys("Enter")
    page.message_box()
    page.keys("F1")
    _, box_topic = help_topic(s.server.folder / "reefwise.HLP", BAD_NUMBER_HELP_CONTEXT)
    expect_equal("the help opened from the message box", box_topic, page.help_topic())
    expect_equal("the box after F1", (PROGRAM_NAME, "Please enter a number."), page.message_box())


# What a screen reader finds in the dialog, as Chromium's accessibility tree gives it: the
# role and the name the desktop program gives each control.
ACCESSIBLE_DIALOG = [
    ("dialog", "Reefwise v1.01"),
    ("group", "You Provide:"), ("combobox", "Water Type:"), ("combobox", "Tank Type:"),
    ("textbox", "Length:"), ("textbox", "Width:"), ("textbox", "Height:"),
    ("group", "Units:"), ("radio", "in., gal., lb."), ("radio", "cm, L, kg"),
    ("button", "Exit"), ("button", "Calculate"), ("button", "Help"), ("button", "About"),
    ("group", "Calculation Results:"), ("textbox", "Calculation Results:"),
]


def accessible(s):
    """The dialog, a message box and the help as a screen reader finds them."""
    page = ReefwisePage(s).start()
    found = page.accessible_nodes()
    missing = [node for node in ACCESSIBLE_DIALOG if node not in found]
    expect_equal("roles and names missing from the accessibility tree", [], missing)
    page.keys("alt+l")
    page.type("x")
    page.keys("Enter")
    page.message_box()
    expect_equal("the message box as an alert dialog", [("alertdialog", PROGRAM_NAME)],
                 [node for node in page.accessible_nodes() if node[0] == "alertdialog"])
    expect_equal("the message box's description", "Please enter a number.", page.script(
        "return document.getElementById(document.querySelector('dialog.rw-box')"
        ".getAttribute('aria-describedby')).textContent"))
    page.keys("Enter")
    page.keys("F1")
    _, title = help_topic(s.server.folder / "reefwise.HLP", MAIN_HELP_CONTEXT)
    page.help_topic()
    nodes = page.accessible_nodes()
    if ("document", title) not in nodes or not any(role == "link" for role, _ in nodes):
        raise Failure(f"the help is no document {title!r} with links: {nodes}")


def missing_catalogue(s):
    """Without Reefwise.dat the program says so before its dialog appears, then opens with
    only "Custom..." in Tank Type."""
    s.server.missing.add("Reefwise.dat")
    page = ReefwisePage(s)
    page.open()
    expect_equal("the box before the dialog", (PROGRAM_NAME, "Can't open Reefwise.dat!"), page.message_box())
    page.keys("Enter")
    page.wait_usable()
    expect_equal("the tanks", ["Custom..."], page.tanks())


def replaced_catalogue(s):
    """A site that puts its own Reefwise.dat beside the page gets its tanks."""
    s.server.replaced["Reefwise.dat"] = b"# The site's own tanks\nMy reef tank,40,20,22.5,77\nNano,12,12,12,7\n"
    page = ReefwisePage(s).start()
    expect_equal("the tanks", ["Custom...", "My reef tank", "Nano"], page.tanks())


def own_catalogue(s):
    """A catalogue opened through the file picker replaces the site's in this browser,
    across restarts, until the person goes back to the site's."""
    page = ReefwisePage(s).start()
    site_tanks = page.tanks()
    with tempfile.TemporaryDirectory() as folder:
        own = Path(folder) / "my tanks.dat"
        own.write_bytes(b"# mine\r\nQuarantine,24,12,12,15\r\n")
        page.driver.find_element("id", "reefwise-own-file").send_keys(str(own))
        page.wait_for("the page to start again on the own catalogue",
                      lambda: page.usable() and page.tanks() == ["Custom...", "Quarantine"])
    page.open()
    page.wait_usable()
    expect_equal("the tanks after a restart", ["Custom...", "Quarantine"], page.tanks())
    page.script("document.getElementById('reefwise-site-catalogue').click()")
    page.wait_for("the site's catalogue again", lambda: page.usable() and page.tanks() == site_tanks)


def offline_after_one_visit(s):
    page = ReefwisePage(s).start()
    online = page.tanks()
    s.wait_for("the service worker to keep the site's files", lambda: s.script(
        "return navigator.serviceWorker.getRegistration()"
        ".then((r) => Boolean(r && r.active && r.active.state === 'activated'))"),
        seconds=OFFLINE_AFTER_SECONDS)
    s.server.stop()
    page.open()
    page.wait_usable()
    expect_equal("the tanks without the network", online, page.tanks())
    page.keys("alt+c")
    if not page.results().startswith(b"Calculation Results:"):
        raise Failure("no report without the network")


def exit_ends(s):
    """Exit, Escape and the close box each end the program: its dialog leaves the page, which
    says that Reefwise has ended."""
    page = ReefwisePage(s)
    for how, end in (("Exit", lambda: page.keys("alt+x")), ("Escape", lambda: page.keys("Escape")),
                     ("the close box", lambda: page.click_close_box())):
        page.start()
        end()
        page.wait_for(f"the dialog to leave the page after {how}",
                      lambda: page.script("return document.querySelectorAll('.rw-window').length") == 0)
        if "Reefwise has ended" not in page.page_text():
            raise Failure(f"after {how} the page does not say the program ended: {page.page_text()!r}")


def phone(s):
    """On a phone (390 x 844 CSS pixels, 3 device pixels each, a mobile viewport) the dialog
    fits the width, every button is at least 24 x 24 CSS pixels, and a report is worked out
    with taps alone."""
    page = ReefwisePage(s, mobile=True).start()
    sizes = page.script("""
        const page = document.documentElement;
        const cut = [...document.querySelectorAll('.rw-window *')].filter((e) => {
          const r = e.getBoundingClientRect();
          return r.width > 0 && (r.left < 0 || r.right > page.clientWidth + 0.5);
        }).map((e) => e.className || e.tagName);
        const small = [...document.querySelectorAll('button, input, select')].filter((e) => {
          const r = e.getBoundingClientRect();
          return r.width > 0 && (r.width < 24 || r.height < 24);
        }).map((e) => e.textContent || e.type);
        return {width: page.clientWidth, scroll: page.scrollWidth, cut: cut, small: small,
                ratio: devicePixelRatio};
    """)
    expect_equal("the phone's width and pixel ratio", (390, 3), (sizes["width"], sizes["ratio"]))
    expect_equal("the page's width (no sideways scroll)", 390, sizes["scroll"])
    expect_equal("what is cut off at the sides", [], sizes["cut"])
    expect_equal("the targets smaller than 24 x 24", [], sizes["small"])
    for label, text in (("Length:", "24"), ("Width:", "12"), ("Height:", "16")):
        page.tap_control(label)
        page.keys("ctrl+a")
        page.type(text)
    page.tap_control("Calculate")
    expect_equal("the report worked out with taps", WORKED_REPORTS[0][3], page.results())


SCENARIOS = {f.__name__: f for f in (worked_report, catalogue_tank, bad_number, about, help_and_link, accessible,
                                     missing_catalogue, replaced_catalogue, own_catalogue,
                                     offline_after_one_visit, exit_ends, phone)}

if __name__ == "__main__":
    run(SCENARIOS, __doc__)
