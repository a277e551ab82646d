# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
"""A private X display with a screen reader listening: the buses of atspi_session.py, a
speech server of the session's own that speaks to no sound card, and Debian's Orca, whose
debug log is what it said.

Orca reads its settings from tests/a11y/orca (copied into the session's scratch directory,
where it may write): speech on, no echo of the keys pressed, no braille, no sounds. Nothing
of the user's own settings, folders or sound is read or touched. Every wait has a deadline.
"""
import re
import shutil
import time
from pathlib import Path

from atspi_session import AccessibilitySession, Failure

REQUIRED = "Debian: orca speech-dispatcher"
SETTINGS = Path(__file__).resolve().parent / "orca"
SPEECH_TIMEOUT = 60.0  # seconds to wait for a phrase; ctest runs other tests meanwhile
# Orca's own start, a Python program loading its modules, took over 20 s on a busy machine.
START_TIMEOUT = 120.0
QUIET = 0.5  # seconds without a new utterance that end a step's speech
QUIET_TIMEOUT = 5.0

# The speech server's settings: the output module that synthesises nothing, on the sound
# library's device that discards what it gets.
SPEECH_SERVER_SETTINGS = """\
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 1
"""

# One utterance in Orca's debug log: "12:34:56.789012 - SPEECH OUTPUT: 'text'" and the voice,
# printed as a dictionary; a text of several lines goes on over the lines after.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s?\{[^{}]*\}", re.S)


class SpeechSession(AccessibilitySession):
    def __init__(self, width=1280, height=1024):
        super().__init__(width, height)
        try:
            self._start_reader()
        except BaseException:
            self.close()
            raise

    def _start_reader(self):
        for tool in ("orca", "speech-dispatcher"):
            if not shutil.which(tool):
                raise Failure(f"no {tool} ({REQUIRED})")
        speech = self.scratch / "speech"
        speech.mkdir()
        (speech / "speechd.conf").write_text(SPEECH_SERVER_SETTINGS)
        socket = speech / "socket"
        self.start_helper(["speech-dispatcher", "--run-single", "--communication-method", "unix_socket",
                           "--socket-path", str(socket), "--timeout", "0", "--config-dir", str(speech),
                           "--log-dir", str(speech)])
        self._wait(lambda: socket.exists(), f"the speech server to open {socket}")
        settings = self.scratch / "orca"
        shutil.copytree(SETTINGS, settings)
        home = self.scratch / "home"
        home.mkdir()
        self.spoken_log = self.scratch / "orca-debug.log"
        env = dict(self.env, HOME=str(home), XDG_CONFIG_HOME=str(home / "config"),
                   XDG_DATA_HOME=str(home / "data"), XDG_CACHE_HOME=str(home / "cache"),
                   GSETTINGS_BACKEND="memory", LANG="C.UTF-8", LC_ALL="C.UTF-8", NO_AT_BRIDGE="1",
                   SPEECHD_ADDRESS=f"unix_socket:{socket}")
        env.pop("LANGUAGE", None)
        self.start_helper(["orca", "--user-prefs", str(settings), "--debug-file", str(self.spoken_log)], env=env)
        # Orca says so once it listens to the desktop.
        self._wait(lambda: self.said(), "Orca to start and say that it runs", START_TIMEOUT)
        if "Using speech server factory: speechdispatcherfactory" not in self.spoken_log.read_text(errors="replace"):
            raise Failure("Orca runs without the speech server; its log: " + str(self.spoken_log))

    def _wait(self, done, what, timeout=SPEECH_TIMEOUT):
        deadline = time.monotonic() + timeout
        while not done():
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.05)

    def said(self):
        """Every utterance so far, its blanks and line ends made single spaces."""
        if not self.spoken_log.exists():
            return []
        return [" ".join(m.group(1).split()) for m in UTTERANCE.finditer(self.spoken_log.read_text(errors="replace"))]

    def speech_after(self, what, action, phrases):
        """Does the action (keys pressed, a program started) and waits until Orca has said each
        phrase in the utterances that follow, then until it falls quiet. Returns what it said."""
        start = len(self.said())
        action()

        def heard():
            return " ".join(self.said()[start:])

        deadline = time.monotonic() + SPEECH_TIMEOUT
        while True:
            missing = [phrase for phrase in phrases if phrase not in heard()]
            if not missing:
                break
            if time.monotonic() > deadline:
                said = self.said()[start:]
                raise Failure(f"{what}: Orca did not say {missing!r} within {SPEECH_TIMEOUT:.0f} s; it said "
                              + (" / ".join(repr(u) for u in said) if said else "nothing"))
            time.sleep(0.05)
        # What it still has to say about this step goes with this step, not the next.
        quiet_deadline = time.monotonic() + QUIET_TIMEOUT
        count, since = len(self.said()), time.monotonic()
        while time.monotonic() - since < QUIET and time.monotonic() < quiet_deadline:
            time.sleep(0.05)
            if len(self.said()) != count:
                count, since = len(self.said()), time.monotonic()
        return self.said()[start:]
