#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""Runs a test program built for the browser in headless Chromium and exits with its status.

usage: run_in_chromium.py PROGRAM.js

The program and its .wasm are served on 127.0.0.1 beside a page that loads them; what the
program writes goes to this script's output. A program whose main does not return in time
(a wait that never ends) fails, with status 1, as does a page error.
"""
import shutil
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # run from the source tree, which must stay clean
from web_session import Browser, SiteServer  # noqa: E402

RUN_SECONDS = 120

PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>test</title></head>
<body><main id="reefwise"></main>
<script>
  window.testOutput = [];
  window.testStatus = null;
  var Module = {
    print: (line) => testOutput.push(line),
    printErr: (line) => testOutput.push(line),
    onExit: (status) => { testStatus = status; },
    onAbort: (what) => { testOutput.push('aborted: ' + what); testStatus = 1; },
  };
  addEventListener('error', (event) => { testOutput.push('page error: ' + event.message); testStatus = 1; });
</script>
<script src="PROGRAM"></script>
</body></html>
"""


def main():
    program = Path(sys.argv[1])
    folder = Path(tempfile.mkdtemp(prefix="reefwise-page-test-"))
    server = browser = None
    try:
        shutil.copy(program, folder)
        shutil.copy(program.with_suffix(".wasm"), folder)
        (folder / "index.html").write_text(PAGE.replace("PROGRAM", program.name))
        server = SiteServer(folder)
        browser = Browser()
        browser.driver.get(server.url)
        deadline = time.monotonic() + RUN_SECONDS
        status, printed = None, 0
        while status is None and time.monotonic() < deadline:
            time.sleep(0.05)
            output, status = browser.driver.execute_script("return [testOutput, testStatus]")
            for line in output[printed:]:
                print(line)
            printed = len(output)
        if status is None:
            print(f"the program's main did not return within {RUN_SECONDS} s", file=sys.stderr)
            return 1
        return status
    finally:
        if browser:
            browser.close()
        if server:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
