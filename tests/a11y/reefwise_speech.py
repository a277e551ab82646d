#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise heard through a screen reader: Debian's Orca runs against the real window, a
person works the keyboard, and each step must make Orca say what the step shows.

usage: reefwise_speech.py --program PATH [--artifacts DIR] SCENARIO
The scenario starts its own Xvfb, buses, speech server and Orca (speech_session.py), and the
program in a scratch directory with the end-to-end tests' catalogue. On failure it says
which step went unsaid and what Orca said instead.
"""
import sys

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
from speech_session import SpeechSession  # noqa: E402
from reefwise_e2e import application_name, run  # noqa: E402


def keyboard(s):
    """From the opening window to a help topic reached by a link: the window and each control
    read with its label, role, value or text; what a button writes, the message and the
    windows that open, said without a further key."""
    session = s.session

    def step(what, phrases, *keys):
        session.speech_after(what, lambda: session.keys(*keys), phrases)

    def start():
        s.start()
        s.wait_main_window()

    session.speech_after("the main window as it opens, and the list the focus starts on, with its value", start,
                         ["Reefwise v1.01 dialog", "Water Type: combo box", "Tropical Freshwater"])
    step("Tab to Tank Type, with its value", ["Tank Type: combo box", "Custom..."], "Tab")
    # The first catalogue tank, then "Custom..." again, so the boxes are open to the keyboard.
    step("Down in the closed list: the new value", ["Standard 24"], "Down")
    step("Up in the closed list: the value before", ["Custom..."], "Up")
    step("Tab to a box: its label and its text", ["Length: text", "24"], "Tab")
    step("a unit button: its name, role and state", ["in., gal., lb.", "selected radio button"], "alt+i")
    # The report is said as it is written; the focus stays on the unit button.
    step("Calculate: the report, without a further key",
         ["Water Type: Tropical Freshwater", "Tank Dimensions: 24.00 in. x 12.00 in. x 16.00 in.",
          "Volume: 19.95 gal."], "alt+c")
    step("Shift+Tab into the results box: its text",
         ["Calculation Results read only text", "Water Type: Tropical Freshwater"], "alt+w", "shift+Tab")
    step("Down in the results box: the next line", ["Water Type: Tropical Freshwater"], "Down")

    def bad_number():
        session.keys("alt+l")
        session.type("x")
        session.keys("Return")

    session.speech_after("a bad number's message box", bad_number,
                         [application_name(s.program), "Please enter a number.", "OK push button"])
    step("the message box closed", ["Reefwise v1.01 dialog"], "Return")
    step("the About box", ["About Reefwise dialog", "Reefwise Version 1.01", "OK push button"], "alt+a")
    step("the About box closed", ["Reefwise v1.01 dialog"], "Escape")
    step("F1: the help window and its topic", ["Reefwise Help frame", "The Reefwise window"], "F1")
    step("Tab to a link in the topic", ["Please enter a number. link"], "Tab")
    step("Enter on the link: the new topic", ["notification Please enter a number."], "Return")
    step("Alt+Left: back to the topic before", ["notification The Reefwise window"], "alt+Left")
    step("Alt+Home: the contents", ["notification Contents"], "alt+Home")


SCENARIOS = {f.__name__: f for f in (keyboard,)}


if __name__ == "__main__":
    sys.exit(run(SCENARIOS, "Reefwise heard through Orca, under Xvfb", SpeechSession))
