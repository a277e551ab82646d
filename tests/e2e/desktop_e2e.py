#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise on a desktop with a window manager (openbox): what the window manager is told
about each window, where the help window goes on screens of three sizes, and the mouse's
primary selection.

usage: desktop_e2e.py --program PATH [--artifacts DIR] SCENARIO
Each scenario starts its own Xvfb, window manager and program, as reefwise_e2e.py does.
"""
import contextlib
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
from reefwise_e2e import Scenario, exact_title, run  # noqa: E402
from x_session import WINDOW_TIMEOUT, Failure, XSession  # noqa: E402

# _MOTIF_WM_HINTS: flags, functions, decorations. Window managers read the functions and
# decorations a window asks for from these bits.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_ALL, MWM_FUNC_RESIZE, MWM_FUNC_MAXIMIZE = 0x1, 0x2, 0x10
MWM_DECOR_ALL, MWM_DECOR_RESIZEH, MWM_DECOR_MAXIMIZE = 0x1, 0x4, 0x40


def motif_hints(session, window):
    _, _, value = session.property(window, "_MOTIF_WM_HINTS").partition("=")
    numbers = [int(v, 0) for v in value.split(",")] if value.strip() else []
    if len(numbers) < 3:
        raise Failure(f"window {window} asks nothing of the window manager (_MOTIF_WM_HINTS {value.strip()!r})")
    return numbers[0], numbers[1], numbers[2]


def expect_fixed_size(session, window, what):
    """The window says it has one size and can be neither resized nor maximised, in every
    hint a window manager reads, and the window manager took it so."""
    problems = []
    normal = session.property(window, "WM_NORMAL_HINTS")
    minimum = normal.partition("program specified minimum size:")[2].split("\n")[0].strip()
    maximum = normal.partition("program specified maximum size:")[2].split("\n")[0].strip()
    if not minimum or minimum != maximum:
        problems.append(f"size hints: minimum {minimum!r}, maximum {maximum!r}")
    flags, functions, decorations = motif_hints(session, window)
    if not flags & MWM_HINTS_FUNCTIONS or functions & (MWM_FUNC_ALL | MWM_FUNC_RESIZE | MWM_FUNC_MAXIMIZE):
        problems.append(f"functions {functions:#x} (flags {flags:#x}) allow resizing or maximising")
    if not flags & MWM_HINTS_DECORATIONS or decorations & (MWM_DECOR_ALL | MWM_DECOR_RESIZEH | MWM_DECOR_MAXIMIZE):
        problems.append(f"decorations {decorations:#x} (flags {flags:#x}) ask for a resize handle or a maximise button")
    allowed = session.property(window, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
        if action in allowed:
            problems.append(f"the window manager allows {action}")
    if problems:
        raise Failure(f"{what} is not a fixed-size window to the window manager:\n  " + "\n  ".join(problems))


def owned_windows(s, main):
    """Opens the About box, then a bad number's message box, over the main window, one at a
    time: yields each (window, what it is) while it is open, and closes it after."""
    s.session.keys("alt+a")
    about = s.session.wait_window(exact_title("About Reefwise"), "the About box", s.process)
    yield about, "the About box"
    s.session.keys("Escape")
    s.session.wait_window_gone(about, "the About box after Escape")
    s.session.focus(main)
    s.session.keys("alt+l")
    s.session.type("x")
    s.session.keys("Return")
    box = s.session.wait_window(s.box_title, "the message box for a bad number", s.process)
    yield box, "the message box"
    s.session.keys("Return")
    s.session.wait_window_gone(box, "the message box after Enter")


def window_manager_hints(s):
    """The main window, the About box and a message box: fixed size, no maximise."""
    s.session.start_window_manager()
    s.start()
    main = s.wait_main_window()
    expect_fixed_size(s.session, main, "the main window")
    for window, what in owned_windows(s, main):
        expect_fixed_size(s.session, window, what)


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def settled_geometry(session, window):
    """A window's frame once the window manager has stopped moving it."""
    deadline = time.monotonic() + WINDOW_TIMEOUT
    last, since = session.geometry(window), time.monotonic()
    while time.monotonic() - since < 0.4:
        if time.monotonic() > deadline:
            raise Failure(f"window {window} was still moving {WINDOW_TIMEOUT:.0f} s later: {last}")
        time.sleep(0.05)
        now = session.geometry(window)
        if now != last:
            last, since = now, time.monotonic()
    return last


def help_by_main(s):
    """Presses F1 in the framed main window; (main window, help window, their frames)."""
    s.session.start_window_manager()
    s.start()
    main = s.wait_main_window()
    # A person presses F1 in a window they see framed; the help window goes by the frame.
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while "=" not in s.session.property(main, "_NET_FRAME_EXTENTS"):
        if time.monotonic() > deadline:
            raise Failure("the window manager put no frame around the main window")
        time.sleep(0.05)
    s.session.keys("F1")
    help_window = s.session.wait_window(exact_title("Reefwise Help"), "the help window", s.process)
    return main, help_window, settled_geometry(s.session, main), settled_geometry(s.session, help_window)


# Screens that give the help window each place: room beside the main window; too little
# beside but room below (the desktop's 1280 x 1024, where the help window was once
# squeezed to 348 pixels beside the main window); room for neither, so over it.
PLACES = (((1920, 1200), "beside"), ((1280, 1024), "below"), ((1024, 700), "over"))


def help_beside_main(s):
    """F1 opens the help window beside the main window where the screen has room for a
    readable width there, else below it, else over it: always wholly on the screen, never
    narrower than readable, with the program's icon."""
    natural_width = None
    for (width, height), place in PLACES:
        # The scenario's own display is the desktop's size; the others get displays of theirs.
        own = (width, height) == (s.session.width, s.session.height)
        with contextlib.nullcontext(s.session) if own else XSession(width, height) as session:
            try:
                scenario = s if own else Scenario(session, s.program, s.launcher, s.select_all)
                main, help_window, main_rect, help_rect = help_by_main(scenario)
                x, y, w, h = help_rect
                mx, my, mw, mh = main_rect
                where = f"on a {width} x {height} screen the help window {help_rect} by the main window {main_rect}"
                if x < 0 or y < 0 or x + w > width or y + h > height:
                    raise Failure(f"{where} does not lie on the screen")
                beside = x >= mx + mw or x + w <= mx
                below = y >= my + mh
                if place == "beside" and not beside:
                    raise Failure(f"{where} is not beside it")
                if place == "below" and (beside or not below):
                    raise Failure(f"{where} is not below it")
                if place == "over" and not overlap(main_rect, help_rect):
                    raise Failure(f"{where} is not over it")
                # On the roomiest screen the window has the width it wants; elsewhere it
                # keeps about 60 of its 72 characters at the least.
                natural_width = natural_width or w
                if w < natural_width * 60 // 72:
                    raise Failure(f"{where} is squeezed below a readable width ({natural_width * 60 // 72})")
                if "_NET_WM_ICON(CARDINAL)" not in session.property(help_window, "_NET_WM_ICON"):
                    raise Failure("the help window has no icon")
            except Failure:
                if s.artifacts and not own:  # the runner takes the scenario's own display
                    s.artifacts.mkdir(parents=True, exist_ok=True)
                    session.screenshot(s.artifacts / f"help_beside_main-{width}x{height}-failure.png")
                raise


def results_primary_selection(s):
    """Text selected with the mouse in the results box becomes the primary selection, as a
    middle click elsewhere pastes it."""
    s.session.start_window_manager()
    s.start()
    main = s.wait_main_window()
    s.type_size("24", "12", "16")
    s.session.keys("alt+c")
    s.results()  # the report is in the box once it can be copied
    s.session.keys("alt+w")
    s.session.hold_primary_selection(b"reefwise-e2e-marker")
    _, _, width, height = s.session.geometry(main)
    # The results box spans the lower half of the window: the drag runs over its second to
    # fourth lines.
    s.session.drag(main, (width * 8 // 100, height * 58 // 100), (width * 70 // 100, height * 64 // 100))
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while True:
        primary = s.session.primary_selection()
        if primary and b"Tank Dimensions: 24.00 in. x 12.00 in." in primary:
            return
        if time.monotonic() > deadline:
            raise Failure(f"the primary selection after dragging over the report is {primary!r}")
        time.sleep(0.1)


def windows_inside(session, window):
    """The X windows inside a window, at any depth, as xwininfo lists them."""
    result = subprocess.run(["xwininfo", "-tree", "-id", window], env=session.env, capture_output=True, text=True,
                            timeout=WINDOW_TIMEOUT)
    if result.returncode != 0:
        raise Failure(f"xwininfo cannot read window {window}: {result.stderr.strip()}")
    return [line.strip() for line in result.stdout.splitlines() if re.match(r"\s+0x[0-9a-f]+ ", line)]


def expect_drawn_inside(session, window, what):
    inside = windows_inside(session, window)
    if inside:
        raise Failure(f"{what} holds {len(inside)} X window(s) of its controls' own:\n  " + "\n  ".join(inside))


def controls_without_windows(s):
    """The controls are drawn by the window that holds them, not as X windows of their own,
    also once a window it owns (the About box, a message box) has been open over it: each
    window of its own is one more to map, paint and keep in step."""
    s.session.start_window_manager()
    s.start()
    main = s.wait_main_window()
    expect_drawn_inside(s.session, main, "the main window")
    for window, what in owned_windows(s, main):
        expect_drawn_inside(s.session, window, what)
        expect_drawn_inside(s.session, main, f"the main window under {what}")
    expect_drawn_inside(s.session, main, "the main window after the About box and a message box")


SCENARIOS = {f.__name__: f for f in (window_manager_hints, help_beside_main, results_primary_selection,
                                     controls_without_windows)}


if __name__ == "__main__":
    sys.exit(run(SCENARIOS, "Reefwise under a window manager, under Xvfb"))
