#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""The layering check: it passes on the tree and fails on each include across a line."""
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import check_layering  # noqa: E402


class LayeringTest(unittest.TestCase):
    def test_tree_keeps_its_layers(self):
        self.assertEqual(check_layering.check_tree(ROOT), [])

    def test_each_crossing_is_refused(self):
        probes = [
            ("platform/qt/probe.cpp", '#include "framework/wnd.h"'),
            ("platform/headless/probe.cpp", '#include "framework/dialog.h"'),
            ("platform/win32/probe.cpp", '#include "qt/qt_text.h"'),
            ("platform/framework/probe.cpp", '#include "headless/headless_window_system.h"'),
            ("platform/common/probe.cpp", '#include "framework/wnd.h"'),
            ("platform/runtime/probe.cpp", '#include "seam/window_system.h"'),
            ("calc/probe.cpp", '#include "framework/wnd.h"'),
            ("catalog/probe.cpp", '#include "common/edge_text.h"'),
            ("res/probe.cpp", '#include "framework/types_and_numbers.h"'),
            ("ui/probe.cpp", '#include "qt/qt_workings.h"'),
            ("tools/probe.cpp", '#include "framework/win_app.h"'),
            ("platform/qt/probe.cpp", '#include "wnd.h"'),  # a bare name hides its layer
            ("platform/framework/probe.cpp", "#include <QWidget>"),
            ("ui/probe.cpp", "#include <windows.h>"),
            ("platform/common/probe.cpp", "#include <emscripten.h>"),
        ]
        for path, line in probes:
            with self.subTest(path=path, line=line):
                self.assertEqual(len(check_layering.offences(pathlib.PurePosixPath(path), line + "\n")), 1)

    def test_allowed_includes_pass(self):
        allowed = [
            ("platform/qt/probe.cpp", '#include "seam/window_system.h"\n#include <QWidget>'),
            ("platform/win32/probe.cpp", '#include "common/dialog_manager.h"\n#include <windows.h>'),
            ("app/probe.cpp", '#include "qt/qt_window_system.h"\n#include "ui/aquarium_dlg.h"'),
            ("tests/ui/probe.cpp", '#include "wnd.h"'),  # tests are not a layer
        ]
        for path, text in allowed:
            with self.subTest(path=path):
                self.assertEqual(check_layering.offences(pathlib.PurePosixPath(path), text), [])

    def test_probe_tree_fails_the_command(self):
        with tempfile.TemporaryDirectory() as folder:
            probe = pathlib.Path(folder) / "platform" / "qt" / "qt_probe.cpp"
            probe.parent.mkdir(parents=True)
            probe.write_text('#include "framework/wnd.h"\n')
            self.assertEqual(check_layering.main(["check_layering.py", folder]), 1)


if __name__ == "__main__":
    unittest.main()
