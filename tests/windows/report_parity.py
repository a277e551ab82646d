#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""reefwise-report.exe under Wine prints byte for byte what the Linux tool prints.

usage: report_parity.py --linux PATH --windows PATH --catalogue PATH
Both tools get the same arguments in the same kind of working folder (the shipped catalogue,
or none); their standard output, standard error and exit status must be the same bytes.
WINEPREFIX and REEFWISE_WINE name the booted prefix and wine. Exits 77 (skipped) when the
Linux tool has not been built.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SKIPPED = 77
SHIPPED_TANKS = 27


def cases():
    """(arguments, whether the working folder holds the catalogue)"""
    yield ["--help"], False
    yield ["--list"], True
    yield ["--list"], False
    for tank in range(1, SHIPPED_TANKS + 1):
        for units in ("imperial", "metric"):
            args = ["--tank", str(tank), "--units", units, "--water", str(tank % 3)]
            yield args + (["--crlf"] if tank % 2 else []), True
    # Sizes as people type them, and sizes at the ends of what the report shows.
    sizes = [("24", "12", "16"), (" 1.5e1 ", "\t0012.50", "7d1"), ("0.001", "0.004", "0.005"),
             ("1e300", "1e5", "2"), ("123456789012345", "0.1", "3"), ("2.675", "1.005", "0.125")]
    for water in ("0", "1", "2"):
        for units in ("imperial", "metric"):
            for length, width, height in sizes:
                yield ["--water", water, "--units", units, "--length", length, "--width", width,
                       "--height", height, "--crlf"], False
    # Refusals: the same words on standard error, the same status.
    for args in (["--length", "abc", "--width", "1", "--height", "1"],
                 ["--length", "", "--width", "1", "--height", "1"],
                 ["--length", "-0", "--width", "1", "--height", "1"],
                 ["--length", "1e-400", "--width", "1", "--height", "1"],
                 ["--length", "1e999", "--width", "1", "--height", "1"],
                 ["--tank", "99"], ["--tank", "0"], ["--water", "3", "--tank", "1"],
                 ["--catalog", "nowhere/tanks.dat", "--list"], ["--volume", "3"], []):
        yield args, True
    yield ["--tank", "1"], False


def run(command, args, with_catalogue, catalogue, env):
    with tempfile.TemporaryDirectory(prefix="reefwise-parity-") as folder:
        if with_catalogue:
            shutil.copyfile(catalogue, Path(folder) / "Reefwise.dat")
        result = subprocess.run(command + args, cwd=folder, env=env, capture_output=True,
                                stdin=subprocess.DEVNULL, timeout=120)
        return result.returncode, result.stdout, result.stderr


def main():
    parser = argparse.ArgumentParser(description="reefwise-report.exe against the Linux tool")
    parser.add_argument("--linux", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--catalogue", required=True)
    options = parser.parse_args()
    if not Path(options.linux).is_file():
        print(f"skipped: no Linux tool at {options.linux} (the Release build in build/ makes it)")
        return SKIPPED
    wine_env = dict(os.environ, WINEDEBUG="-all")
    # The Linux tool would also look in the user's own folder for a catalogue, which a
    # Windows one never does.
    linux_env = {k: v for k, v in os.environ.items() if k not in ("HOME", "XDG_DATA_HOME")}
    linux = [options.linux]
    windows = [os.environ["REEFWISE_WINE"], options.windows]

    def compare(case):
        args, with_catalogue = case
        expected = run(linux, args, with_catalogue, options.catalogue, linux_env)
        actual = run(windows, args, with_catalogue, options.catalogue, wine_env)
        return None if expected == actual else (args, with_catalogue, expected, actual)

    all_cases = list(cases())
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        differences = [d for d in pool.map(compare, all_cases) if d]
    for args, with_catalogue, expected, actual in differences[:5]:
        print(f"differs for {args} ({'with' if with_catalogue else 'without'} Reefwise.dat):\n"
              f"  Linux:   status {expected[0]}, out {expected[1]!r}, err {expected[2]!r}\n"
              f"  Windows: status {actual[0]}, out {actual[1]!r}, err {actual[2]!r}")
    print(f"{len(all_cases) - len(differences)} of {len(all_cases)} runs print the same bytes")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
