#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""The installed program, started as a user starts it, opens on the right catalogue.

usage: installed_program_test.py --build DIR --work DIR
Installs the build into a scratch prefix and, under Xvfb, starts the installed reefwise
command in an empty folder and the desktop entry's command in the home folder, first with
no catalogue of the user's own, then with one in ~/.local/share/reefwise. Each time the
first tank of the list is picked and calculated: the report's size shows which catalogue
was read.
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from reefwise_e2e import Scenario  # noqa: E402
from scratch_install import InstallError, command_line, desktop_command, install, launcher  # noqa: E402
from x_session import Failure, XSession  # noqa: E402

OWN_CATALOGUE = "# my tanks\nMy reef tank,40,20,22.5,77\n"


def first_tank_size(catalogue_text):
    """The size line the report gives for a catalogue's first tank, in inches."""
    for line in catalogue_text.splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            length, width, height = (float(field) for field in line.split(",")[1:4])
            return f"Tank Dimensions: {length:.2f} in. x {width:.2f} in. x {height:.2f} in."
    raise Failure("the catalogue has no tank")


def size_shown(session, command, cwd):
    """Starts the command, picks the first tank, calculates, and returns the size line."""
    scene = Scenario(session, command[0])
    scene.process = session.start(command, cwd)
    scene.wait_main_window()  # no "Can't open Reefwise.dat!" came first
    session.keys("alt+t", "Down", "alt+c")
    lines = scene.results().decode().splitlines()
    session.keys("Escape")
    session.wait_exit(scene.process)
    return next((line for line in lines if line.startswith("Tank Dimensions:")), repr(lines))


def main():
    build, work = command_line(__doc__.splitlines()[0])
    prefix = work / "prefix"
    failures = []
    try:
        install(build, prefix)
        typed = launcher(prefix)
        menu = desktop_command(prefix)
        installed_size = first_tank_size((prefix / "share" / "reefwise" / "Reefwise.dat").read_text("latin-1"))
        own_size = first_tank_size(OWN_CATALOGUE)
        with XSession(width=800, height=600) as session:
            home = session.scratch / "home"
            empty = session.scratch / "empty"
            home.mkdir()
            empty.mkdir()
            session.env["HOME"] = str(home)
            session.env.pop("XDG_DATA_HOME", None)
            for own in (False, True):
                if own:
                    folder = home / ".local" / "share" / "reefwise"
                    folder.mkdir(parents=True)
                    (folder / "Reefwise.dat").write_text(OWN_CATALOGUE)
                expected = own_size if own else installed_size
                for what, command, cwd in (("reefwise typed in an empty folder", typed, empty),
                                           ("the desktop entry", menu, home)):
                    what = f"{what}, {'with' if own else 'without'} a catalogue of one's own"
                    shown = size_shown(session, command, cwd)
                    print(f"{'ok  ' if shown == expected else 'FAIL'} {what}: {shown}")
                    if shown != expected:
                        failures.append(f"{what}: expected {expected!r}")
    except (Failure, InstallError) as failure:
        sys.exit(f"installed_program_test: {failure}")
    if failures:
        sys.exit("installed_program_test: " + "; ".join(failures))


if __name__ == "__main__":
    main()
