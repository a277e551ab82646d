# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""A build installed into a scratch prefix, as the package tests use it."""
import argparse
import shlex
import shutil
import subprocess
from pathlib import Path

DESKTOP_ENTRY = Path("share") / "applications" / "org.reefwise.Reefwise.desktop"


class InstallError(Exception):
    pass


def command_line(description):
    """The tests' arguments, --build DIR --work DIR: the build tree, and a work folder,
    returned empty."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    args = parser.parse_args()
    work = args.work.resolve()
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    return args.build, work


def install(build, prefix):
    """Installs the build tree under prefix (which names the installed files in full)."""
    result = subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise InstallError(f"install failed:\n{result.stdout}{result.stderr}")


def launcher(prefix):
    return [str(prefix / "bin" / "reefwise")]


def desktop_command(prefix):
    """The command of the installed desktop entry, split as a desktop splits it."""
    entry = prefix / DESKTOP_ENTRY
    for line in entry.read_text().splitlines():
        if line.startswith("Exec="):
            return shlex.split(line[len("Exec="):])
    raise InstallError(f"{entry} has no Exec line")
