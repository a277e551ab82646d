#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise used as a person would: on its own X display, from the keyboard alone, with what
it shows read back through the clipboard.

usage: reefwise_e2e.py --program PATH [--artifacts DIR] [--wine RUN PREFIX WINE --selection-probe EXE] SCENARIO
Each scenario starts its own Xvfb and its own copy of the program in a scratch directory
holding the catalogue the scenario needs. On failure it says what it expected and what it
saw, and leaves a screenshot of the display in the artifacts directory.

With --wine the program is a Windows one: RUN starts it under WINE in the booted PREFIX, on
the prefix's own display (named in PREFIX.display), which the scenario then uses. Its edit
boxes take no Ctrl+A: what the system's dialog manager selects as the focus arrives is what
is copied. What would be copied is read by the --selection-probe program from the
focused control instead of through Wine's clipboard hand-over to X, which now and then
never arrives.
"""
import argparse
import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
import x_session  # noqa: E402
from x_session import Failure, XSession  # noqa: E402

# A small catalogue of the format users write: a comment, then name and four numbers.
CATALOGUE = (b"# Tanks for the end-to-end tests\n"
             b"Standard 24,24,12,16,20\n"
             b"20 Long,30,12,12,20\n")

# The report as the results box hands it to the clipboard: the box keeps the report's CR LF,
# and a copy gives the desktop's plain-text line ends.
COPIED_LINE_END = b"\n"


def report(*lines):
    return b"".join(line.encode() + COPIED_LINE_END for line in ("Calculation Results:",) + lines)


def expect_equal(what, expected, actual):
    if expected != actual:
        raise Failure(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


def exact_title(title):
    """A pattern for xdotool (POSIX extended regular expressions) matching just this title."""
    return "^" + "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in title) + "$"


MAIN_TITLE = exact_title("Reefwise v1.01")


def application_name(program):
    """Message boxes are captioned with the program file's name without its extension."""
    name = Path(program).name
    return name.rsplit(".", 1)[0] if "." in name[1:] else name


class Scenario:
    def __init__(self, session, program, launcher=(), select_all=("ctrl+a",), artifacts=None):
        self.session = session
        self.program = program
        self.launcher = list(launcher)
        self.select_all = select_all
        self.artifacts = artifacts  # where a scenario that opens sessions of its own leaves their screenshots
        self.box_title = exact_title(application_name(program))

    def start(self, catalogue=CATALOGUE, folder="cwd"):
        """Starts the program in a fresh directory of the scratch space named folder, with the
        given catalogue (None: no file)."""
        cwd = self.session.scratch / folder
        cwd.mkdir()
        if catalogue is not None:
            (cwd / "Reefwise.dat").write_bytes(catalogue)
        self.process = self.session.start([*self.launcher, str(self.program)], cwd)
        return self.process

    def wait_main_window(self):
        self.main = self.session.wait_window(MAIN_TITLE, "the main window", self.process)
        return self.main

    def type_size(self, length, width, height):
        """Types the three sizes, from Length on: reaching an edit box by mnemonic or Tab
        selects its text, so typing replaces it."""
        self.session.keys("alt+l")
        self.session.type(length)
        self.session.keys("Tab")
        self.session.type(width)
        self.session.keys("Tab")
        self.session.type(height)

    def results(self):
        """The results box's text: back to Water Type, Shift+Tab to the box, select, copy."""
        self.session.keys("alt+w", "shift+Tab")
        return self.session.copied(*self.select_all, "ctrl+c")

    def box_text(self, control_mnemonic):
        """A dimension box's text, reached by the mnemonic of its label."""
        self.session.keys(control_mnemonic)
        return self.session.copied(*self.select_all, "ctrl+c")

    def expect_running(self, what):
        if self.process.poll() is not None:
            raise Failure(f"{what}: the program ended with status {self.process.returncode}")
        if not self.session.visible_windows(MAIN_TITLE):
            raise Failure(f"{what}: the main window is no longer on screen")


# Each row: Water Type item, metric units, the three dimensions typed, the report.
WORKED_REPORTS = [
    (0, False, ("24", "12", "16"), report(
        "Water Type: Tropical Freshwater",
        "Tank Dimensions: 24.00 in. x 12.00 in. x 16.00 in.",
        "Volume: 19.95 gal.",
        "Water weight: 165.99 lbs.",
        "Approximate heating required: 49.87 watts",
        "Approximate total length of fish allowed: 24.00 in.")),
    (2, False, ("48", "13", "21"), report(
        "Water Type: Tropical Marine",
        "Tank Dimensions: 48.00 in. x 13.00 in. x 21.00 in.",
        "Volume: 56.73 gal.",
        "Water weight: 472.03 lbs.",
        "Approximate heating required: 141.82 watts",
        "Approximate total length of fish allowed: 13.00 in.")),
    (1, True, ("100", "40", "50"), report(
        "Water Type: Cold Freshwater",
        "Tank Dimensions: 100.00 cm x 40.00 cm x 50.00 cm",
        "Volume: 200.00 liters",
        "Water weight: 199.40 kg",
        "Approximate heating required: 132.00 watts",
        "Approximate total length of fish allowed: 52.49 cm")),
]


# The first worked report's tank after a switch to metric units and back to "Custom...".
CONVERTED_TANK_REPORT = report(
    "Water Type: Tropical Freshwater",
    "Tank Dimensions: 60.96 cm x 30.48 cm x 40.64 cm",
    "Volume: 75.51 liters",
    "Water weight: 75.29 kg",
    "Approximate heating required: 49.84 watts",
    "Approximate total length of fish allowed: 60.96 cm")


def worked_report(s):
    """Reports typed and calculated from the keyboard, one after another in one window.

    Each Calculate must replace the report, not add to it; Enter in the results box must
    not press Exit.
    """
    s.start()
    s.wait_main_window()
    for water_type, metric, (length, width, height), expected in WORKED_REPORTS:
        # Water Type is a drop-down list: Up to its first item, then Down to the one wanted.
        s.session.keys("alt+w", *["Up"] * 2, *["Down"] * water_type)
        s.session.keys("alt+m" if metric else "alt+i")
        s.type_size(length, width, height)
        s.session.keys("alt+c")
        expect_equal(f"the report for {length} x {width} x {height}", expected, s.results())
    # Still in the results box: Enter goes to the box, which ignores it.
    s.session.keys("Return")
    expect_equal("the report after Enter in the results box", WORKED_REPORTS[-1][3], s.results())
    s.expect_running("after Enter in the results box")


def catalogue_tank(s):
    """A catalogue tank picked from the keyboard fills and locks the boxes; a unit switch
    converts them; "Custom..." unlocks them with the converted values kept."""
    s.start()
    s.wait_main_window()
    # Each step through the list is a choice, so the way to "Custom..." passes no other tank.
    s.session.keys("alt+t", "Down")  # "Standard 24": 24 x 12 x 16 inches
    s.session.keys("alt+c")
    expect_equal("the report for the catalogue tank", WORKED_REPORTS[0][3], s.results())
    s.session.keys("alt+m")
    s.session.keys("alt+t", "Up")  # back to "Custom..."
    for mnemonic, expected in (("alt+l", b"60.96"), ("alt+d", b"30.48"), ("alt+e", b"40.64")):
        expect_equal(f"the box reached by {mnemonic} after the switch to metric and Custom...",
                     expected, s.box_text(mnemonic))
    s.session.keys("alt+c")
    expect_equal("the report in metric units", CONVERTED_TANK_REPORT, s.results())


def bad_number(s):
    """Enter with "x" in Length shows the message box captioned with the program's name,
    owned by the main window; afterwards Length has the focus with its text selected."""
    s.start()
    main = s.wait_main_window()
    s.session.keys("alt+l")
    s.session.type("x")
    s.session.keys("Return")
    box = s.session.wait_window(s.box_title, "the message box for a bad number", s.process)
    owner = s.session.transient_for(box)
    if owner != int(main):
        raise Failure(f"the message box is not owned by the main window (WM_TRANSIENT_FOR {owner})")
    s.session.keys("Return")
    s.session.wait_window_gone(box, "the message box after Enter")
    s.session.focus(main)
    # No Ctrl+A: the refused box's text must already be selected.
    expect_equal("the selected text after the message", b"x", s.session.copied("ctrl+c"))
    s.expect_running("after the refused number")


def unit_arrows(s):
    """The arrow keys on the unit buttons: Down checks the metric button and converts the
    boxes; Down again goes on to Exit and switches nothing; Left from the metric button checks
    the imperial one."""
    s.start()
    s.wait_main_window()
    s.session.keys("alt+l")
    s.session.type("12")
    s.session.keys("alt+i", "Down")
    expect_equal("Length after Down on the imperial button", b"30.48", s.box_text("alt+l"))
    s.session.keys("alt+m", "Down")
    expect_equal("Length after Down on the metric button", b"30.48", s.box_text("alt+l"))
    s.session.keys("alt+m", "Left")
    expect_equal("Length after Left on the metric button", b"12", s.box_text("alt+l"))
    s.expect_running("after the arrow keys on the unit buttons")


def escape_exit(s):
    """Escape ends the program at once, with status 0, even with a bad number typed."""
    process = s.start()
    s.wait_main_window()
    s.session.keys("alt+l")
    s.session.type("x")
    s.session.keys("Escape")
    status = s.session.wait_exit(process)
    expect_equal("the exit status after Escape", 0, status)


def missing_catalogue(s):
    """Without Reefwise.dat the program says so before its main window appears, then opens
    with only "Custom..." in Tank Type."""
    s.start(catalogue=None)
    box = s.session.wait_window(s.box_title, "the box about the missing catalogue", s.process)
    if s.session.visible_windows(MAIN_TITLE):
        raise Failure("the main window was on screen before the missing-catalogue box was closed")
    s.session.keys("Return")
    s.session.wait_window_gone(box, "the missing-catalogue box after Enter")
    s.wait_main_window()
    # With only "Custom..." in the list, Down selects nothing new and the boxes stay
    # editable: a typed length reaches the report.
    s.session.keys("alt+t", "Down")
    s.type_size("24", "12", "16")
    s.session.keys("alt+c")
    expect_equal("the report with an empty catalogue", WORKED_REPORTS[0][3], s.results())


MAIN_HELP_CONTEXT = 0x20066


def help_topic(help_file, context):
    """(window caption, topic title) for a context, from the help file's "title:" line and
    its "topic <context> <title>" lines."""
    caption, topic = None, None
    for line in help_file.read_text(encoding="utf-8").splitlines():
        if line.startswith("title:") and caption is None:
            caption = line[len("title:"):].strip()
        elif line.startswith("topic "):
            number, _, title = line[len("topic "):].strip().partition(" ")
            if int(number, 0) == context:
                topic = title.strip()
    if caption is None or topic is None:
        raise Failure(f"{help_file} has no title line or no topic {context:#x}")
    return caption, topic


def help_file_of(program):
    """The help file beside the program, named as it is with .HLP for its extension (or
    added, where it has none)."""
    return program.with_suffix(".HLP") if program.suffix else program.with_name(program.name + ".HLP")


def expect_main_topic_on_f1(s, help_file):
    """F1 in the main window, which has the focus: the help window opens at its topic."""
    caption, topic = help_topic(help_file, MAIN_HELP_CONTEXT)
    s.session.keys("F1")
    s.session.wait_window(exact_title(caption), "the help window", s.process)
    shown = s.session.copied("ctrl+a", "ctrl+c").decode("utf-8", "replace")
    if not shown.startswith(topic):
        raise Failure(f"the help window shows {shown[:80]!r}..., not the topic {topic!r}")
    s.expect_running("with the help window open")


def help_main_topic(s):
    """F1 in the main window opens the help window at the main window's topic."""
    help_file = help_file_of(s.program)
    if not help_file.is_file():
        raise Failure(f"no help file beside the program: {help_file}")
    s.start()
    s.wait_main_window()
    expect_main_topic_on_f1(s, help_file)


# Letters of three scripts and of Windows-1252 beyond ASCII: a path the system's single-byte
# calls cannot carry whole, on any code page.
UNICODE_FOLDER = "Café Рыба 魚"


def unicode_folder(s):
    """The program and its help file copied into a folder whose name is not ASCII, started
    there: the catalogue in that folder loads and F1 opens the help file beside the program."""
    folder = s.session.scratch / UNICODE_FOLDER
    folder.mkdir()
    program = folder / s.program.name
    shutil.copy2(s.program, program)
    shutil.copy2(help_file_of(s.program), help_file_of(program))
    s.program = program
    s.start(folder=f"{UNICODE_FOLDER}/cwd {UNICODE_FOLDER}")
    s.wait_main_window()
    s.session.keys("alt+t", "Down")  # "Standard 24", from the catalogue
    s.session.keys("alt+c")
    expect_equal("the report for the catalogue tank", WORKED_REPORTS[0][3], s.results())
    s.session.keys("alt+w")
    expect_main_topic_on_f1(s, help_file_of(program))


SCENARIOS = {f.__name__: f for f in (worked_report, catalogue_tank, bad_number, unit_arrows, escape_exit,
                                     missing_catalogue, help_main_topic, unicode_folder)}


def run(scenarios, description, session_type=XSession):
    """The command line of a scenario runner: runs the scenario named on it, in a session of
    its own, and says PASS or FAIL; a failure leaves a screenshot and the program's output."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--artifacts", type=Path, help="where a failing scenario leaves its screenshot")
    parser.add_argument("--wine", nargs=3, metavar=("RUN", "PREFIX", "WINE"),
                        help="run a Windows program under Wine in a booted prefix, on its display")
    parser.add_argument("--selection-probe", type=Path,
                        help="with --wine: a Windows program that prints the focused control's selection")
    parser.add_argument("scenario", choices=sorted(scenarios))
    args = parser.parse_args()
    program = args.program.resolve()
    display, launcher, select_all = None, (), ("ctrl+a",)
    if args.wine:
        display = Path(args.wine[1] + ".display").read_text().strip()
        launcher, select_all = args.wine, ()
        if not args.selection_probe:
            parser.error("--wine needs --selection-probe")
        # A fresh prefix's first window has taken 20 s to show.
        x_session.WINDOW_TIMEOUT = 60.0
    try:
        with session_type(**({"display": display} if display else {})) as session:
            if args.wine:
                session.selection_probe = [*args.wine, str(args.selection_probe.resolve())]
            try:
                scenarios[args.scenario](Scenario(session, program, launcher, select_all, args.artifacts))
            except Failure:
                if args.artifacts:
                    args.artifacts.mkdir(parents=True, exist_ok=True)
                    shot = args.artifacts / f"{args.scenario}-failure.png"
                    session.screenshot(shot)
                    print(f"screenshot of the display: {shot}", file=sys.stderr)
                output = session.program_output().strip()
                if output:
                    print("program output:\n" + output, file=sys.stderr)
                raise
    except Failure as failure:
        print(f"FAIL {args.scenario}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {args.scenario}")
    return 0


if __name__ == "__main__":
    sys.exit(run(SCENARIOS, "Reefwise end-to-end scenarios under Xvfb"))
