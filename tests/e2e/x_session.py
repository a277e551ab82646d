# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""A private X display with a person at the keyboard: Xvfb, xdotool and xclip.

There is no window manager, so the session does the one thing a window manager would do for
a keyboard user: it gives the input focus to a window once that window is on screen. Every
wait has a deadline and fails with a message that says what was awaited.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

WINDOW_TIMEOUT = 20.0  # seconds; generous, as ctest runs the scenarios side by side
EXIT_TIMEOUT = 10.0


class Failure(Exception):
    """A scenario's expectation did not hold."""


def require_tools(*tools):
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        raise Failure("missing tools: " + ", ".join(missing) + " (Debian: xvfb xdotool xclip x11-utils imagemagick)")


class XSession:
    """display: an X display to use instead of a private one (a Wine prefix's, say)."""

    def __init__(self, width=1280, height=1024, display=None):
        require_tools("Xvfb", "xdotool", "xclip", "xprop", "import")
        self.width, self.height = width, height
        self._scratch = tempfile.TemporaryDirectory(prefix="reefwise-e2e-")
        self.scratch = Path(self._scratch.name)
        self._programs = []
        self._helpers = []
        self._server = None
        self._shared = display is not None
        # A command that prints what a copy from the focused control would give, used instead
        # of the clipboard where the clipboard's hand-over is not to be relied on.
        self.selection_probe = None
        runtime_dir = self.scratch / "runtime"
        runtime_dir.mkdir(mode=0o700)
        # The program sees a plain desktop session: its own display, nothing that points Qt
        # at another platform or style.
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        self.env.update(XDG_RUNTIME_DIR=str(runtime_dir))
        if display is not None:
            self.env.update(DISPLAY=display)
            return
        # -noreset: like a desktop's server, it keeps its state when its last client leaves
        # (by default Xvfb then starts over, which holds up the next client by tens of ms).
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        if not number.isdigit():
            self.close()
            raise Failure("Xvfb did not start")
        self.env.update(DISPLAY=f":{number}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for process in self._programs:
            if process.poll() is None:
                process.kill()
                process.wait()
        # A helper's own children (the accessibility bus that its launcher starts, say) would
        # outlive it: each helper leads a process group of its own, ended as a whole.
        for process in self._helpers:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        if self._shared:
            # The next scenario on this display must not meet this one's windows.
            deadline = time.monotonic() + WINDOW_TIMEOUT
            while self.visible_windows(".") and time.monotonic() < deadline:
                time.sleep(0.05)
        if self._server is not None and self._server.poll() is None:
            self._server.terminate()
            try:
                self._server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._server.kill()
                self._server.wait()
        self._scratch.cleanup()

    def start_helper(self, command, env=None, **popen):
        """Starts a process that serves the session (a window manager, a bus, a selection's
        holder) and ends with it, together with whatever it starts."""
        helper = subprocess.Popen(command, env=self.env if env is None else env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True, **popen)
        self._helpers.append(helper)
        return helper

    def start_window_manager(self):
        """Puts a window manager (openbox) on the display, as on a desktop, and waits until it
        manages windows. Its settings are its defaults: it reads none of this machine's."""
        require_tools("openbox")
        config = self.scratch / "config"
        config.mkdir(exist_ok=True)
        env = dict(self.env, XDG_CONFIG_HOME=str(config))
        self.start_helper(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while "window id #" not in self.property("root", "_NET_SUPPORTING_WM_CHECK"):
            if time.monotonic() > deadline:
                raise Failure(f"the window manager did not start within {WINDOW_TIMEOUT:.0f} s")
            time.sleep(0.05)

    # --- programs ---------------------------------------------------------------------

    def start(self, command, cwd):
        """Starts a program on the display; its output is kept for failure reports."""
        log = open(self.scratch / f"program-{len(self._programs)}.log", "wb")
        process = subprocess.Popen(command, cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT)
        log.close()
        self._programs.append(process)
        return process

    def program_output(self):
        return "".join((path.read_bytes().decode("utf-8", "replace"))
                       for path in sorted(self.scratch.glob("program-*.log")))

    def wait_exit(self, process, timeout=EXIT_TIMEOUT):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout:.0f} s later; windows: {self.window_names()}")

    # --- windows ----------------------------------------------------------------------

    def _xdotool(self, *args, timeout=WINDOW_TIMEOUT, check=True):
        try:
            result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            if check:
                raise Failure(f"xdotool {' '.join(args)} did not finish within {timeout:.0f} s")
            return None
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result

    def visible_windows(self, title_pattern):
        """Ids of the mapped windows whose title matches the regular expression, now."""
        result = self._xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
        return result.stdout.decode().split() if result else []

    def window_names(self):
        names = []
        for window in self.visible_windows("."):
            result = self._xdotool("getwindowname", window, check=False)
            if result and result.returncode == 0:
                names.append(result.stdout.decode("utf-8", "replace").strip())
        return names or "none"

    def wait_window(self, title_pattern, what, process=None):
        """Waits until a window whose title matches is on screen, then focuses it."""
        result = self._xdotool("search", "--sync", "--onlyvisible", "--name", title_pattern, check=False)
        if result is None or result.returncode != 0 or not result.stdout.split():
            ended = ""
            if process is not None and process.poll() is not None:
                ended = f"; the program ended with status {process.returncode}"
            raise Failure(f"{what} (title matching {title_pattern!r}) did not appear within "
                          f"{WINDOW_TIMEOUT:.0f} s{ended}; windows on screen: {self.window_names()}")
        window = result.stdout.split()[0].decode()
        self.focus(window)
        return window

    def wait_window_gone(self, window, what):
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            if window not in self.visible_windows("."):
                return
            time.sleep(0.05)
        raise Failure(f"{what} was still on screen {WINDOW_TIMEOUT:.0f} s later")

    def focus(self, window):
        self._xdotool("windowfocus", "--sync", window)

    def transient_for(self, window):
        """The window a dialog is owned by (WM_TRANSIENT_FOR), or None."""
        result = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], env=self.env,
                                capture_output=True, text=True, timeout=WINDOW_TIMEOUT)
        _, found, value = result.stdout.partition("window id # ")
        return int(value.split()[0], 16) if found else None

    def property(self, window, name):
        """A window's property as xprop prints it ("" when it has none)."""
        where = ["-root"] if window == "root" else ["-id", window]
        result = subprocess.run(["xprop", *where, name], env=self.env, capture_output=True, text=True,
                                timeout=WINDOW_TIMEOUT)
        return result.stdout if result.returncode == 0 and "not found" not in result.stdout else ""

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen with the frame the window manager
        put around it (_NET_FRAME_EXTENTS), so two windows side by side do not overlap."""
        result = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True, text=True,
                                timeout=WINDOW_TIMEOUT)
        values = {}
        for line in result.stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
            width, height = int(values["Width"]), int(values["Height"])
        except (KeyError, ValueError):
            raise Failure(f"no geometry for window {window}: {result.stderr.strip()}")
        _, _, extents = self.property(window, "_NET_FRAME_EXTENTS").partition("=")
        left, right, top, bottom = ([int(v) for v in extents.split(",")] + [0, 0, 0, 0])[:4] if extents else (0,) * 4
        return x - left, y - top, width + left + right, height + top + bottom

    def screenshot(self, path, window="root"):
        subprocess.run(["import", "-window", window, str(path)], env=self.env, check=True,
                       capture_output=True, timeout=WINDOW_TIMEOUT)

    # --- keyboard ---------------------------------------------------------------------

    def keys(self, *keys):
        """Presses keys in turn, as xdotool names them: "Tab", "alt+l", "ctrl+c"."""
        self._xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self._xdotool("type", "--delay", "30", text)

    # --- mouse ------------------------------------------------------------------------

    def drag(self, window, start, end):
        """Drags with the left button between two points of a window (its own pixels)."""
        self._xdotool("mousemove", "--sync", "--window", window, str(start[0]), str(start[1]))
        self._xdotool("mousedown", "1")
        for step in range(1, 5):  # a drag, not a jump: the toolkit sees the mouse move
            x = start[0] + (end[0] - start[0]) * step // 4
            y = start[1] + (end[1] - start[1]) * step // 4
            self._xdotool("mousemove", "--sync", "--window", window, str(x), str(y))
            time.sleep(0.03)
        self._xdotool("mouseup", "1")

    # --- clipboard --------------------------------------------------------------------

    def hold_primary_selection(self, marker):
        """Takes the primary selection, holding the marker, so that a later selection is seen
        to be new."""
        holder = self.start_helper(["xclip", "-quiet", "-selection", "primary", "-i"], stdin=subprocess.PIPE)
        holder.stdin.write(marker)
        holder.stdin.close()
        self._poll_clipboard(lambda _: self.primary_selection() == marker, "the primary selection to take the marker")

    def primary_selection(self):
        """What a middle click would paste now, or None when no one holds a selection."""
        result = subprocess.run(["xclip", "-o", "-selection", "primary"], env=self.env,
                                capture_output=True, timeout=WINDOW_TIMEOUT)
        return result.stdout if result.returncode == 0 else None

    def _read_clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                capture_output=True, timeout=WINDOW_TIMEOUT)
        return result.stdout if result.returncode == 0 else None

    def copied(self, *keys):
        """Presses keys that copy something and returns the clipboard's bytes afterwards.

        The clipboard first holds a marker of our own, so a copy that does nothing is seen
        as such instead of returning what an earlier step left there. With a selection probe,
        the keys but the copy itself are pressed and the probe reads what would be copied.
        """
        if self.selection_probe is not None:
            return self._probed_selection(*(k for k in keys if k != "ctrl+c"))
        marker = f"reefwise-e2e-marker-{time.monotonic_ns()}".encode()
        holder = self.start_helper(["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE)
        holder.stdin.write(marker)
        holder.stdin.close()
        self._poll_clipboard(lambda content: content == marker, "the clipboard to take the marker")
        self.keys(*keys)
        content = self._poll_clipboard(lambda content: content is not None and content != marker,
                                       f"the program to copy after {' '.join(keys)}")
        if holder.poll() is None:  # the copy took the selection from it; it exits by itself
            holder.send_signal(signal.SIGTERM)
        return content

    def _probed_selection(self, *keys):
        """The keys go, then the probe reads until two reads in a row agree, so that a key
        still on its way is not read past."""
        if keys:
            self.keys(*keys)
        deadline = time.monotonic() + WINDOW_TIMEOUT
        last = None
        while time.monotonic() < deadline:
            time.sleep(0.1)
            result = subprocess.run(self.selection_probe, env=self.env, capture_output=True,
                                    timeout=WINDOW_TIMEOUT)
            if result.returncode == 0 and result.stdout == last:
                return last
            last = result.stdout if result.returncode == 0 else None
        raise Failure(f"timed out reading the focused control's selection after {' '.join(keys)}")

    def _poll_clipboard(self, done, what):
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            content = self._read_clipboard()
            if done(content):
                return content
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}")
