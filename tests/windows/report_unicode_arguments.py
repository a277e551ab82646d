#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""reefwise-report.exe under Wine takes arguments beyond the ANSI code page whole: a catalogue
in a folder named in Cyrillic and Han opens, and a name or a path it repeats comes back as
it was given.

usage: report_unicode_arguments.py --windows PATH --catalogue PATH
WINEPREFIX and REEFWISE_WINE name the booted prefix and wine.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

FOLDER = "Рыба 魚"

# The shipped catalogue's second tank.
SECOND_TANK = (b"Calculation Results:\n"
               b"Water Type: Tropical Freshwater\n"
               b"Tank Dimensions: 16.00 in. x 8.00 in. x 10.00 in.\n"
               b"Volume: 5.54 gal.\n"
               b"Water weight: 46.11 lbs.\n"
               b"Approximate heating required: 13.85 watts\n"
               b"Approximate total length of fish allowed: 10.67 in.\n")


def cases(folder):
    """(what, arguments, status, standard output, standard error)"""
    inside = f"{FOLDER}/Reefwise.dat"
    yield "a catalogue by a relative path", ["--catalog", inside, "--tank", "2"], 0, SECOND_TANK, b""
    # As Windows names it: Wine's drive Z: is the Linux root.
    absolute = "Z:" + str(folder / FOLDER / "Reefwise.dat").replace("/", "\\")
    yield "a catalogue by an absolute path", ["--catalog", absolute, "--tank", "2"], 0, SECOND_TANK, b""
    missing = f"{FOLDER}/nothing.dat"
    yield "a missing catalogue named back", ["--catalog", missing, "--list"], 1, b"", \
        f"reefwise-report: Can't open {missing}!\n".encode()
    yield "a name for a catalogue line", \
        ["--length", "24", "--width", "12", "--height", "16", "--catalog-line", f"{FOLDER} 24"], 0, \
        f"{FOLDER} 24,24,12,16,19.95\n".encode(), b""


def main():
    parser = argparse.ArgumentParser(description="reefwise-report.exe with arguments in full Unicode")
    parser.add_argument("--windows", required=True)
    parser.add_argument("--catalogue", required=True)
    options = parser.parse_args()
    env = dict(os.environ, WINEDEBUG="-all")
    failures = 0
    with tempfile.TemporaryDirectory(prefix="reefwise-unicode-") as scratch:
        folder = Path(scratch)
        (folder / FOLDER).mkdir()
        shutil.copyfile(options.catalogue, folder / FOLDER / "Reefwise.dat")
        for what, args, status, out, err in cases(folder):
            result = subprocess.run([os.environ["REEFWISE_WINE"], options.windows, *args], cwd=folder, env=env,
                                    capture_output=True, stdin=subprocess.DEVNULL, timeout=120)
            if (result.returncode, result.stdout, result.stderr) != (status, out, err):
                failures += 1
                print(f"FAIL {what}: {args}\n"
                      f"  expected status {status}, out {out!r}, err {err!r}\n"
                      f"  got      status {result.returncode}, out {result.stdout!r}, err {result.stderr!r}")
            else:
                print(f"PASS {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
