# SPDX-License-Identifier: MIT
"""`ampworks calc --csv` against its floor, a plain C++ loop, and the awk line a user would
write instead, on the same rows.

Usage: python3 bench/calc_bench.py PROGRAM [--rows N] [--runs N] [--big-mb M]

Voltage drop: N rows cycling through lengths, the thirteen voltages, currents, every wire size
and both materials (one in a hundred with a voltage the form refuses), run by ampworks, by
bench/vdrop_floor.cpp (the same checks and formula written as one plain loop with
std::to_chars, built here with the program's float flags; its output must be the program's,
byte for byte) and by one awk program that checks the cells as the form does, writes the
error column in the same words and computes the same drop from the same resistances (read from
ampworks itself). The runs are interleaved, every output goes to /dev/null, and each figure is
the median of the runs: CPU time (user and system) and wall time beside it. Conduit and
lighting rows are timed per row beside a voltage drop row. Last, a CSV of about M megabytes
runs once for its peak memory, which must be that of the small run: the rows stream through.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VOLTS = ["12", "24", "110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"]
SIZES = ["18", "16", "14", "12", "10", "8", "6", "4", "3", "2", "1", "1/0", "2/0", "3/0", "4/0", "250",
         "300", "350", "400", "500", "600", "700", "750", "800", "900", "1000", "1250", "1500", "1750", "2000"]
INSULATIONS = ["THW", "THHN", "RHW", "XHHW"]

# The resistances first (size,material,ohms), then the rows: each cell checked as the form
# checks it, the refusal in the program's words (quoted, as it holds commas) on standard
# output and standard error, else the drop.
AWK = (
    'BEGIN{n=split("12,24,110,115,120,208,220,230,240,277,440,460,480",v,","); '
    'list=v[1]; for(i=1;i<=n;i++){ok[v[i]]=1; if(i>1) list=list", "v[i]}} '
    'NR==FNR{r[$1","$2]=$3; known[$1]=1; next} '
    'FNR==1{print $0,"drop_volts,volts_at_load,percent_drop,error"; next} '
    '{m=toupper($5); why=""; '
    'if($1!~/^[0-9][0-9]?[0-9]?$/) why="--length: "$1" is not a whole number, 0 to 999"; '
    'else if(!($2 in ok)) why="--volts: "$2" is not one of "list; '
    'else if($3!~/^[0-9][0-9]?[0-9]?$/) why="--amps: "$3" is not a whole number, 0 to 999"; '
    'else if(!($4 in known)) why="--size: "$4" is not a wire size"; '
    'else if(m!="C" && m!="A") why="--material: "$5" is not one of C, A"; '
    'if(why!=""){print $0,"","","","\""why"\""; print "ampworks calc vdrop: row "FNR": "why > "/dev/stderr"; next} '
    'x=r[$4","m]/1000; d=$1*$3*x*2; print $0, d, $2-d, d/$2*100, ""}')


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


def one_run(command, ok):
    """the CPU time (user and system) and the wall time of one run"""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode not in ok:
        sys.exit(f"{' '.join(command)}: unexpected exit status {done.returncode}")
    return after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime, wall


def interleaved(commands, runs):
    """each command's median CPU and wall time over the runs, one run of each in turn, so that
    a busy moment of the machine falls on all of them alike"""
    times = {name: ([], []) for name in commands}
    for _ in range(runs):
        for name, (command, ok) in commands.items():
            cpu, wall = one_run(command, ok)
            times[name][0].append(cpu)
            times[name][1].append(wall)
    return {name: (statistics.median(cpu), statistics.median(wall)) for name, (cpu, wall) in times.items()}


def build_floor(directory):
    """bench/vdrop_floor.cpp, built with the program's float flags"""
    floor = os.path.join(directory, "vdrop_floor")
    compiler = os.environ.get("CXX") or shutil.which("c++") or shutil.which("g++")
    subprocess.run([compiler, "-std=c++20", "-O2", "-ffp-contract=off", "-I", os.path.join(SOURCE, "src"),
                    os.path.join(SOURCE, "bench", "vdrop_floor.cpp"),
                    os.path.join(SOURCE, "src", "tables", "electrical.cpp"), "-o", floor], check=True)
    return floor


def same_output(a, b):
    x = subprocess.run(a, capture_output=True)
    y = subprocess.run(b, capture_output=True)
    return (x.stdout, x.stderr, x.returncode) == (y.stdout, y.stderr, y.returncode)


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
        floor = build_floor(d)
        mine = [args.program, "calc", "vdrop", "--csv", rows]
        if not same_output(mine, [floor, rows]):
            sys.exit("bench/vdrop_floor.cpp does not write what ampworks writes")
        commands = {"vdrop": (mine, (0, 1)), "floor": ([floor, rows], (0, 1)),
                    "awk": ([awk, "-F,", "-v", "OFS=,", AWK, table, rows], (0,))}
        for name, write in (("conduit", write_conduit), ("lighting", write_lighting)):
            path = os.path.join(d, name + ".csv")
            write(path, args.rows)
            commands[name] = ([args.program, "calc", name, "--csv", path], (0, 1))
        t = interleaved(commands, args.runs)

        def shown(name):
            return f"{t[name][0] * 1000:.0f} ms CPU, {t[name][1] * 1000:.0f} ms wall"

        print(f"ampworks calc vdrop --csv, {args.rows} rows (medians of {args.runs} interleaved runs): "
              f"{shown('vdrop')}; the plain to_chars loop: {shown('floor')}; "
              f"{os.path.basename(awk)} line: {shown('awk')}")
        print(f"ratio ampworks/loop {t['vdrop'][0] / t['floor'][0]:.2f} CPU ({t['vdrop'][1] / t['floor'][1]:.2f} wall); "
              f"ampworks/{os.path.basename(awk)} {t['vdrop'][0] / t['awk'][0]:.2f} CPU "
              f"({t['vdrop'][1] / t['awk'][1]:.2f} wall)")
        per_row = {name: t[name][0] / args.rows for name in ("vdrop", "conduit", "lighting")}
        print("per row (CPU): " + ", ".join(f"{n} {v * 1e6:.2f} us" for n, v in per_row.items()) +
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
