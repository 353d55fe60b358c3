#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Terminal benchmark: startup, bytes and latency per key, idle CPU and memory.

    python3 bench/terminal_bench.py ./build/ampworks [--runs N]

Runs the program on an 80x25 pseudo-terminal (TERM=xterm-256color, LANG=C.UTF-8) in a
scratch directory and measures, as the terminal sees it:
  * the first complete frame: time from start to its last byte, and its size;
  * opening the Reference pull-down ("r") and one Down inside it: latency to the last
    byte of the update, and bytes written;
  * one Down in the General pull-down ("g"), five items, in bytes, and the mean over a round
    of four Downs and four Ups from its first item (what each key costs once a menu is in use);
  * 462 keys pasted at once into the conduit grid (231 times a digit and Enter), in bytes:
    keys already waiting are read before a frame is drawn;
  * CPU time (utime + stime) spent in 2 s of waiting for a key;
  * peak memory (VmHWM).
An update is complete when the output has gone quiet and the program is blocked reading
its terminal again. When `dialog` is installed, its --menu is measured the same way for
comparison: its --menu with the eight Reference items, and --no-tags --menu with the five
General items side by side with our General pull-down.
"""

import argparse
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import time

try:
    import fcntl
    import termios
except ImportError:  # pragma: no cover - Linux only
    sys.exit("needs a POSIX system")

ROWS, COLS = 25, 80
BOTTOM_RIGHT = "╝".encode()
DOWN = b"\x1bOB"  # keypad-transmit form, which curses programs ask for
UP = b"\x1bOA"
ROUND = [DOWN] * 4 + [UP] * 4  # down a five-item menu and back
QUIET = 0.03       # seconds of silence that, with a blocked read, end an update
FALLBACK_QUIET = 0.3
TIMEOUT = 10.0


def clock_ticks():
    return os.sysconf(os.sysconf_names["SC_CLK_TCK"])


class PtyProgram:
    def __init__(self, argv, cwd):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "TMUX"))}
        env.update(TERM="xterm-256color", LANG="C.UTF-8")
        self.start = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.status = None

    def blocked_reading(self):
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                return f.read().startswith("0 0x0 ")
        except OSError:
            return False

    def read_update(self, since, watch=None):
        """Reads until the update is complete. Returns (bytes, seconds from `since` to the
        last byte, seconds from `since` until `watch` was first seen or None)."""
        data = bytearray()
        last = since
        seen = None
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.005)
            now = time.monotonic()
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                data += chunk
                last = now
                if watch and seen is None and watch in data:
                    seen = now - since
                continue
            quiet = now - last
            if data and ((quiet >= QUIET and self.blocked_reading()) or quiet >= FALLBACK_QUIET):
                break
        return bytes(data), last - since, seen

    def key(self, keys, watch=None):
        t = time.monotonic()
        os.write(self.fd, keys)
        return self.read_update(t, watch)

    def drain_for(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, end - time.monotonic()))
            if ready:
                try:
                    if not os.read(self.fd, 65536):
                        return
                except OSError:
                    return

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / clock_ticks()

    def peak_memory_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def finish(self, keys=None, timeout=5.0):
        if keys:
            try:
                os.write(self.fd, keys)
            except OSError:
                pass
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.drain_for(0.02)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
                break
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.status = None
        os.close(self.fd)
        return self.status


def measure_ampworks(program, measure_idle):
    with tempfile.TemporaryDirectory(prefix="ampworks-bench-") as cwd:
        p = PtyProgram([program], cwd)
        frame, frame_time, corner_time = p.read_update(p.start, BOTTOM_RIGHT)
        if BOTTOM_RIGHT not in frame:
            p.finish()
            sys.exit(f"no complete frame from {program} (got {len(frame)} bytes)")
        opened, open_time, _ = p.key(b"r")
        down, down_time, _ = p.key(DOWN)
        result = {
            "frame_time": frame_time, "corner_time": corner_time, "frame_bytes": len(frame),
            "open_time": open_time, "open_bytes": len(opened),
            "down_time": down_time, "down_bytes": len(down),
        }
        if measure_idle:
            cpu = p.cpu_seconds()
            p.drain_for(2.0)
            result["idle_cpu"] = p.cpu_seconds() - cpu
        p.key(b"\x1b")
        _, _, _ = p.key(b"g")
        general, _, _ = p.key(DOWN)
        result["general_down_bytes"] = len(general)
        rest = [len(p.key(k)[0]) for k in ROUND[1:]]
        result["general_round_bytes"] = (len(general) + sum(rest)) / len(ROUND)
        result["peak_kib"] = p.peak_memory_kib()
        p.key(b"\x1b")
        p.key(b"p")
        p.key(b"c")  # the conduit grid
        pasted, _, _ = p.key(b"1\r" * 231)
        result["paste_bytes"] = len(pasted)
        p.key(b"\x1b")
        result["exit"] = p.finish(b"qq")
    return result


def measure_dialog(dialog):
    items = ["Metal Device Box Table", "Standard Pull & Junction Boxes",
             "Standard Fuse & Breaker Sizes", "Equipment Grounding Conductors",
             "Grounding Electrode Conductors", "KW To Ampere Conversion",
             "Transformer KVA & Amperes", "Underground Cover Requirements"]
    argv = [dialog, "--menu", "Reference", "16", "40", str(len(items))]
    for i, item in enumerate(items, 1):
        argv += [str(i), item]
    with tempfile.TemporaryDirectory(prefix="ampworks-bench-") as cwd:
        p = PtyProgram(argv, cwd)
        frame, frame_time, _ = p.read_update(p.start)
        down, down_time, _ = p.key(DOWN)
        result = {"frame_time": frame_time, "frame_bytes": len(frame),
                  "down_time": down_time, "down_bytes": len(down),
                  "peak_kib": p.peak_memory_kib()}
        p.finish(b"\x1b")
    return result


GENERAL_ITEMS = ["Device Box Fill", "Junction, Pull Box -Straight", "Junction, Pull Box -Angle Or U",
                 "Cost To Operate", "Voltage Drop Calcs"]


def measure_dialog_general(dialog):
    """dialog's menu of the General pull-down's five items, without the tags: one Down."""
    argv = [dialog, "--no-tags", "--menu", "General", "12", "40", str(len(GENERAL_ITEMS))]
    for i, item in enumerate(GENERAL_ITEMS, 1):
        argv += [str(i), item]
    with tempfile.TemporaryDirectory(prefix="ampworks-bench-") as cwd:
        p = PtyProgram(argv, cwd)
        p.read_update(p.start)
        keys = [len(p.key(k)[0]) for k in ROUND]
        p.finish(b"\x1b")
    return {"general_down_bytes": keys[0], "general_round_bytes": sum(keys) / len(keys)}


def median(runs, key):
    values = [r[key] for r in runs if r.get(key) is not None]
    return statistics.median(values) if values else None


def ms(v):
    return "-" if v is None else f"{v * 1000:.1f} ms"


def count(v):
    return "-" if v is None else f"{round(v)} B"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit(f"not a program: {program}")

    # The two programs take turns, so that a busy moment of the machine costs both alike.
    dialog = shutil.which("dialog")
    runs, druns = [], []
    for i in range(args.runs):
        runs.append(measure_ampworks(program, measure_idle=(i == 0)))
        if dialog:
            druns.append(measure_dialog(dialog) | measure_dialog_general(dialog))
    first = runs[0]

    print(f"Terminal benchmark: {COLS}x{ROWS} pty, TERM=xterm-256color, LANG=C.UTF-8, "
          f"median of {args.runs} runs")
    header = f"{'':38}{'ampworks':>14}"
    if druns:
        header += f"{'dialog --menu':>16}"
    print(header)

    def row(label, a, d=None):
        line = f"{label:38}{a:>14}"
        if druns:
            line += f"{d if d is not None else '':>16}"
        print(line)

    row("first frame, time to last byte", ms(median(runs, "frame_time")),
        ms(median(druns, "frame_time")) if druns else None)
    row("first frame, time to bottom-right ╝", ms(median(runs, "corner_time")), "" if druns else None)
    row("first frame, bytes", count(median(runs, "frame_bytes")),
        count(median(druns, "frame_bytes")) if druns else None)
    row('open pull-down ("r"), latency', ms(median(runs, "open_time")), "" if druns else None)
    row('open pull-down ("r"), bytes', count(median(runs, "open_bytes")), "" if druns else None)
    row("one Down in the menu, latency", ms(median(runs, "down_time")),
        ms(median(druns, "down_time")) if druns else None)
    row("one Down in the menu, bytes", count(median(runs, "down_bytes")),
        count(median(druns, "down_bytes")) if druns else None)
    row("General: one Down, bytes (--no-tags)", count(median(runs, "general_down_bytes")),
        count(median(druns, "general_down_bytes")) if druns else None)
    row("General: bytes per key, 4 Downs 4 Ups", count(median(runs, "general_round_bytes")),
        count(median(druns, "general_round_bytes")) if druns else None)
    row("462 keys pasted into the conduit grid", count(median(runs, "paste_bytes")), "" if druns else None)
    row("CPU in 2 s idle", f"{first['idle_cpu']:.2f} s", "" if druns else None)
    row("peak memory (VmHWM)", f"{median(runs, 'peak_kib') / 1024:.1f} MiB",
        f"{median(druns, 'peak_kib') / 1024:.1f} MiB" if druns else None)
    if not dialog:
        print("dialog is not installed: no comparison (apt-get install dialog to add one)")
    bad = [r["exit"] for r in runs if r["exit"] != 0]
    if bad:
        print(f"warning: the program ended with status {bad[0]} after Quit", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
