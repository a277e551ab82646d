# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""A private X display with a screen reader's view of it: Xvfb (from the end-to-end tests),
a D-Bus session bus of its own, the accessibility bus and registry on it, and this process
as the reader, through AT-SPI.

Nothing of the desktop the tests run on is used: the buses live in the session's scratch
directory and end with it. Every wait has a deadline; AT-SPI calls time out by themselves.
"""
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from x_session import WINDOW_TIMEOUT, Failure, XSession  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REQUIRED = "Debian: at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0"


class AccessibilitySession(XSession):
    def __init__(self, width=1280, height=1024):
        super().__init__(width, height)
        try:
            self._start_buses()
        except BaseException:
            self.close()
            raise

    def _start_buses(self):
        if not os.access(BUS_LAUNCHER, os.X_OK):
            raise Failure(f"no {BUS_LAUNCHER} ({REQUIRED})")
        read_end, write_end = os.pipe()
        self.start_helper(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
                          pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as printed:
            address = printed.readline().strip()
        if not address:
            raise Failure(f"the D-Bus session bus did not start ({REQUIRED})")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The toolkit serves its accessibility tree only when asked to, or when a screen
        # reader says it runs; this reader announces itself through the variable.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.env.pop("NO_AT_BRIDGE", None)
        # The launcher starts the accessibility bus and publishes its address on the session
        # bus and on the display's root window; the registry starts on the bus's first use.
        self.start_helper([BUS_LAUNCHER, "--launch-immediately"])
        # This process reads the tree: it must find the same buses.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = self.env[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
        except (ImportError, ValueError) as missing:
            raise Failure(f"no AT-SPI for Python: {missing} ({REQUIRED})")
        self.atspi = Atspi
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while self._bus_address() is None:
            if time.monotonic() > deadline:
                raise Failure("the accessibility bus did not start")
            time.sleep(0.05)
        Atspi.init()
        Atspi.set_timeout(5000, 10000)  # ms: an answer and a start-up, as a reader allows

    def _bus_address(self):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True,
                                timeout=WINDOW_TIMEOUT)
        return result.stdout if result.returncode == 0 and "unix:" in result.stdout else None

    # --- reading the tree ---------------------------------------------------------------

    def application(self, process):
        """The program's node on the accessibility bus, once it is there."""
        desktop = self.atspi.get_desktop(0)
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            for i in range(desktop.get_child_count()):
                node = desktop.get_child_at_index(i)
                if node is not None and node.get_process_id() == process.pid:
                    return node
            time.sleep(0.1)
        raise Failure(f"the program did not appear on the accessibility bus within {WINDOW_TIMEOUT:.0f} s")

    def top_level(self, application, name, what):
        """The program's top-level window of this name, once the reader can see it."""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while True:
            seen = []
            for i in range(application.get_child_count()):
                node = application.get_child_at_index(i)
                if node is None:
                    continue
                if node.get_name() == name and node.get_state_set().contains(self.atspi.StateType.SHOWING):
                    return node
                seen.append(f"{node.get_role_name()} {node.get_name()!r}")
            if time.monotonic() > deadline:
                raise Failure(f"{what} ({name!r}) is not among the program's windows: {seen or 'none'}")
            time.sleep(0.1)

    def focused(self, application):
        """The node that has the keyboard focus, searched from the program's windows."""
        return self.find(application, lambda node: node.get_state_set().contains(self.atspi.StateType.FOCUSED))

    def find(self, root, matches, depth=12):
        if matches(root):
            return root
        if depth == 0:
            return None
        for i in range(root.get_child_count()):
            child = root.get_child_at_index(i)
            found = self.find(child, matches, depth - 1) if child is not None else None
            if found is not None:
                return found
        return None
