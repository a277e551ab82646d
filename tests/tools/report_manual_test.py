#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""reefwise-report(1) renders without a warning and keeps up with the program: every option
that --help lists, every shape and every exit status is in the page.

Usage: report_manual_test.py REEFWISE_REPORT MANUAL_PAGE"""

import os
import re
import subprocess
import sys
import unittest

TOOL = None
PAGE = None


def rendered():
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    return subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", PAGE], env=env,
                          capture_output=True, check=False)


class Manual(unittest.TestCase):
    def test_renders_without_warnings(self):
        result = rendered()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")

    def test_names_every_option_shape_and_status(self):
        # The page as plain text, with its hyphens as the reader sees them.
        page = rendered().stdout.decode()
        page = re.sub(r".\x08", "", page).replace("\u2010", "-").replace("\u2212", "-")
        page = re.sub(r"-\n\s*", "-", page)
        usage = subprocess.run([TOOL, "--help"], capture_output=True, check=True).stdout.decode()
        options = set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*|-h)\b", usage))
        self.assertGreater(len(options), 20)
        for option in sorted(options):
            self.assertIn(option, page)
        shapes = re.search(r"--shape S\s+(.*?)\n\s+SIZES", usage, re.S).group(1)
        for shape in re.findall(r"[a-z][a-z-]+", shapes.replace(" or ", " ")):
            if shape not in ("the", "default"):
                self.assertRegex(page, r"\n\s+(.*\b)?" + re.escape(shape) + r"\b")
        for status in ("0", "1", "2"):
            self.assertRegex(page, r"EXIT STATUS(.|\n)*\n\s+" + status + r"\s")


if __name__ == "__main__":
    TOOL, PAGE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
