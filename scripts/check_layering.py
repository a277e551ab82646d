#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Fails when a source file includes what its layer may not use.

Arrows point down only: a window system sees the seam, common/ and the runtime, never the
framework or another window system; the framework and common/ see no window system; calc/
and catalog/ see neither; res/ is data over the seam's formats. Quoted includes name their
folder ("seam/window_system.h"), so the folder is the layer. Only platform/qt/ includes Qt,
only platform/win32/ <windows.h>, only platform/web/ emscripten's headers.

    scripts/check_layering.py [ROOT]     prints each offending include; exit 1 if any
"""
import pathlib
import re
import sys

WINDOW_SYSTEMS = ("headless", "qt", "win32", "web")
BELOW_THE_SEAM = ("runtime", "seam", "common")

# A layer and the folders its files may include; a folder may always include itself.
ALLOWED = {
    "platform/runtime": (),
    "platform/seam": ("runtime",),
    "platform/common": ("runtime", "seam"),
    "platform/framework": BELOW_THE_SEAM,
    **{f"platform/{ws}": BELOW_THE_SEAM for ws in WINDOW_SYSTEMS},
    "calc": ("runtime", "catalog"),
    "catalog": ("runtime",),
    "res": ("seam",),
    "ui": ("runtime", "seam", "framework", "res", "calc", "catalog"),
    "tools": ("runtime", "seam", "common", "res", "calc", "catalog"),
    "app": ("runtime", "seam", "framework", "res", "calc", "catalog", "ui", *WINDOW_SYSTEMS),
}

# System headers that belong to one window system alone.
TOOLKIT_HEADERS = (
    (re.compile(r"<Q[A-Za-z]*(/[A-Za-z]+)?>|<Qt[A-Za-z]*/"), "platform/qt"),
    (re.compile(r"<windows\.h>|<commctrl\.h>|<shellapi\.h>", re.I), "platform/win32"),
    (re.compile(r"<emscripten[/.>]"), "platform/web"),
)

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"][^>"]+[>"])', re.M)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c"}


def layer_of(relative):
    """The layer a file belongs to, or None for files the rules do not cover (tests, bench)."""
    parts = relative.parts
    if len(parts) >= 3 and parts[0] == "platform":
        return f"platform/{parts[1]}"
    if len(parts) >= 2 and parts[0] in ALLOWED:
        return parts[0]
    return None


def own_folder(layer):
    return layer.split("/")[-1]


def offences(relative, text):
    """Each include of text, a file at relative (a path from the root), that breaks a rule."""
    layer = layer_of(relative)
    if layer is None:
        return []
    found = []
    for include in INCLUDE.findall(text):
        name = include[1:-1]
        if include.startswith('"'):
            folder = name.split("/")[0] if "/" in name else None
            if folder is None:
                found.append(f"{include} names no folder")
            elif folder != own_folder(layer) and folder not in ALLOWED[layer]:
                found.append(f"{include}: {layer} may not use {folder}/")
        else:
            for pattern, owner in TOOLKIT_HEADERS:
                if pattern.search(include) and layer != owner:
                    found.append(f"{include}: only {owner} includes it")
    return found


def check_tree(root):
    problems = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if path.suffix not in SOURCE_SUFFIXES or relative.parts[0].startswith(("build", ".")):
            continue
        for offence in offences(relative, path.read_text(encoding="utf-8", errors="replace")):
            problems.append(f"{relative}: {offence}")
    return problems


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check_tree(root)
    for problem in problems:
        print(problem)
    print(f"layering: {len(problems)} include(s) across a layer's lines")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
