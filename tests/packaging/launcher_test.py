#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""The installed reefwise launcher starts the program in the folder of the catalogue to use,
and answers --help and --version itself, as a command does.

usage: launcher_test.py --build DIR --work DIR
Installs the build into a scratch prefix, checks that the installed desktop entry runs the
same launcher, puts a stand-in in the program's place that records the folder it was started
in and how many arguments it got, and runs the launcher in each situation of the tables
below.
"""
import os
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
from scratch_install import InstallError, command_line, desktop_command, install, launcher  # noqa: E402

# Folders of the scratch area that a case can name: the one the launcher is started in, the
# user's home, a folder for XDG_DATA_HOME, and a decoy a search path could lead to.
CWD, HOME, XDG, DECOY = "cwd", "home", "xdg", "decoy"
INSTALLED = "installed"
# A folder name that a launcher quoting it wrongly would run, split or expand.
TRICKY = "x $(touch RAN) `touch RAN` *; 'q' \"d\"\nnew line -n"


class Case:
    def __init__(self, what, catalogues, env, expect, xdg=XDG, directories=()):
        self.what = what
        self.catalogues = catalogues    # folders, relative to the scratch area, given a Reefwise.dat
        self.directories = directories  # folders created without one
        self.env = env                  # variable -> value; "{name}" is the scratch folder name; None unsets
        self.expect = expect            # the scratch folder the program must start in, or INSTALLED
        self.xdg = xdg                  # what {xdg} stands for


USER_DEFAULT = f"{HOME}/.local/share/reefwise"
CASES = [
    Case("the current folder's catalogue comes first",
         [CWD, USER_DEFAULT, f"{XDG}/reefwise"], {"XDG_DATA_HOME": "{xdg}"}, CWD),
    Case("else the user's catalogue in ~/.local/share/reefwise",
         [USER_DEFAULT], {}, USER_DEFAULT),
    Case("else the user's catalogue in $XDG_DATA_HOME/reefwise",
         [f"{XDG}/reefwise", USER_DEFAULT], {"XDG_DATA_HOME": "{xdg}"}, f"{XDG}/reefwise"),
    Case("XDG_DATA_HOME set: ~/.local/share is not looked at",
         [USER_DEFAULT], {"XDG_DATA_HOME": "{xdg}"}, INSTALLED),
    Case("else the installed catalogue",
         [], {}, INSTALLED),
    Case("an empty XDG_DATA_HOME counts as unset",
         [USER_DEFAULT], {"XDG_DATA_HOME": ""}, USER_DEFAULT),
    Case("a relative XDG_DATA_HOME is ignored, and CDPATH leads nowhere",
         [f"{CWD}/rel/reefwise", f"{DECOY}/rel/reefwise", USER_DEFAULT],
         {"XDG_DATA_HOME": "rel", "CDPATH": "{decoy}"}, USER_DEFAULT),
    Case("no HOME and no XDG_DATA_HOME: the installed catalogue",
         [USER_DEFAULT], {"HOME": None}, INSTALLED),
    Case("a relative HOME is ignored",
         [f"{CWD}/{USER_DEFAULT}"], {"HOME": HOME}, INSTALLED),
    Case("a folder called Reefwise.dat is no catalogue",
         [USER_DEFAULT], {}, USER_DEFAULT, directories=[f"{CWD}/Reefwise.dat"]),
    Case("shell characters and a line break in XDG_DATA_HOME are only a folder's name",
         [f"{TRICKY}/reefwise"], {"XDG_DATA_HOME": "{xdg}"}, f"{TRICKY}/reefwise", xdg=TRICKY),
]


# Arguments: what the launcher answers without starting the program, and what it refuses.
# Each: (what, arguments, exit status, standard output or a function of the version that
# gives it, standard error).
REFUSED = ("reefwise: unexpected argument: reefwise takes only --help or --version\n"
           "Try 'reefwise --help'.\n")
ARGUMENT_CASES = [
    ("--help prints the usage", ["--help"], 0, lambda version: USAGE, ""),
    ("-h too", ["-h"], 0, lambda version: USAGE, ""),
    ("--version prints the version", ["--version"], 0, lambda version: f"reefwise {version}\n", ""),
    ("an option the program never took", ["--catalog", "elsewhere"], 2, "", REFUSED),
    ("an operand, which names no file", ["Reefwise.dat"], 2, "", REFUSED),
    ("--help with more", ["--help", "--version"], 2, "", REFUSED),
    ("--help given a value", ["--help=yes"], 2, "", REFUSED),
    ("an empty argument", [""], 2, "", REFUSED),
    ("shell characters are never run", [TRICKY], 2, "", REFUSED),
]
USAGE = """Usage: reefwise [--help | --version]
Opens the Reefwise window, a calculator for aquarium keepers, in the folder of the first
tank catalogue found: Reefwise.dat in the current folder, in $XDG_DATA_HOME/reefwise (by
default ~/.local/share/reefwise), or the catalogue installed with Reefwise.

  -h, --help   print this help
  --version    print the version

See reefwise(1); reefwise-report(1) prints the same report on a terminal.
"""


def fail(message):
    sys.exit(f"launcher_test: {message}")


def put_stand_in(prefix, record):
    program = prefix / "libexec" / "reefwise" / "reefwise"
    if not program.is_file():
        fail(f"no installed program at {program}")
    program.write_text("#!/bin/sh\n"
                       f"{{ printf '%s\\n' \"$#\"; pwd -P; }} > {shlex.quote(str(record))}\n")
    program.chmod(0o755)


def run_case(case, command, scratch, record, installed):
    if scratch.exists():
        shutil.rmtree(scratch)
    for folder in [CWD, HOME, XDG, DECOY, *case.directories]:
        (scratch / folder).mkdir(parents=True, exist_ok=True)
    for folder in case.catalogues:
        (scratch / folder).mkdir(parents=True, exist_ok=True)
        (scratch / folder / "Reefwise.dat").write_text("Test tank,20,10,12,10\n")
    names = {"xdg": str(scratch / case.xdg), "decoy": str(scratch / DECOY)}
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(scratch / HOME)}
    for name, value in case.env.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value.format(**names)
    if record.exists():
        record.unlink()
    result = subprocess.run(command, cwd=scratch / CWD, env=env, capture_output=True, text=True,
                            timeout=30)
    if result.returncode != 0 or not record.exists():
        return f"exit status {result.returncode}, stderr {result.stderr!r}, program not started"
    count, folder = record.read_text().split("\n", 1)
    expected = installed if case.expect == INSTALLED else (scratch / case.expect).resolve()
    problems = []
    if folder.removesuffix("\n") != str(expected):
        problems.append(f"started in {folder.removesuffix(chr(10))!r}, expected {str(expected)!r}")
    if count != "0":
        problems.append(f"the program got {count} arguments")
    if any(path.name == "RAN" for path in scratch.rglob("*")):
        problems.append("a name from the environment was run as a command")
    return "; ".join(problems)


def run_argument_case(case, command, scratch, record, version):
    what, args, status, out, err = case
    if scratch.exists():
        shutil.rmtree(scratch)
    scratch.mkdir(parents=True)
    if record.exists():
        record.unlink()
    expected_out = out(version) if callable(out) else out
    result = subprocess.run(command + args, cwd=scratch, capture_output=True, text=True, timeout=30)
    problems = []
    if result.returncode != status:
        problems.append(f"exit status {result.returncode}, expected {status}")
    if result.stdout != expected_out:
        problems.append(f"standard output {result.stdout!r}, expected {expected_out!r}")
    if result.stderr != err:
        problems.append(f"standard error {result.stderr!r}, expected {err!r}")
    if record.exists():
        problems.append("the program was started")
    if any(path.name == "RAN" for path in scratch.rglob("*")):
        problems.append("an argument was run as a command")
    return "; ".join(problems)


def output_lost(command):
    """The usage written to a full disk: the launcher must not say it succeeded."""
    if not Path("/dev/full").exists():
        return ""
    with open("/dev/full", "w") as full:
        result = subprocess.run(command + ["--help"], stdout=full, stderr=subprocess.PIPE, timeout=30)
    return "" if result.returncode != 0 else "--help to a full disk exits 0"


def main():
    build, work = command_line(__doc__.splitlines()[0])
    prefix = work / "prefix"
    record = work / "started"
    try:
        install(build, prefix)
        menu = desktop_command(prefix)
    except InstallError as error:
        fail(str(error))
    put_stand_in(prefix, record)
    installed = (prefix / "share" / "reefwise").resolve()
    if not (installed / "Reefwise.dat").is_file():
        fail(f"no installed catalogue in {installed}")

    command = launcher(prefix)
    if menu != command:
        fail(f"the desktop entry runs {menu}, not the launcher {command}")
    version = subprocess.run([str(prefix / "bin" / "reefwise-report"), "--version"], capture_output=True,
                             text=True, check=True).stdout.split()[-1]
    results = [(case.what, run_case(case, command, work / "scratch", record, installed)) for case in CASES]
    results += [(case[0], run_argument_case(case, command, work / "scratch", record, version))
                for case in ARGUMENT_CASES]
    results.append(("--help whose output is lost fails", output_lost(command)))
    failures = 0
    for what, problem in results:
        print(f"{'FAIL' if problem else 'ok  '} {what}" + (f": {problem}" if problem else ""))
        failures += bool(problem)
    if failures:
        fail(f"{failures} of {len(results)} cases failed")


if __name__ == "__main__":
    main()
