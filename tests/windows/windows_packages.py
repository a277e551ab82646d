#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""The Windows packages, checked as a person would use them.

usage: windows_packages.py zip --zip PATH --catalogue PATH --objdump PATH [--program]
       windows_packages.py installer --setup PATH --bits 32|64 [--program]

zip:       the zip holds exactly the package's files in one folder, README.txt has CR LF
           line ends, the catalogue is the shipped one, and every .exe imports only DLLs
           that come with Windows.
installer: under Wine (WINEPREFIX and REEFWISE_WINE name the booted prefix and wine), the
           installer runs silently, puts the files into Program Files, adds the Start-menu
           shortcut with the install folder as its working folder and registers its
           uninstaller for the Apps list (name, version, publisher, icon, size); the program
           started through the shortcut, on the prefix's display (named in PREFIX.display),
           opens its main window with the catalogue loaded (a missing catalogue is reported
           in a box before the main window shows), and the report tool lists the catalogue
           there; the silent uninstall leaves nothing. Then, with the program, the installer
           is gone through as a person does, page by page from the keyboard, read by the
           --texts-probe program: a welcome, the folder, and a last page whose "Run Reefwise"
           starts the program with its catalogue; the silent uninstall again leaves nothing.
"""
import argparse
import os
import struct
import subprocess
import sys
import time
import zipfile
from pathlib import Path, PureWindowsPath

PACKAGE_FILES = ["reefwise.HLP", "Reefwise.dat", "reefwise-report.exe", "README.txt"]
PROGRAM = "reefwise.exe"

# DLLs that every supported Windows has; a static build imports nothing else.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll",
               "advapi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "uxtheme.dll",
               "msvcrt.dll", "shlwapi.dll", "version.dll"}

SHIPPED_TANKS = 27
VERSION = "1.01"
PUBLISHER = "Reefwise developers"
MAIN_WINDOW_TITLE = "Reefwise v1.01"
SETUP_WINDOW_TITLE = "Reefwise 1.01 Setup"  # and the page's name after it, on some pages
MESSAGE_BOX_TITLE = "reefwise"  # message boxes are captioned with the program's name
WINDOW_TIMEOUT = 30.0
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Reefwise"


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


def package_files(program):
    return ([PROGRAM] if program else []) + PACKAGE_FILES


def imported_dlls(objdump, exe):
    out = subprocess.run([objdump, "-p", str(exe)], check=True, capture_output=True, text=True).stdout
    return {line.split(":", 1)[1].strip().lower() for line in out.splitlines()
            if line.strip().startswith("DLL Name:")}


def check_zip(args):
    with zipfile.ZipFile(args.zip) as archive:
        folder = Path(args.zip).stem
        names = sorted(n for n in archive.namelist() if not n.endswith("/"))
        expected = sorted(f"{folder}/{name}" for name in package_files(args.program))
        expect(names == expected, f"the zip holds {names}, not {expected}")
        readme = archive.read(f"{folder}/README.txt")
        lines = readme.split(b"\r\n")
        expect(b"\n" not in readme.replace(b"\r\n", b"") and b"\r" not in readme.replace(b"\r\n", b""),
               "README.txt has a line end other than CR LF")
        expect(readme.endswith(b"\r\n") and len(lines) > 10, "README.txt is cut short")
        expect(archive.read(f"{folder}/Reefwise.dat") == Path(args.catalogue).read_bytes(),
               "Reefwise.dat is not the shipped catalogue")
        scratch = Path(args.zip).with_suffix(".check")
        for name in package_files(args.program):
            if name.endswith(".exe"):
                exe = Path(archive.extract(f"{folder}/{name}", scratch))
                foreign = imported_dlls(args.objdump, exe) - SYSTEM_DLLS
                expect(not foreign, f"{name} imports DLLs that Windows lacks: {sorted(foreign)}")


class Wine:
    """The booted prefix of the build folder, and its C: drive seen from here."""

    def __init__(self):
        self.wine = os.environ["REEFWISE_WINE"]
        self.prefix = Path(os.environ["WINEPREFIX"])
        self.env = dict(os.environ, WINEDEBUG="-all")

    def unix(self, windows_path):
        """A path on the prefix's C: drive, as a path of this machine."""
        path = PureWindowsPath(windows_path)
        expect(path.drive.upper() == "C:", f"{windows_path} is not on drive C:")
        return self.prefix.joinpath("drive_c", *path.parts[1:])

    def run(self, *command, cwd=None, env=None, timeout=120):
        return subprocess.run([self.wine, *command], cwd=cwd, env=env or self.env, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=timeout)

    def registry_value(self, key, name, bits):
        """The value's text, or None when the key or the value is missing."""
        result = self.run("reg", "query", key, "/v", name, f"/reg:{bits}")
        if result.returncode != 0:
            return None
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) == 3 and fields[0] == name:
                return fields[2]
        return None


def shortcut_target_and_folder(lnk):
    """The target path and the working folder of a shell link (.lnk) file."""
    data = Path(lnk).read_bytes()
    expect(len(data) >= 76 and struct.unpack_from("<I", data, 0)[0] == 0x4C, f"{lnk} is no shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    has_id_list, has_link_info, is_unicode = flags & 0x1, flags & 0x2, flags & 0x80
    offset = 76
    if has_id_list:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = None
    if has_link_info:
        info_size, header_size, info_flags, _, base_offset = struct.unpack_from("<5I", data, offset)
        if info_flags & 0x1:  # a local path
            if header_size >= 0x24:
                wide_offset = struct.unpack_from("<I", data, offset + 28)[0]
                start = offset + wide_offset
                end = data.index(b"\0\0", start)
                end += (end - start) % 2
                target = data[start:end].decode("utf-16-le")
            else:
                start = offset + base_offset
                target = data[start:data.index(b"\0", start)].decode("mbcs" if os.name == "nt" else "latin-1")
        offset += info_size
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, offset)[0]
            size = count * (2 if is_unicode else 1)
            raw = data[offset + 2:offset + 2 + size]
            # Some writers count a terminating NUL too.
            strings[name] = raw.decode("utf-16-le" if is_unicode else "latin-1").rstrip("\0")
            offset += 2 + size
    return target, strings.get("working folder")


def visible_windows(display, title, whole=True):
    """Ids of the windows on the display whose title is exactly this one, or begins with it."""
    pattern = "^" + "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in title) + ("$" if whole else "")
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                            env=dict(os.environ, DISPLAY=display), capture_output=True, timeout=30)
    return result.stdout.decode().split()


def press(display, window, key):
    xdotool = ["xdotool", "windowfocus", "--sync", window, "key", key]
    subprocess.run(xdotool, env=dict(os.environ, DISPLAY=display), capture_output=True, timeout=30)


def expect_program_with_catalogue(display, how):
    """The program's main window opens with no box about a missing catalogue; then Escape
    closes it."""
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while not (main := visible_windows(display, MAIN_WINDOW_TITLE)):
        expect(not visible_windows(display, MESSAGE_BOX_TITLE), f"{how}, the program reports a missing catalogue")
        expect(time.monotonic() < deadline, f"{how}: no window {MAIN_WINDOW_TITLE!r} after {WINDOW_TIMEOUT:.0f} s")
        time.sleep(0.1)
    press(display, main[0], "Escape")
    wait_until(lambda: not visible_windows(display, MAIN_WINDOW_TITLE), "the main window is still open after Escape",
               WINDOW_TIMEOUT)


def start_through_shortcut(wine, shortcut, display):
    """Starts what the shortcut names, as the Start menu would; the program opens with its
    catalogue."""
    env = dict(wine.env, DISPLAY=display)
    # The program inherits start's standard streams and outlives it: no pipes to wait on.
    started = subprocess.run([wine.wine, "start", str(shortcut)], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    expect(started.returncode == 0, f"start {shortcut} failed with status {started.returncode}")
    expect_program_with_catalogue(display, "started through the shortcut")


def install_page_by_page(wine, setup, display, texts_probe):
    """Goes through the installer from the keyboard: Enter on each page takes its default
    button (Next, Install, Finish). Each page is known by what it says, read by the probe."""
    env = dict(wine.env, DISPLAY=display)

    def page_says(words):
        result = wine.run(str(texts_probe), env=env)
        return result.returncode == 0 and words in result.stdout.decode("ascii", "replace")

    installer = subprocess.Popen([wine.wine, str(setup)], env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def setup_windows():
            return visible_windows(display, SETUP_WINDOW_TITLE, whole=False)

        for words in (f"Welcome to {SETUP_WINDOW_TITLE}", "Choose Install Location", "Run Reefwise"):
            wait_until(lambda: setup_windows() and page_says(words), f"the installer shows no page saying {words!r}",
                       WINDOW_TIMEOUT)
            press(display, setup_windows()[0], "Return")
        # "Run Reefwise" is checked unless the person unchecks it.
        expect_program_with_catalogue(display, "started from the installer's last page")
        status = installer.wait(timeout=WINDOW_TIMEOUT)
        expect(status == 0, f"the installer ended with status {status}")
    finally:
        if installer.poll() is None:
            installer.kill()
            installer.wait()


def wait_until(condition, what, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        expect(time.monotonic() < deadline, f"after {seconds} s: {what}")
        time.sleep(0.2)


def check_installer(args):
    wine = Wine()
    program_files = r"C:\Program Files" if args.bits == 64 else r"C:\Program Files (x86)"
    install = PureWindowsPath(program_files, "Reefwise")
    start_menu = PureWindowsPath(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Reefwise")
    shortcut = start_menu / "Reefwise.lnk"
    uninstaller = install / "Uninstall.exe"

    def nothing_left():
        return (not wine.unix(install).exists() and not wine.unix(start_menu).exists()
                and wine.registry_value(UNINSTALL_KEY, "DisplayName", args.bits) is None)

    def uninstall():
        # The uninstaller copies itself away and runs from there, so it is done when its
        # files are gone, not when the command returns.
        result = wine.run(str(uninstaller), "/S")
        expect(result.returncode == 0, f"the uninstaller failed with status {result.returncode}")
        wait_until(nothing_left, "the uninstall left files, the shortcut or the registry entry")

    if wine.unix(uninstaller).exists():
        uninstall()  # what an earlier, interrupted run left
    expect(nothing_left(), f"{install} or its shortcut or registry entry exist before installing")

    result = wine.run(str(Path(args.setup).resolve()), "/S")
    expect(result.returncode == 0, f"the silent install failed with status {result.returncode}")
    installed = sorted(p.name for p in wine.unix(install).iterdir())
    expected = sorted(package_files(args.program) + ["Uninstall.exe"])
    expect(installed == expected, f"{install} holds {installed}, not {expected}")
    for name in package_files(args.program):
        expect(wine.unix(install / name).read_bytes() == (Path(args.stage) / name).read_bytes(),
               f"the installed {name} differs from the package's")
    registered = wine.registry_value(UNINSTALL_KEY, "UninstallString", args.bits)
    expect(registered == f'"{uninstaller}"', f"the registered uninstaller is {registered!r}")
    check_apps_list_entry(wine, install, args)

    if args.program:
        target, folder = shortcut_target_and_folder(wine.unix(shortcut))
        expect(target is not None and PureWindowsPath(target) == install / PROGRAM,
               f"the shortcut starts {target!r}, not {install / PROGRAM}")
        expect(folder is not None and PureWindowsPath(folder) == install,
               f"the shortcut's working folder is {folder!r}, not {install}")
        start_through_shortcut(wine, shortcut, Path(str(wine.prefix) + ".display").read_text().strip())
    else:
        expect(not wine.unix(start_menu).exists(), "a Start-menu folder without a program to start")
    # The catalogue loads from the install folder, as the tool reads it.
    listing = wine.run(str(install / "reefwise-report.exe"), "--list", cwd=wine.unix(install))
    tanks = listing.stdout.decode("latin-1").splitlines()
    expect(listing.returncode == 0 and len(tanks) == SHIPPED_TANKS and tanks[0].startswith("1\t"),
           f"the tool lists {len(tanks)} tanks from the install folder (status {listing.returncode}): "
           f"{listing.stderr.decode('latin-1')}")

    uninstall()

    if args.program:
        display = Path(str(wine.prefix) + ".display").read_text().strip()
        install_page_by_page(wine, Path(args.setup).resolve(), display, Path(args.texts_probe).resolve())
        check_apps_list_entry(wine, install, args)
        uninstall()


def check_apps_list_entry(wine, install, args):
    """What the Apps list shows of Reefwise: its name, version and publisher, the program's
    icon, and the size of what was installed."""
    def value(name):
        return wine.registry_value(UNINSTALL_KEY, name, args.bits)

    for name, expected in (("DisplayName", f"Reefwise {VERSION}"), ("DisplayVersion", VERSION),
                           ("Publisher", PUBLISHER),
                           ("DisplayIcon", str(install / PROGRAM) if args.program else None)):
        expect(value(name) == expected, f"the Apps list entry's {name} is {value(name)!r}, not {expected!r}")
    installed_kib = sum(p.stat().st_size for p in wine.unix(install).iterdir()) // 1024
    size = value("EstimatedSize")
    expect(size is not None and abs(int(size, 0) - installed_kib) <= 1,
           f"the Apps list entry's EstimatedSize is {size!r}, not about {installed_kib} KiB")


def main():
    parser = argparse.ArgumentParser(description="checks of the Windows packages")
    sub = parser.add_subparsers(dest="check", required=True)
    zip_parser = sub.add_parser("zip")
    zip_parser.add_argument("--zip", required=True)
    zip_parser.add_argument("--catalogue", required=True)
    zip_parser.add_argument("--objdump", required=True)
    zip_parser.add_argument("--program", action="store_true")
    installer = sub.add_parser("installer")
    installer.add_argument("--setup", required=True)
    installer.add_argument("--stage", required=True, help="the folder of the package's files")
    installer.add_argument("--bits", type=int, choices=(32, 64), required=True)
    installer.add_argument("--program", action="store_true")
    installer.add_argument("--texts-probe", required=True,
                           help="a Windows program that prints the texts of the window in front")
    args = parser.parse_args()
    try:
        {"zip": check_zip, "installer": check_installer}[args.check](args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
