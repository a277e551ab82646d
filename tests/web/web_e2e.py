#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Reefwise's page as a person opens it: the packaged site served on 127.0.0.1 with
Cache-Control: no-store, in headless Chromium on a profile of its own.

usage: web_e2e.py --site DIR [--artifacts DIR] SCENARIO
Each scenario starts its own server and browser. On failure it says what it expected and
what it saw, and leaves a screenshot and the page's text in the artifacts directory.
"""
import sys

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
from web_session import Failure, run  # noqa: E402

# The service worker has kept the site's files by the time a first visit has been open
# this long.
OFFLINE_AFTER_SECONDS = 15


def expect_equal(what, expected, actual):
    if expected != actual:
        raise Failure(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


def shown(s):
    """What the program shows once it has started."""
    s.wait_for("the program to start",
               lambda: s.script("return performance.getEntriesByName('reefwise-usable').length > 0"))
    return s.script("return document.getElementById('reefwise').textContent")


def offline_after_one_visit(s):
    s.open()
    online = shown(s)
    if not online.startswith("Reefwise.dat: "):
        raise Failure(f"the shipped catalogue did not load: {online!r}")
    s.wait_for("the service worker to keep the site's files", lambda: s.script(
        "return navigator.serviceWorker.getRegistration()"
        ".then((r) => Boolean(r && r.active && r.active.state === 'activated'))"),
        seconds=OFFLINE_AFTER_SECONDS)
    s.server.stop()
    s.open()
    expect_equal("the page without the network", online, shown(s))


def missing_catalogue(s):
    s.server.missing.add("Reefwise.dat")
    s.open()
    expect_equal("the page", "Can't open Reefwise.dat!\n", shown(s))


def replaced_catalogue(s):
    s.server.replaced["Reefwise.dat"] = b"# The site's own tanks\nMy reef tank,40,20,22.5,77\nNano,12,12,12,7\n"
    s.open()
    expect_equal("the page", "Reefwise.dat: 2 tanks\nMy reef tank\nNano\n", shown(s))


SCENARIOS = {f.__name__: f for f in (offline_after_one_visit, missing_catalogue, replaced_catalogue)}

if __name__ == "__main__":
    run(SCENARIOS, __doc__)
