#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""reefwise-report's machine formats read by standard parsers: every shape's JSON and CSV
parse with the same keys and columns (Python's json and csv, and jq), agree with each other
field for field and with the text report line for line, rows of every shape go into one CSV
file, and catalogue names come back as the file's characters, whatever they hold.

Usage: report_formats_test.py REEFWISE_REPORT"""

import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = None

# One tank of every shape, with and without deductions, in both unit systems.
TANKS = [
    ["--shape", "rectangle", "--length", "24", "--width", "12", "--height", "16"],
    ["--shape", "cylinder", "--diameter", "20", "--height", "24"],
    ["--shape", "half-cylinder", "--diameter", "30", "--height", "24"],
    ["--shape", "ellipse", "--length", "30", "--width", "20", "--height", "24"],
    ["--shape", "bullnose", "--length", "36", "--width", "18", "--height", "20"],
    ["--shape", "round-end", "--length", "48", "--width", "18", "--height", "20"],
    ["--shape", "bow-front", "--length", "36", "--width", "15", "--centre-width", "18", "--height", "20"],
    ["--shape", "corner", "--radius", "24", "--height", "24"],
    ["--shape", "pentagon", "--side", "12", "--height", "24"],
    ["--shape", "hexagon", "--side", "12", "--height", "24"],
    ["--shape", "octagon", "--side", "10", "--height", "24"],
    ["--shape", "bowl", "--diameter", "20", "--height", "15"],
]
DEDUCTIONS = [[], ["--glass", "0.25", "--substrate", "2", "--freeboard", "1"]]
SETTINGS = [["--water", "tropical-freshwater", "--units", "imperial"],
            ["--water", "cold-freshwater", "--units", "metric"],
            ["--water", "tropical-marine", "--units", "metric"]]
WATER_NAMES = {"tropical-freshwater": "Tropical Freshwater",
               "cold-freshwater": "Cold Freshwater",
               "tropical-marine": "Tropical Marine"}


def run(args, stdin=b""):
    result = subprocess.run([TOOL] + args, input=stdin, capture_output=True, check=False)
    if result.returncode != 0:
        raise AssertionError(f"{args}: exit {result.returncode}: {result.stderr!r}")
    return result.stdout


def flattened(record):
    """The JSON report as its CSV row names it: nested objects' fields as columns, those of
    water_dimensions with water_ before each."""
    flat = {}
    for key, value in record.items():
        if isinstance(value, dict):
            prefix = "water_" if key == "water_dimensions" else ""
            flat.update({prefix + inner: v for inner, v in value.items()})
        else:
            flat[key] = value
    return flat


def key_paths(value, prefix=""):
    """Every key of a JSON value, nested ones as "outer.inner", in order."""
    paths = []
    for key, inner in value.items():
        paths.append(prefix + key)
        if isinstance(inner, dict):
            paths += key_paths(inner, prefix + key + ".")
    return paths


def hundredths(text):
    """The number at the start of a report value ("19.95 gal." -> 19.95)."""
    return float(text.split(" ")[0])


class ReportFormats(unittest.TestCase):
    def test_json_csv_and_text_agree_for_every_shape(self):
        for tank in TANKS:
            for deductions in DEDUCTIONS:
                for settings in SETTINGS:
                    args = settings + tank + deductions
                    with self.subTest(args=" ".join(args)):
                        self.check_agreement(args)

    def check_agreement(self, args):
        record = json.loads(run(args + ["--format", "json"]))
        rows = list(csv.reader(io.StringIO(run(args + ["--format", "csv"]).decode())))
        self.assertEqual(len(rows), 2)
        header, row = rows
        text = run(args).decode().split("\n")
        self.assertEqual(len(text), 8)  # seven lines, each ending in a line feed

        # CSV: the same fields, the same numbers to the last bit, empty where JSON has null.
        flat = flattened(record)
        self.assertEqual(header, list(flat))
        for key, value in zip(header, row):
            if flat[key] is None:
                self.assertEqual(value, "", key)
            elif isinstance(flat[key], str):
                self.assertEqual(value, flat[key], key)
            else:
                self.assertEqual(float(value), flat[key], key)

        # Text: line 3 shows the water's sizes, each figure is the JSON value to the
        # hundredth, and the units are the labels.
        self.assertEqual(text[1], "Water Type: " + WATER_NAMES[record["water_type"]])
        shown = text[2][len("Tank Dimensions: "):]
        if record["shape"] != "rectangle":
            self.assertTrue(shown.startswith(record["shape"] + ", "), shown)
        water = [v for v in record["water_dimensions"].values() if v is not None]
        self.assertEqual(len(water), len(args_sizes(args)))
        for value in water:
            self.assertIn(f"{value:.2f} {record['length_label']}", shown)
        figures = [(text[3], "Volume: ", record["volume"], record["volume_label"]),
                   (text[4], "Water weight: ", record["weight"], record["weight_label"]),
                   (text[5], "Approximate heating required: ", record["heating"], "watts"),
                   (text[6], "Approximate total length of fish allowed: ",
                    record["fish_length"], record["length_label"])]
        for line, label, value, unit in figures:
            self.assertTrue(line.startswith(label) and line.endswith(" " + unit), line)
            self.assertAlmostEqual(hundredths(line[len(label):]), value, delta=0.005 + 1e-9)
        self.assertGreater(record["volume"], 0)

        # The sizes as given are the command line's; the deductions only shrink the water.
        for option, value in args_sizes(args).items():
            key = option[2:].replace("-", "_")
            self.assertEqual(record["dimensions"][key], float(value), key)
            self.assertLessEqual(record["water_dimensions"][key], record["dimensions"][key], key)
        self.assertEqual(record["heating_unit"], "W")
        self.assertEqual((record["length_unit"], record["area_unit"], record["volume_unit"], record["weight_unit"]),
                         ("in", "in2", "gal", "lb") if record["units"] == "imperial" else ("cm", "cm2", "L", "kg"))


def args_sizes(args):
    """The size options of an argument vector and their values."""
    sizes = {}
    for option, value in zip(args, args[1:]):
        if option in ("--length", "--width", "--centre-width", "--diameter", "--radius", "--side", "--height"):
            sizes[option] = value
    return sizes


class OneSchema(unittest.TestCase):
    """Every shape's report has the same keys and columns, so scripts read any of them alike."""

    def test_every_shape_has_the_same_keys_in_python_and_jq(self):
        jq = shutil.which("jq")
        self.assertIsNotNone(jq, "jq is not installed (scripts/setup installs it)")
        python_keys, jq_keys = set(), set()
        for tank in TANKS:
            out = run(tank + ["--format", "json"])
            python_keys.add(tuple(key_paths(json.loads(out))))
            paths = subprocess.run([jq, "-c", '[paths | map(tostring) | join(".")]'], input=out,
                                   capture_output=True, check=True).stdout
            jq_keys.add(tuple(json.loads(paths)))
        self.assertEqual(len(python_keys), 1, python_keys)
        self.assertEqual(jq_keys, python_keys)

    def test_csv_rows_of_every_shape_append_into_one_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tanks.csv")
            expected = []
            for tank in TANKS:
                for settings in SETTINGS:
                    args = settings + tank + DEDUCTIONS[1]
                    header, row = run(args + ["--format", "csv"]).decode().splitlines(keepends=True)
                    if not expected:
                        first_header = header
                    self.assertEqual(header, first_header, args)
                    # As a script appends: the header once, then each run's row.
                    with open(path, "a", encoding="utf-8", newline="") as f:
                        f.write(row if expected else header + row)
                    expected.append(flattened(json.loads(run(args + ["--format", "json"]))))
            with open(path, encoding="utf-8", newline="") as f:
                rows = list(csv.DictReader(f))
        self.assertEqual(len(rows), len(TANKS) * len(SETTINGS))
        for row, record in zip(rows, expected):
            self.assertEqual(list(row), list(record))
            for key, value in record.items():
                if value is None:
                    self.assertEqual(row[key], "", key)
                elif isinstance(value, str):
                    self.assertEqual(row[key], value, key)
                else:
                    self.assertEqual(float(row[key]), value, key)
        self.assertEqual({row["shape"] for row in rows}, {tank[1] for tank in TANKS})


class ListedNames(unittest.TestCase):
    # Control characters, a tab, a quote, a backslash, C1 as UTF-8, a euro sign in UTF-8,
    # and names that are not UTF-8, which JSON gives as the window shows them (Windows-1252):
    # a lone 0x9b, an e-acute and 0x81, which that code page leaves unassigned (U+0081).
    CATALOGUE = (b"T\x1b]0;pwned\x07,1,1,1,1\n"
                 b"A\tB,2,2,2,2\n"
                 b"The \"big\" \\ one,48,18,24,90\n"
                 b"C1 \xc2\x9b in UTF-8,1,1,1,1\n"
                 b"DEL\x7f and \xe2\x82\xac,1,1,1,1\n"
                 b"C1 \x9b as a byte,1,1,1,1\n"
                 b"caf\xe9,1,1,1,1\n"
                 b"\x81 unassigned,1,1,1,1\n")
    NAMES = ["T\x1b]0;pwned\x07", "A\tB", "The \"big\" \\ one", "C1 \x9b in UTF-8",
             "DEL\x7f and \u20ac", "C1 \u203a as a byte", "caf\xe9", "\x81 unassigned"]

    def test_json_gives_back_every_character(self):
        out = run(["--catalog", "-", "--list", "--format", "json"], self.CATALOGUE)
        # Nothing raw that a terminal would act on: every control character is escaped.
        self.assertFalse([b for b in out if b < 0x20 and b != 0x0A or b == 0x7F], out)
        tanks = json.loads(out.decode("utf-8"))
        self.assertEqual([t["name"] for t in tanks], self.NAMES)
        self.assertEqual([t["index"] for t in tanks], list(range(1, 9)))
        self.assertEqual(tanks[2]["length"], 48)

    def test_csv_and_text_stay_one_record_a_line(self):
        for fmt in ("csv", "text"):
            out = run(["--catalog", "-", "--list", "--format", fmt], self.CATALOGUE)
            self.assertFalse([b for b in out if b < 0x20 and b not in (0x09, 0x0A) or b == 0x7F])
            if fmt == "csv":
                rows = list(csv.reader(io.StringIO(out.decode("utf-8", "replace"))))
                self.assertEqual(rows[0], ["index", "name", "length", "width", "height", "length_unit"])
                self.assertEqual([len(r) for r in rows], [6] * 9)
                self.assertEqual(rows[3][1], "The \"big\" \\\\ one")
            else:
                lines = out.split(b"\n")[:-1]
                self.assertEqual([len(line.split(b"\t")) for line in lines], [5] * 8)


class CatalogueFile(unittest.TestCase):
    def test_catalogue_lines_parse_as_the_file_format(self):
        with tempfile.TemporaryDirectory() as folder:
            line = run(["--units", "metric", "--length", "60", "--width", "30", "--height", "30",
                        "--catalog-line", "54 L"])
            path = os.path.join(folder, "tanks.dat")
            with open(path, "wb") as f:
                f.write(line)
            tanks = json.loads(run(["--catalog", path, "--list", "--format", "json"]))
            self.assertEqual(len(tanks), 1)
            self.assertEqual(tanks[0]["name"], "54 L")
            self.assertEqual([round(tanks[0][k] * 2.54, 9) for k in ("length", "width", "height")],
                             [60, 30, 30])


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
