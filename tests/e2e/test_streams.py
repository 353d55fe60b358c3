# SPDX-License-Identifier: MIT
"""Options and the standard streams: what the program does when they are not a terminal.

Runs the program directly on a pseudo-terminal, a pipe, /dev/null or a file, never in tmux:
the point is what reaches each stream and that the terminal's modes stay as they were.
"""

import fcntl
import os
import pty
import select
import struct
import subprocess
import tempfile
import termios
import time
import unittest

import tmux_harness
from tmux_harness import run_tests

HINT = b"Try 'ampworks --help' for more information.\n"


def environment():
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "TMUX"))}
    env.update(TERM="xterm-256color", LANG="C.UTF-8")
    env.pop("AMPWORKS_ASCII", None)
    return env


class Pty:
    """A pseudo-terminal of 80x25 whose slave side the program gets as a stream."""

    def __init__(self):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.modes = termios.tcgetattr(self.slave)

    def output(self) -> bytes:
        os.set_blocking(self.master, False)
        data = b""
        try:
            while chunk := os.read(self.master, 65536):
                data += chunk
        except (BlockingIOError, OSError):
            pass
        return data

    def close(self):
        os.close(self.master)
        os.close(self.slave)


def run(args, stdin, stdout, input_bytes=None, timeout=5):
    if input_bytes is not None:
        stdin = None  # subprocess makes the pipe for the input
    return subprocess.run([tmux_harness.PROGRAM, *args], stdin=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, input=input_bytes, env=environment(),
                          timeout=timeout)


class NotATerminal(unittest.TestCase):
    def test_each_stream_that_is_not_a_terminal_is_named_and_nothing_is_drawn(self):
        cases = [
            # (stdin, stdout, message)
            ("devnull", "pty", b"standard input is not a terminal"),
            ("pipe", "pty", b"standard input is not a terminal"),
            ("pty", "file", b"standard output is not a terminal"),
            ("pty", "pipe", b"standard output is not a terminal"),
            ("devnull", "file", b"standard input and output are not terminals"),
        ]
        for stdin_kind, stdout_kind, message in cases:
            with self.subTest(stdin=stdin_kind, stdout=stdout_kind):
                term = Pty()
                out_file = tempfile.TemporaryFile()
                try:
                    stdin = {"devnull": subprocess.DEVNULL, "pipe": subprocess.PIPE,
                             "pty": term.slave}[stdin_kind]
                    stdout = {"pty": term.slave, "file": out_file,
                              "pipe": subprocess.PIPE}[stdout_kind]
                    p = run([], stdin, stdout, input_bytes=b"x\n" if stdin_kind == "pipe" else None)
                    self.assertEqual(p.returncode, 1)
                    lines = p.stderr.splitlines()
                    self.assertEqual(len(lines), 1, p.stderr)
                    self.assertTrue(lines[0].startswith(b"ampworks: " + message), p.stderr)
                    # not a byte of a screen anywhere, and the terminal's modes untouched
                    self.assertEqual(term.output(), b"")
                    out_file.seek(0)
                    self.assertEqual(out_file.read(), b"")
                    self.assertIn(p.stdout, (None, b""))
                    self.assertEqual(termios.tcgetattr(term.slave), term.modes)
                finally:
                    out_file.close()
                    term.close()


class OddTerminals(unittest.TestCase):
    def start(self, term, cwd, **kwargs):
        return subprocess.Popen([tmux_harness.PROGRAM], stdin=term.slave, stdout=term.slave,
                                stderr=term.slave, env=environment(), cwd=cwd, **kwargs)

    def read_for(self, term, seconds):
        data, end = b"", time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([term.master], [], [], 0.02)
            if ready:
                try:
                    data += os.read(term.master, 65536)
                except OSError:
                    break
        return data

    def test_a_terminal_left_non_blocking_is_read_all_the_same(self):
        term = Pty()
        os.set_blocking(term.slave, False)  # as an earlier program may leave it
        try:
            with tempfile.TemporaryDirectory() as cwd:
                p = self.start(term, cwd)
                frame = self.read_for(term, 0.5)
                self.assertIsNone(p.poll(), "still waiting for a key")
                self.assertIn("╝".encode(), frame)
                os.write(term.master, b"r")
                self.assertIn(b"nderground Cover Requirements", self.read_for(term, 0.3))
                os.write(term.master, b"\x1b")
                self.read_for(term, 0.2)
                os.write(term.master, b"qq")
                self.read_for(term, 0.3)
                self.assertEqual(p.wait(timeout=5), 0)
                self.assertFalse(os.get_blocking(term.slave), "the flag as found")
                self.assertEqual(termios.tcgetattr(term.slave), term.modes)
        finally:
            term.close()

    def test_a_lost_terminal_ends_with_status_one(self):
        # Not the controlling terminal (its own session): no SIGHUP when it closes, only
        # the read that fails.
        term = Pty()
        try:
            with tempfile.TemporaryDirectory() as cwd:
                p = self.start(term, cwd, start_new_session=True)
                self.read_for(term, 0.3)
                os.close(term.master)
                term.master = os.open("/dev/null", os.O_RDONLY)  # for close()
                self.assertEqual(p.wait(timeout=2), 1)
        finally:
            term.close()


class Options(unittest.TestCase):
    def test_help_and_version_on_a_terminal_leave_its_modes_alone(self):
        for args, start in [(["--help"], b"ampworks - "), (["--version"], b"ampworks "),
                            (["--ascii", "-h"], b"ampworks - ")]:
            with self.subTest(args=args):
                term = Pty()
                try:
                    p = run(args, term.slave, term.slave)
                    self.assertEqual(p.returncode, 0)
                    self.assertEqual(p.stderr, b"")
                    shown = term.output()
                    self.assertTrue(shown.startswith(start), shown[:80])
                    self.assertNotIn(b"\x1b", shown, "no escape sequences")
                    self.assertEqual(termios.tcgetattr(term.slave), term.modes)
                finally:
                    term.close()

    def test_help_and_version_through_a_pipe(self):
        p = run(["--help"], subprocess.DEVNULL, subprocess.PIPE)
        self.assertEqual(p.returncode, 0)
        self.assertIn(b"Ctrl+P", p.stdout)
        self.assertIn(b"ampworks.ini", p.stdout)
        p = run(["--version"], subprocess.DEVNULL, subprocess.PIPE)
        self.assertEqual(p.returncode, 0)
        self.assertRegex(p.stdout, rb"^ampworks \d+\.\d+\S*\n$")

    def test_a_wrong_option_is_one_line_and_a_hint_with_status_two(self):
        term = Pty()
        try:
            for args, line in [(["--frobnicate"], b"ampworks: no option --frobnicate\n"),
                               (["menu"], b"ampworks: stray word 'menu'\n"),
                               (["--version=2"], b"ampworks: --version takes no value\n")]:
                with self.subTest(args=args):
                    p = run(args, term.slave, term.slave)
                    self.assertEqual(p.returncode, 2)
                    self.assertEqual(p.stderr, line + HINT)
                    self.assertEqual(term.output(), b"", "nothing on standard output")
                    self.assertEqual(termios.tcgetattr(term.slave), term.modes)
        finally:
            term.close()

    def test_help_into_a_pipe_closed_early_says_nothing(self):
        p = subprocess.run(["sh", "-c", '"$0" --help | head -1', tmux_harness.PROGRAM],
                           stdin=subprocess.DEVNULL, capture_output=True, env=environment(),
                           timeout=5)
        self.assertEqual(p.returncode, 0)
        self.assertEqual(p.stdout.count(b"\n"), 1)
        self.assertTrue(p.stdout.startswith(b"ampworks - "))
        self.assertEqual(p.stderr, b"")

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full here")
    def test_help_onto_a_full_disk_is_an_error(self):
        with open("/dev/full", "wb") as full:
            for args in (["--help"], ["--version"]):
                with self.subTest(args=args):
                    p = run(args, subprocess.DEVNULL, full)
                    self.assertEqual(p.returncode, 1)
                    self.assertEqual(p.stderr, b"ampworks: could not write to standard output\n")


if __name__ == "__main__":
    run_tests()
