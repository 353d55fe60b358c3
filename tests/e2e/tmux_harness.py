# SPDX-License-Identifier: MIT
"""Drive the real program in a tmux pane and read back what a user would see.

Every Session runs its own private tmux server (``tmux -L <unique> -f /dev/null``), so
tests can run in parallel and never touch a user's tmux. The program starts in an 80x25
pane (status line off) with ``env TERM=<term> LANG=C.UTF-8``, in a fresh temporary working
directory (so ampworks.ini lands there). Every wait is bounded; nothing reads stdin.

A test file is a plain script that ctest runs as ``python3 test_x.py PROGRAM``::

    import unittest
    from tmux_harness import Session, run_tests

    class MenuTest(unittest.TestCase):
        def test_reference_opens(self):
            with Session() as s:              # program path comes from argv[1]
                s.type("r")                   # literal text (send-keys -l)
                scr = s.screen()              # waits until settled, then captures
                self.assertEqual(scr.text(3, 29, 22), "Metal Device Box Table")
                self.assertEqual(scr.colours(4, 29), (0, 7))   # DOS fg, bg
                s.press("Down", "Enter")      # tmux key names: Up Down Left Right Enter
                                              # Escape Tab BTab BSpace Home End PageUp
                                              # PageDown IC DC F1..F10 C-End ...
                self.assertIn("PULL", s.screen().row(2))

    if __name__ == "__main__":
        run_tests()

Session(program=None, term="xterm-256color", cols=80, rows=25, lang="C.UTF-8",
        env=None, files=None, start=True, user=None, job_control=False, args=())
    args:  the program's command-line arguments.
    files: {name: bytes or str} written into the working directory before the start.
    user:  a user id to run the program as (needs root and setpriv); the working
           directory then belongs to that user.
    job_control: run the program from an interactive bash in the pane, as a user would
           (its own process group in the foreground), so Ctrl+Z stops it and `fg`
           (typed with .type("fg\n")) brings it back. "alone": the program is the job by
           itself, not in a subshell that records its status (no wait_exit/stty then), so
           its process group is not orphaned when the subshell would have died.
    .workdir        pathlib.Path of the program's working directory
    .pid            the program's process id
    .type(text)     send literal text;  .press(*names) send tmux key names (after a
                    final Escape it waits 60 ms, longer than the escape delay)
    .send_bytes(data)  send raw bytes (send-keys -H), such as b"\xff" that is not UTF-8
    .settle(timeout=10)
                    wait until the program is blocked reading fd 0 (/proc/PID/syscall
                    starts with "0 0x0"), has woken for the last keys sent, and the pane
                    has not changed for 50 ms; returns at once when the program has ended
    .screen()       settle, then capture with colours: a Screen
    .capture()      capture now, without settling
    .resize(cols, rows)    resize the window and wait until the pane has that size
    .signal(signum) send a signal to the program
    .running()      whether the program is still alive
    .stopped()      whether it is stopped (job control)
    .wait_exit(timeout=10) -> exit status (from the pane's command, not tmux)
    .stty()         `stty -a` as run in the same pane after the program ended
    .stty_flags()   that output's words as a set ({"echo", "icanon", "-ixon", ...})
    .terminal_state()  after the end: {"alternate_on": 0, "cursor_flag": 1, ...} of the pane
    .click(row, col, button=0)  a mouse press (and release) at a cell of the pane, as a
                    terminal reports it in SGR form; button 64/65 is the wheel up/down
    .pane(fmt)      a tmux format of the pane, e.g. s.pane("#{alternate_on}")
    .bells()        BEL bytes the program has written so far (pipe-pane -O)
    .cpu_ticks()    the program's utime + stime in clock ticks
    .close()        kill the server (also done by the with-block)

Screen and Cell are described in tmux_screen.py, which parses what tmux captures.
"""

import atexit
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import uuid
from pathlib import Path
from typing import Optional

# Tests reach the screen's types and its direct colours through this module.
from tmux_screen import DIRECT, Cell, Screen, parse_capture  # noqa: F401

PROGRAM: Optional[str] = None
TMUX = shutil.which("tmux") or "tmux"

_live_sessions = []


def _read(path: Path) -> Optional[str]:
    try:
        return path.read_text()
    except OSError:
        return None


class Session:
    def __init__(self, program=None, term="xterm-256color", cols=80, rows=25, lang="C.UTF-8",
                 env=None, files=None, start=True, user=None, job_control=False, args=()):
        self.program = os.path.abspath(program or PROGRAM or "")
        if not os.access(self.program, os.X_OK):
            raise RuntimeError(f"no program to run: {self.program!r} (pass it as argv[1])")
        self.term = term
        self.cols, self.rows = cols, rows
        self.lang = lang
        self.extra_env = dict(env or {})
        self.args = list(args)
        self.user = user
        self.job_control = job_control
        self.root = Path(tempfile.mkdtemp(prefix="ampworks-e2e-"))
        self.workdir = self.root / "work"
        self.meta = self.root / "meta"
        self.workdir.mkdir()
        self.meta.mkdir()
        if user is not None:
            os.chmod(self.root, 0o755)
            os.chown(self.workdir, user, user)
        for name, content in (files or {}).items():
            p = self.workdir / name
            if isinstance(content, str):
                content = content.encode()
            p.write_bytes(content)
        self.socket = f"ampworks-{os.getpid()}-{uuid.uuid4().hex[:8]}"
        self.pid = None
        self._pane_pid = None
        self._socket_path = None
        self._wake_mark = None
        self._closed = False
        self._tmux_env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        self._tmux_env["LANG"] = "C.UTF-8"
        self._tmux_env.pop("LC_ALL", None)
        _live_sessions.append(self)
        if start:
            self.start()

    # -- tmux plumbing -------------------------------------------------------------------

    def tmux(self, *args, check=True, timeout=10) -> str:
        cmd = [TMUX, "-L", self.socket, "-f", "/dev/null", *args]
        p = subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout,
                           env=self._tmux_env)
        if check and p.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)} failed: {p.stderr.decode(errors='replace')}")
        return p.stdout.decode("utf-8", errors="replace")

    def pane(self, fmt: str) -> str:
        return self.tmux("display-message", "-p", "-t", "=main:", fmt).rstrip("\n")

    def _program_command(self) -> str:
        q = shlex.quote
        env = ["env", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "LC_MESSAGES", "-u", "COLORTERM",
               "-u", "AMPWORKS_PALETTE", f"TERM={self.term}", f"LANG={self.lang}"]
        env += [f"{k}={v}" for k, v in self.extra_env.items()]
        if self.user is not None:
            env = ["setpriv", f"--reuid={self.user}", f"--regid={self.user}", "--clear-groups"] + env
        return f"{' '.join(q(a) for a in env)} {' '.join(q(a) for a in [self.program, *self.args])}"

    def _pane_command(self) -> str:
        q = shlex.quote
        exit_file = self.meta / "exit"
        return (f"cd {q(str(self.workdir))} || exit 1; "
                f"{self._program_command()}; rc=$?; "
                f"stty -a > {q(str(self.meta / 'stty'))} 2>&1; "
                f"echo $rc > {q(str(exit_file))}.tmp && mv {q(str(exit_file))}.tmp {q(str(exit_file))}; "
                # a dead pane reports its cursor hidden: keep it alive for terminal_state()
                f"exec sleep 300")

    def _shell_command(self) -> str:
        # An interactive bash with job control; the program line is typed into it.
        q = shlex.quote
        return (f"cd {q(str(self.workdir))} && exec env PS1='$ ' bash --norc --noprofile -i")

    def start(self, timeout=10):
        bells = self.meta / "bells"
        bells.touch()
        if self.job_control:
            # In a subshell, so that the lines after the program wait for it while it is stopped.
            line = "(" + self._pane_command().rsplit("; exec sleep 300", 1)[0] + ")"
            if self.job_control == "alone":
                line = self._program_command()
            self.tmux("start-server", ";",
                      "set-option", "-g", "status", "off", ";",
                      "set-option", "-g", "remain-on-exit", "on", ";",
                      "set-option", "-g", "history-limit", "0", ";",
                      "new-session", "-d", "-s", "main", "-x", str(self.cols), "-y", str(self.rows),
                      self._shell_command(), ";",
                      "pipe-pane", "-O", "-t", "=main:", f"cat >> {shlex.quote(str(bells))}")
            self.tmux("send-keys", "-t", "=main:", "-l", line)
            self.tmux("send-keys", "-t", "=main:", "Enter")
            self._start_wait(timeout)
            return
        self.tmux("start-server", ";",
                  "set-option", "-g", "status", "off", ";",
                  "set-option", "-g", "remain-on-exit", "on", ";",
                  "set-option", "-g", "history-limit", "0", ";",
                  "new-session", "-d", "-s", "main", "-x", str(self.cols), "-y", str(self.rows),
                  self._pane_command(), ";",
                  "pipe-pane", "-O", "-t", "=main:", f"cat >> {shlex.quote(str(bells))}")
        self._start_wait(timeout)

    def _start_wait(self, timeout):
        self._pane_pid = int(self.pane("#{pane_pid}"))
        self._socket_path = self.pane("#{socket_path}")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid = self._find_program()
            if pid:
                self.pid = pid
                break
            if self._exit_status() is not None:
                raise RuntimeError(f"the program ended at once with status {self._exit_status()}")
            time.sleep(0.005)
        else:
            raise TimeoutError("the program did not start")
        self._wait_pane_size(self.cols, self.rows, timeout)
        self.settle(timeout)

    def _find_program(self) -> Optional[int]:
        found = self._find_child(self._pane_pid)
        if found is None and self.job_control:
            for sub in self._children(self._pane_pid):  # bash, then its subshell
                found = found or self._find_child(sub)
        return found

    def _children(self, pp):
        children = _read(Path(f"/proc/{pp}/task/{pp}/children"))
        return [int(c) for c in children.split()] if children else []

    def _find_child(self, pp) -> Optional[int]:
        children = _read(Path(f"/proc/{pp}/task/{pp}/children"))
        if children is not None:
            candidates = [int(c) for c in children.split()]
        else:  # kernels without /proc/PID/task/TID/children
            candidates = []
            for entry in os.listdir("/proc"):
                stat = _read(Path(f"/proc/{entry}/stat")) if entry.isdigit() else None
                if stat and int(stat.rsplit(")", 1)[1].split()[1]) == pp:
                    candidates.append(int(entry))
        for pid in candidates:
            try:
                if os.readlink(f"/proc/{pid}/exe") == self.program:
                    return pid
            except OSError:
                pass
        return None

    def _wait_pane_size(self, cols, rows, timeout=10):
        deadline = time.monotonic() + timeout
        want = f"{cols}x{rows}"
        while time.monotonic() < deadline:
            if self.pane("#{pane_width}x#{pane_height}") == want:
                return
            time.sleep(0.02)
        raise TimeoutError(f"pane never became {want}")

    # -- the program ---------------------------------------------------------------------

    def running(self) -> bool:
        if self.pid is None:
            return False
        stat = _read(Path(f"/proc/{self.pid}/stat"))
        if stat is None:
            return False
        return stat.rsplit(")", 1)[1].split()[0] != "Z"

    def stopped(self) -> bool:
        stat = _read(Path(f"/proc/{self.pid}/stat")) if self.pid else None
        return bool(stat) and stat.rsplit(")", 1)[1].split()[0] == "T"

    def _exit_status(self) -> Optional[int]:
        text = _read(self.meta / "exit")
        return int(text) if text and text.strip() else None

    def _blocked_reading_stdin(self) -> bool:
        sc = _read(Path(f"/proc/{self.pid}/syscall"))
        return bool(sc) and sc.startswith("0 0x0 ")

    def _wakeups(self) -> int:
        status = _read(Path(f"/proc/{self.pid}/status")) or ""
        m = re.search(r"^voluntary_ctxt_switches:\s*(\d+)", status, re.M)
        return int(m.group(1)) if m else -1

    def signal(self, signum):
        os.kill(self.pid, signum)

    def cpu_ticks(self) -> int:
        stat = _read(Path(f"/proc/{self.pid}/stat"))
        if not stat:
            return 0
        fields = stat.rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def wait_exit(self, timeout=10) -> int:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            status = self._exit_status()
            if status is not None:
                return status
            time.sleep(0.01)
        raise TimeoutError(f"the program did not end within {timeout} s\n{self.capture().dump()}")

    def stty(self, timeout=10) -> str:
        self.wait_exit(timeout)
        return _read(self.meta / "stty") or ""

    def stty_flags(self, timeout=10) -> set:
        return set(re.split(r"[\s;]+", self.stty(timeout)))

    def terminal_state(self, timeout=10) -> dict:
        """After the program ended: what it left the pane in (1 = on)."""
        self.wait_exit(timeout)
        names = ["alternate_on", "cursor_flag", "keypad_flag", "keypad_cursor_flag",
                 "insert_flag", "mouse_any_flag", "mouse_sgr_flag"]
        values = self.pane(" ".join("#{%s}" % n for n in names)).split()
        return dict(zip(names, (int(v) for v in values)))

    def bells(self, quiet=0.05, timeout=2) -> int:
        # pipe-pane hands the bytes to cat asynchronously: wait until the file stops growing
        path = self.meta / "bells"
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            data = path.read_bytes()
            if data != last:
                last, since = data, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
            time.sleep(0.01)
        return last.count(b"\x07")

    # -- keys ----------------------------------------------------------------------------

    def _mark(self):
        if self._wake_mark is None and self.running():
            self._wake_mark = self._wakeups()

    def type(self, text: str):
        self._mark()
        # tmux reads an argument ending in ";" as the end of the command, "\\;" as a ";"
        if text.endswith(";"):
            text = text[:-1] + "\\;"
        self.tmux("send-keys", "-t", "=main:", "-l", text)

    def send_bytes(self, data: bytes):
        self._mark()
        self.tmux("send-keys", "-t", "=main:", "-H", *(f"{b:02x}" for b in data))

    def click(self, row: int, col: int, button: int = 0):
        release = b"" if button >= 64 else f"\033[<{button};{col};{row}m".encode()
        self.send_bytes(f"\033[<{button};{col};{row}M".encode() + release)

    def press(self, *names: str):
        self._mark()
        self.tmux("send-keys", "-t", "=main:", *names)
        if names and names[-1] == "Escape":
            # A key sent right behind an Esc would read as Alt with that key, as a terminal
            # sends it; a user's next key comes later than the program's escape delay.
            time.sleep(0.06)

    def enter_values(self, *values: str):
        """Fills form fields in turn: each value typed (an empty one skipped) and Enter after it."""
        for v in values:
            if v:
                self.type(v)
            self.press("Enter")

    def choose(self, key: str, item: int):
        """Opens a pick list with key and chooses its item (numbered from 1)."""
        self.press(key)
        self.press(*(["Down"] * (item - 1) + ["Enter"]))

    def open_calculator(self, *keys: str, at, title: str) -> Screen:
        """Chooses a menu item with keys (a letter is typed, a longer name pressed) and returns
        the screen once it shows title at (row, col)."""
        for k in keys:
            if len(k) == 1:
                self.type(k)
            else:
                self.press(k)
        scr = self.screen()
        row, col = at
        if scr.text(row, col, len(title)) != title:
            raise AssertionError(f"{title!r} not at {at}\n" + scr.dump())
        return scr

    # -- the screen ----------------------------------------------------------------------

    def capture(self) -> Screen:
        out = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "=main:")
        size = self.pane("#{pane_width}x#{pane_height}")
        cols, rows = (int(v) for v in size.split("x"))
        return parse_capture(out, rows, cols)

    def settle(self, timeout=10, quiet=0.05):
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            if not self.running():
                # the program is gone; let the pane catch up with its last output
                self.wait_exit(max(0.1, deadline - time.monotonic()))
                self._wake_mark = None
                return
            blocked = self._blocked_reading_stdin()
            woke = self._wake_mark is None or self._wakeups() > self._wake_mark
            snap = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "=main:")
            now = time.monotonic()
            if snap != last or not blocked or not woke:
                last, since = snap, now
            elif now - since >= quiet:
                self._wake_mark = None
                return
            time.sleep(0.01)
        raise TimeoutError(f"the screen did not settle within {timeout} s\n{self.capture().dump()}")

    def screen(self, timeout=10) -> Screen:
        self.settle(timeout)
        return self.capture()

    def resize(self, cols: int, rows: int, timeout=10):
        # Only a wake after this point can be the redraw for the new size.
        if self.running():
            self._wake_mark = self._wakeups()
        self.tmux("resize-window", "-t", "=main:", "-x", str(cols), "-y", str(rows))
        self._wait_pane_size(cols, rows, timeout)
        self.cols, self.rows = cols, rows

    # -- cleanup -------------------------------------------------------------------------

    def close(self):
        if self._closed:
            return
        self._closed = True
        self.tmux("kill-server", check=False)
        if self._socket_path:
            try:
                os.unlink(self._socket_path)  # a killed server leaves its socket behind
            except OSError:
                pass
        if self.pid and self.running():
            try:
                os.kill(self.pid, signal.SIGKILL)
            except OSError:
                pass
        shutil.rmtree(self.root, ignore_errors=True)
        if self in _live_sessions:
            _live_sessions.remove(self)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


@atexit.register
def _close_all():
    for s in list(_live_sessions):
        s.close()


def _overall_timeout(signum, frame):
    raise TimeoutError("end-to-end test ran too long")


def run_tests(time_limit=100):
    """Entry point of a test script: argv[1] is the program, the rest goes to unittest."""
    global PROGRAM
    if len(sys.argv) < 2:
        print(f"usage: {sys.argv[0]} PROGRAM [unittest options]", file=sys.stderr)
        sys.exit(2)
    PROGRAM = os.path.abspath(sys.argv[1])
    if shutil.which(TMUX) is None:
        print("tmux is not installed", file=sys.stderr)
        sys.exit(1)
    # A hung test must still kill its tmux server: raise inside the test, not from outside.
    signal.signal(signal.SIGALRM, _overall_timeout)
    signal.alarm(time_limit)
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
