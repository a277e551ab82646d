#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""What the end-to-end scenarios of the page share: a static web server for the site on
127.0.0.1, Debian's headless Chromium driven through chromium-driver with a profile of its
own, and waits that fail a scenario when what they wait for does not come.

A scenario is a function of a WebSession. run() runs the one named on the command line and
exits 0 only when it passed: a wait that runs out, an error in the page or any other
exception fails it (exit 1), with a screenshot and the page's text left in the artifacts
directory.
"""
import argparse
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time
import traceback
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# The longest any step may take: the program starts in well under a second.
STEP_SECONDS = 20


class Failure(Exception):
    pass


# A phone, as Chromium's device emulation makes one: CSS pixels, 3 device pixels each, a
# mobile viewport and touch.
PHONE = {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3.0, "mobile": True, "touch": True}}


def chromium_options(profile, mobile=False):
    """Chromium headless, quiet (no updates, no sync, no first-run pages, no QUIC) and on a
    new empty profile, so that each run starts as a first visit; a phone when mobile."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}"):
        options.add_argument(flag)
    # Chromium's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    if mobile:
        options.add_experimental_option("mobileEmulation", PHONE)
    return options


class Browser:
    """A headless Chromium of its own, on a new empty profile that goes with it."""

    def __init__(self, mobile=False):
        self.profile = tempfile.mkdtemp(prefix="reefwise-chromium-")
        self.driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER),
                                       options=chromium_options(self.profile, mobile))
        self.driver.set_page_load_timeout(STEP_SECONDS)
        self.driver.set_script_timeout(STEP_SECONDS)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def wait_until(what, condition, seconds=STEP_SECONDS):
    """Waits until condition() gives a true value, and returns it; raises Failure when it has
    not within the time."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited {seconds} s for {what}")
        time.sleep(0.02)


class SiteServer:
    """Serves a folder on 127.0.0.1 as a static site that forbids caching
    (Cache-Control: no-store). Files can be replaced or made missing for a scenario, and the
    server stopped, so that the site can no longer be reached at its address."""

    TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
             ".js": "text/javascript", ".HLP": "text/plain; charset=utf-8", ".dat": "text/plain"}

    def __init__(self, folder):
        self.folder = Path(folder)
        self.replaced = {}  # name -> bytes served instead of the file
        self.missing = set()  # names answered with 404
        self.requests = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **SiteServer.TYPES}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=str(server.folder), **kwargs)

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def do_GET(self):
                name = self.path.split("?")[0].lstrip("/")
                server.requests.append(name)
                if name in server.missing:
                    self.send_error(404)
                elif name in server.replaced:
                    body = server.replaced[name]
                    self.send_response(200)
                    self.send_header("Content-Type", self.guess_type(name))
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                else:
                    super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        """The site can no longer be reached: its port is closed."""
        if self.thread:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread = None


class WebSession:
    def __init__(self, site, artifacts, name):
        self.artifacts = Path(artifacts)
        self.name = name
        self.server = SiteServer(site)
        self.browser = None
        self.driver = None
        self.mobile = False  # the browser a first open() starts is a phone

    def open(self, path=""):
        """Opens the site's page (or another path of the site) in the session's browser,
        which the first call starts."""
        if self.browser is None:
            self.browser = Browser(self.mobile)
            self.driver = self.browser.driver
        self.driver.get(self.server.url + path)

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait_for(self, what, condition, seconds=STEP_SECONDS):
        return wait_until(what, condition, seconds)

    def page_text(self):
        return self.script("return document.body.innerText")

    def expect_no_page_errors(self):
        """The page reported no script error (a missing file the scenario asked for is not
        one: the browser reports its 404 as a failed load)."""
        stopped = self.script("return [...document.querySelectorAll('[role=alert]')].map(e => e.textContent)")
        if stopped:
            raise Failure(f"the page says: {stopped}")
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE" and "Failed to load resource" not in entry["message"]]
        if errors:
            raise Failure("errors in the page:\n  " + "\n  ".join(errors))

    def keep_artifacts(self):
        self.artifacts.mkdir(parents=True, exist_ok=True)
        try:
            self.driver.save_screenshot(str(self.artifacts / f"{self.name}.png"))
            (self.artifacts / f"{self.name}.txt").write_text(self.page_text())
        except Exception as error:  # the browser may be what failed
            print(f"no screenshot: {error}", file=sys.stderr)

    def close(self):
        if self.browser is not None:
            self.browser.close()
        self.server.stop()


def run(scenarios, description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--site", required=True, help="the site's folder")
    parser.add_argument("--artifacts", default="web-artifacts", help="where a failed scenario leaves its screenshot")
    parser.add_argument("scenario", choices=sorted(scenarios))
    args = parser.parse_args()
    session = WebSession(args.site, args.artifacts, args.scenario)
    try:
        scenarios[args.scenario](session)
        session.expect_no_page_errors()
    except BaseException as error:  # a wait that ran out, a browser that failed, Ctrl+C
        if session.driver is not None:
            session.keep_artifacts()
        if isinstance(error, Failure):
            print(f"FAIL {args.scenario}: {error}", file=sys.stderr)
        else:
            traceback.print_exc()
        session.close()
        sys.exit(1)
    session.close()
    print(f"PASS {args.scenario}")
