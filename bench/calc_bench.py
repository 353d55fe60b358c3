"""`ampworks calc` on a CSV of 10,000 voltage drop cases: the time it takes and its peak memory.

Usage: python3 bench/calc_bench.py PROGRAM [--rows N] [--runs N]

The rows cycle through lengths, the thirteen voltages, currents, every wire size and both
materials, one in a hundred with a voltage the form refuses. The program runs with its output
to /dev/null; the figure is the median wall-clock time of the runs, and the peak resident
memory (ru_maxrss of the child) of the largest run.
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

VOLTS = ["12", "24", "110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"]
SIZES = ["18", "16", "14", "12", "10", "8", "6", "4", "3", "2", "1", "1/0", "2/0", "3/0", "4/0", "250",
         "300", "350", "400", "500", "600", "700", "750", "800", "900", "1000", "1250", "1500", "1750", "2000"]


def write_cases(path, rows):
    with open(path, "w") as f:
        f.write("length,volts,amps,size,material\n")
        for i in range(rows):
            volts = "125" if i % 100 == 99 else VOLTS[i % len(VOLTS)]
            f.write(f"{10 + i % 990},{volts},{1 + i % 999},{SIZES[i % len(SIZES)]},{'CA'[i % 2]}\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--rows", type=int, default=10000)
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "cases.csv")
        write_cases(path, args.rows)
        times = []
        for _ in range(args.runs):
            start = time.perf_counter()
            done = subprocess.run([args.program, "calc", "vdrop", "--csv", path],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times.append(time.perf_counter() - start)
            if done.returncode != 1:  # the refused rows make it 1
                sys.exit(f"unexpected exit status {done.returncode}")
        peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print(f"ampworks calc vdrop --csv, {args.rows} rows: {statistics.median(times) * 1000:.0f} ms "
          f"(median of {args.runs}), peak memory {peak_kib / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
