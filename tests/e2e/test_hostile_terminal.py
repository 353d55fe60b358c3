# SPDX-License-Identifier: MIT
"""The program against a hostile user and a broken terminal: bytes that are not UTF-8, keys
split across reads, every signal that ends a process, a terminal that stops reading, a
terminal that cannot move the cursor, Ctrl+C and Ctrl+Z."""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import tempfile
import termios
import time
import unittest

from tmux_harness import Session, run_tests
import tmux_harness

from test_terminal import BAR, FRAME_TOP, assert_restored

ENDING_SIGNALS = (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGUSR1,
                  signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU,
                  signal.SIGXFSZ, signal.SIGPIPE, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT,
                  signal.SIGRTMIN, signal.SIGRTMIN + 5, signal.SIGRTMAX)
CRASH_SIGNALS = (signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGABRT, signal.SIGTRAP,
                 signal.SIGSYS)


def signal_name(sig):
    try:
        return signal.Signals(sig).name
    except ValueError:
        return f"SIGRTMIN+{sig - signal.SIGRTMIN}"


def sanitized():
    """Whether the program is a sanitizer build: its handler then reports a crash and exits 1."""
    with open(tmux_harness.PROGRAM, "rb") as f:
        return b"__asan_init" in f.read()


def crash_status(sig):
    if sanitized() and sig in (signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE):
        return 1
    return 128 + sig


def open_voltage_drop(s):
    s.type("gd")
    scr = s.screen()
    assert scr.find("Voltage") is not None, scr.dump()


class BadBytes(unittest.TestCase):
    def test_bytes_that_are_not_utf8_are_dropped(self):
        with Session() as s:
            for bad in (b"\xff", b"\xe9", b"\xc3", b"\x80", b"\xc0\xaf", b"\xed\xa0\x80", b"\xf8\x88\x80\x80\x80",
                        b"\xfe\xfe\xff"):
                with self.subTest(bytes=bad):
                    s.send_bytes(bad)
                    s.press("Down")  # opens the Lighting pull-down
                    s.settle()
                    self.assertTrue(s.running())
                    s.press("Escape")
            # many of them in a row, then keys still count
            s.send_bytes(b"\xff\x80\xe9" * 200)
            s.type("r")
            self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")
            s.press("Escape")
            s.type("qq")
            assert_restored(self, s)

    def test_an_incomplete_character_waits_without_using_the_processor(self):
        with Session() as s:
            s.send_bytes(b"\xe2\x95")  # two thirds of a box glyph
            s.settle()
            before = s.cpu_ticks()
            time.sleep(0.5)
            self.assertLessEqual(s.cpu_ticks() - before, 1)
            s.type("r")  # not a continuation byte: the two are dropped, the r counts
            self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")

    def test_esc_and_a_character_split_over_two_reads(self):
        with Session() as s:
            s.type("r")
            s.screen()
            for gap in (0.01, 0.03, 0.05):
                with self.subTest(gap=gap):
                    s.send_bytes(b"\x1b\xc3")
                    time.sleep(gap)
                    s.send_bytes(b"\xa9")  # é: no access letter, the Esc closes the pull-down
                    s.settle()
                    self.assertTrue(s.running())
                    s.type("r")
                    self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")


class Signals(unittest.TestCase):
    def test_every_ending_signal_restores_the_terminal_and_tells_its_number(self):
        for sig in ENDING_SIGNALS:
            for place in ("menu", "form"):
                with self.subTest(signal=signal_name(sig), place=place), Session() as s:
                    if place == "form":
                        open_voltage_drop(s)
                    s.signal(sig)
                    assert_restored(self, s, 128 + sig)

    def test_crash_signals_restore_the_terminal_before_the_end(self):
        for sig in CRASH_SIGNALS:
            with self.subTest(signal=signal_name(sig)), Session() as s:
                s.type("g")
                s.screen()
                s.signal(sig)
                assert_restored(self, s, crash_status(sig))

    def test_ctrl_c_ends_as_sigint_does(self):
        for place in ("menu", "form"):
            with self.subTest(place=place), Session() as s:
                if place == "form":
                    open_voltage_drop(s)
                s.press("C-c")
                assert_restored(self, s, 128 + signal.SIGINT)


class Suspend(unittest.TestCase):
    def test_ctrl_z_gives_the_terminal_back_and_fg_the_screen(self):
        for how in ("C-z", "SIGTSTP"):
            with self.subTest(how=how), Session(job_control=True) as s:
                s.type("g")
                before = s.screen().lines()
                if how == "C-z":
                    s.press("C-z")
                else:
                    s.signal(signal.SIGTSTP)
                deadline = time.monotonic() + 5
                while not s.stopped() and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertTrue(s.stopped())
                deadline = time.monotonic() + 5
                while "Stopped" not in " ".join(s.capture().lines()) and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertIn("Stopped", " ".join(s.capture().lines()))
                self.assertEqual(s.pane("#{alternate_on} #{cursor_flag}"), "0 1")
                s.type("fg\n")
                deadline = time.monotonic() + 5
                while s.stopped() and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertEqual(s.screen().lines(), before)
                s.press("Right")  # keys work again
                self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")
                s.press("Escape")
                s.type("qq")
                assert_restored(self, s)

    def test_a_suspended_copy_told_to_end_ends_at_once(self):
        # The shell sends the signal and SIGCONT; the terminal is the shell's again, and a
        # byte written to it would stop the job once more ("Stopped (tty output)").
        for command, word in (("kill %1", "Terminated"), ("kill -HUP %1", "Hangup")):
            with self.subTest(command=command), Session(job_control="alone") as s:
                s.type("g")
                s.screen()
                s.press("C-z")
                deadline = time.monotonic() + 5
                while "Stopped" not in " ".join(s.capture().lines()) and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertTrue(s.stopped())
                s.type(command + "\n")
                deadline = time.monotonic() + 2
                while s.running() and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertFalse(s.running(), "ended by the first signal")
                s.type("echo $? >/dev/null; stty -a > stty.txt\n")
                deadline = time.monotonic() + 5
                while not (s.workdir / "stty.txt").exists() and time.monotonic() < deadline:
                    time.sleep(0.02)
                time.sleep(0.1)
                text = " ".join(s.capture().lines())
                self.assertIn(word, text)
                self.assertNotIn("tty output", text)
                flags = set((s.workdir / "stty.txt").read_text().replace(";", " ").split())
                for flag in ("echo", "icanon", "isig"):
                    self.assertIn(flag, flags)
                self.assertEqual(s.pane("#{alternate_on} #{cursor_flag}"), "0 1")

    def test_ctrl_z_without_job_control_carries_on(self):
        # A shell without job control cannot take the program back: it must not stop.
        with Session() as s:
            s.type("g")
            before = s.screen().lines()
            s.press("C-z")
            self.assertEqual(s.screen().lines(), before)
            self.assertTrue(s.running())
            s.press("Right")
            self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")


class Terminals(unittest.TestCase):
    def test_a_terminal_that_cannot_move_the_cursor_is_refused(self):
        for term in ("dumb", "no-such-terminal"):
            with self.subTest(term=term), Session(term=term, start=False) as s:
                try:
                    s.start()
                except RuntimeError:  # it ended before the harness saw it run
                    pass
                self.assertEqual(s.wait_exit(), 1)
                deadline = time.monotonic() + 5
                while not s.capture().row(1).strip() and time.monotonic() < deadline:
                    time.sleep(0.02)
                line = s.capture().row(1).strip()
                self.assertTrue(line.startswith("ampworks: cannot drive the terminal"), line)
                self.assertIn(f"TERM={term}", line)
                self.assertEqual(s.capture().row(2).strip(), "", "one line")

    def test_ascii_glyphs_when_asked(self):
        with Session(env={"AMPWORKS_ASCII": "1"}) as s:
            scr = s.screen()
            self.assertEqual(scr.text(1, 1, len(BAR)), BAR)
            self.assertEqual(scr.row(2), "+" + "-" * 78 + "+")
            self.assertTrue(all(ord(ch) < 128 for line in scr.lines() for ch in line))
        with Session(env={"AMPWORKS_ASCII": "0"}) as s:
            self.assertEqual(s.screen().row(2), FRAME_TOP)

    def test_ctrl_and_alt_cursor_keys_count_as_any_key(self):
        # The device box table goes back to the menu on any key.
        for key in ("C-Left", "C-Right", "C-Up", "C-Down", "C-Home", "C-PageUp", "C-PageDown", "C-IC", "C-DC",
                    "M-Left", "S-Up"):
            with self.subTest(key=key), Session() as s:
                s.type("r")
                s.press("Enter")
                self.assertNotEqual(s.screen().text(1, 1, len(BAR)), BAR, "the table is shown")
                s.press(key)
                scr = s.screen()
                self.assertEqual(scr.text(1, 1, len(BAR)), BAR)


class BlockedOutput(unittest.TestCase):
    """A terminal that stops reading: the program blocks writing, and must still obey."""

    def start(self, cwd):
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "TMUX"))}
        env.update(TERM="xterm-256color", LANG="C.UTF-8")
        proc = subprocess.Popen([tmux_harness.PROGRAM], stdin=slave, stdout=slave, stderr=slave, cwd=cwd,
                                env=env, start_new_session=True)
        return proc, master, slave

    def read_for(self, master, seconds):
        data = bytearray()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([master], [], [], 0.02)
            if ready:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                data += chunk
        return bytes(data)

    def syscall(self, pid):
        try:
            with open(f"/proc/{pid}/syscall") as f:
                return f.read()
        except OSError:
            return ""

    def test_signals_are_obeyed_while_the_output_is_blocked(self):
        for sig in ENDING_SIGNALS + CRASH_SIGNALS:
            with self.subTest(signal=signal_name(sig)), tempfile.TemporaryDirectory() as cwd:
                proc, master, slave = self.start(cwd)
                try:
                    self.read_for(master, 0.3)  # the first frame
                    # Pull-downs one after the other, none of it read: the output fills up. One
                    # key at a time, since keys typed ahead are read before a frame is drawn.
                    os.write(master, b"r")
                    deadline = time.monotonic() + 5
                    while not self.syscall(proc.pid).startswith("1 ") and time.monotonic() < deadline:
                        if self.syscall(proc.pid).startswith("0 "):
                            os.write(master, b"\x1b[C")
                        time.sleep(0.002)
                    self.assertTrue(self.syscall(proc.pid).startswith("1 "), "blocked writing")
                    sent = time.monotonic()
                    proc.send_signal(sig)
                    try:
                        proc.wait(timeout=1.0)
                    except subprocess.TimeoutExpired:
                        self.fail(f"still running 1 s after {sig.name}")
                    self.assertLess(time.monotonic() - sent, 1.0)
                    if crash_status(sig) == 1:
                        self.assertEqual(proc.returncode, 1)
                    else:
                        self.assertEqual(proc.returncode, -sig)
                    lflag = termios.tcgetattr(slave)[3]
                    self.assertTrue(lflag & termios.ECHO and lflag & termios.ICANON, "tty modes restored")
                    tail = self.read_for(master, 0.3)
                    self.assertIn(b"\x1b[?1049l", tail, "normal screen back")
                    self.assertIn(b"\x1b[?25h", tail, "cursor shown")
                finally:
                    if proc.poll() is None:
                        proc.kill()
                        proc.wait()
                    os.close(master)
                    os.close(slave)


if __name__ == "__main__":
    run_tests(time_limit=110)
