#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Conduit selector benchmark: bytes and latency of its four heavy moments.

    python3 bench/conduit_bench.py ./build/ampworks [--runs N]

On the same 80x25 pseudo-terminal as bench/terminal_bench.py (whose pty driver it uses),
measures as the terminal sees it:
  * opening the grid from the Pipe & Wire pull-down ("c");
  * one digit typed into an empty grid box;
  * F2 to the result screen of three entries (the listed form);
  * one Down in the longest result list: every box that can count holds 999 (114 entries).
Each is the median over the runs of the latency to the last byte of the update and of the
bytes written. A typed digit must stay within 64 bytes; more is reported as a failure.
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_bench import DOWN, PtyProgram, count, median, ms  # noqa: E402

F2 = b"\x1bOQ"
ESC = b"\x1b"
DIGIT_BUDGET = 64
GRID_FIELDS = 120
NOT_AVAILABLE = {46, 47, 87, 88, 89, 90}


def fill_every_box():
    keys = bytearray()
    for field in range(1, GRID_FIELDS + 1):
        if field not in NOT_AVAILABLE:
            keys += b"999"
        keys += DOWN
    return bytes(keys)


def measure(program):
    with tempfile.TemporaryDirectory(prefix="ampworks-bench-") as cwd:
        p = PtyProgram([program], cwd)
        p.read_update(p.start)
        p.key(b"p")
        grid, grid_time, _ = p.key(b"c")
        digit, digit_time, _ = p.key(b"7")
        p.key(DOWN + b"12" + b"\t" + b"3")  # three boxes hold quantities now
        result, result_time, _ = p.key(F2)
        p.key(b"x")  # back to the grid
        p.key(ESC)  # leave the selector, so that the next visit starts empty
        p.key(b"p")
        p.key(b"c")
        p.key(fill_every_box())
        p.key(F2)
        scroll, scroll_time, _ = p.key(DOWN)
        p.key(ESC)
        p.key(ESC)
        status = p.finish(b"qq")
    return {
        "grid_time": grid_time, "grid_bytes": len(grid),
        "digit_time": digit_time, "digit_bytes": len(digit),
        "result_time": result_time, "result_bytes": len(result),
        "scroll_time": scroll_time, "scroll_bytes": len(scroll),
        "exit": status,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit(f"not a program: {program}")

    runs = [measure(program) for _ in range(args.runs)]
    print(f"Conduit selector benchmark: 80x25 pty, TERM=xterm-256color, median of {args.runs} runs")
    print(f"{'':44}{'latency':>12}{'bytes':>10}")
    for label, key in [("open the grid", "grid"),
                       ("one digit in a grid box", "digit"),
                       ("F2 to the result screen (3 entries)", "result"),
                       ("one Down in a 114-entry result list", "scroll")]:
        print(f"{label:44}{ms(median(runs, key + '_time')):>12}{count(median(runs, key + '_bytes')):>10}")

    failed = False
    worst_digit = max(r["digit_bytes"] for r in runs)
    if worst_digit > DIGIT_BUDGET:
        print(f"FAIL: a typed digit wrote {worst_digit} bytes (budget {DIGIT_BUDGET})", file=sys.stderr)
        failed = True
    bad = [r["exit"] for r in runs if r["exit"] != 0]
    if bad:
        print(f"warning: the program ended with status {bad[0]} after Quit", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
