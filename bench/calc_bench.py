# SPDX-License-Identifier: MIT
"""`ampworks calc --csv` against the awk line a user would write instead, on the same rows.

Usage: python3 bench/calc_bench.py PROGRAM [--rows N] [--runs N] [--big-mb M]

Voltage drop: N rows cycling through lengths, the thirteen voltages, currents, every wire size
and both materials (one in a hundred with a voltage the form refuses), run by ampworks and by
one awk program computing the same drop from the same resistances (read from ampworks itself,
so both use one table). Both write to /dev/null; the figure is the least CPU time (user and
system) of the runs, and the line ends with ampworks' time over awk's. Conduit and lighting rows are timed
per row beside it. Last, a CSV of about M megabytes runs once for its peak memory, which must
be that of the small run: the rows stream through.
"""

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

VOLTS = ["12", "24", "110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"]
SIZES = ["18", "16", "14", "12", "10", "8", "6", "4", "3", "2", "1", "1/0", "2/0", "3/0", "4/0", "250",
         "300", "350", "400", "500", "600", "700", "750", "800", "900", "1000", "1250", "1500", "1750", "2000"]
INSULATIONS = ["THW", "THHN", "RHW", "XHHW"]

AWK = ('NR==FNR{r[$1","$2]=$3; next} FNR==1{print $0,"drop_volts,volts_at_load,percent_drop"; next} '
       '{x=r[$4","toupper($5)]/1000; d=$1*$3*x*2; print $0, d, $2-d, d/$2*100}')


def vdrop_row(i):
    volts = "125" if i % 100 == 99 else VOLTS[i % len(VOLTS)]
    return f"{10 + i % 990},{volts},{1 + i % 999},{SIZES[i % len(SIZES)]},{'CA'[i % 2]}\n"


def write_vdrop(path, rows):
    with open(path, "w") as f:
        f.write("length,volts,amps,size,material\n")
        for i in range(rows):
            f.write(vdrop_row(i))


def write_conduit(path, rows):
    with open(path, "w") as f:
        f.write("conductors\n")
        for i in range(rows):
            a, b = SIZES[i % 15], SIZES[(i * 7) % 15]
            f.write(f"{1 + i % 9}:{a}:{INSULATIONS[i % 4]};{1 + i % 5}:{b}:{INSULATIONS[(i + 1) % 4]}\n")


def write_lighting(path, rows):
    with open(path, "w") as f:
        f.write("length,width,ceiling-height,fixture-height,work-height,footcandles,"
                "ceiling-reflectance,wall-reflectance,floor-reflectance,fixture\n")
        for i in range(rows):
            f.write(f"{20 + i % 80},{10 + i % 40},{10 + i % 4},{8 + i % 2},2.5,{30 + i % 70},80,50,20,"
                    f"#{2 + i % 12}\n")


def resistances(program, path):
    """ohms per 1000 feet of each size and material: the drop of 1 A over 500 feet."""
    with open(path + ".in", "w") as f:
        f.write("size,material,length,volts,amps\n")
        for s in SIZES:
            for m in "CA":
                f.write(f"{s},{m},500,120,1\n")
    out = subprocess.run([program, "calc", "vdrop", "--csv", path + ".in"], capture_output=True, text=True,
                         check=True).stdout.splitlines()
    with open(path, "w") as f:
        for line in out[1:]:
            cells = line.split(",")
            f.write(f"{cells[0]},{cells[1]},{cells[5]}\n")


def timed(command, runs, ok=(0, 1)):
    """the least CPU time (user and system) of the runs: on a busy machine the wall clock also
    counts the time spent waiting for a CPU"""
    times = []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        if done.returncode not in ok:
            sys.exit(f"{' '.join(command)}: unexpected exit status {done.returncode}")
    return min(times)


def peak_kib(command):
    """the peak resident memory of one run: its VmHWM, read until it ends (after exec the
    count is the program's own, without the copy of this Python it was forked from)"""
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while child.poll() is None:
        try:
            with open(f"/proc/{child.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
        time.sleep(0.002)
    return peak


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--rows", type=int, default=100000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--big-mb", type=int, default=100)
    args = ap.parse_args()
    awk = shutil.which("mawk") or shutil.which("awk")
    with tempfile.TemporaryDirectory() as d:
        rows = os.path.join(d, "vdrop.csv")
        table = os.path.join(d, "ohms.csv")
        write_vdrop(rows, args.rows)
        resistances(args.program, table)
        mine = timed([args.program, "calc", "vdrop", "--csv", rows], args.runs)
        theirs = timed([awk, "-F,", "-v", "OFS=,", AWK, table, rows], args.runs, ok=(0,))
        print(f"ampworks calc vdrop --csv, {args.rows} rows: {mine * 1000:.0f} ms CPU; "
              f"{os.path.basename(awk)} line on the same rows: {theirs * 1000:.0f} ms; "
              f"ratio ampworks/awk {mine / theirs:.2f}")

        per_row = {"vdrop": mine / args.rows}
        for name, write in (("conduit", write_conduit), ("lighting", write_lighting)):
            path = os.path.join(d, name + ".csv")
            write(path, args.rows)
            per_row[name] = timed([args.program, "calc", name, "--csv", path], args.runs) / args.rows
        print("per row: " + ", ".join(f"{n} {t * 1e6:.2f} us" for n, t in per_row.items()) +
              f" (conduit {per_row['conduit'] / per_row['vdrop']:.1f}x, "
              f"lighting {per_row['lighting'] / per_row['vdrop']:.1f}x vdrop)")

        small = peak_kib([args.program, "calc", "vdrop", "--csv", rows])
        big = os.path.join(d, "big.csv")
        with open(big, "w") as f:
            f.write("length,volts,amps,size,material\n")
            block = "".join(vdrop_row(i) for i in range(10000))
            for _ in range(max(1, args.big_mb * 1024 * 1024 // len(block))):
                f.write(block)
        size_mb = os.path.getsize(big) / 1024 / 1024
        large = peak_kib([args.program, "calc", "vdrop", "--csv", big])
        print(f"peak memory: {small / 1024:.1f} MiB for {args.rows} rows, "
              f"{large / 1024:.1f} MiB for a {size_mb:.0f} MB file")


if __name__ == "__main__":
    main()
