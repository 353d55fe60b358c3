# SPDX-License-Identifier: MIT
"""`ampworks calc` as a script uses it: what it writes is read back by Python's csv and json,
every failure is a status and a message, and the shells complete its words.

argv[1] is the program.
"""

import csv
import io
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "build/ampworks"
VDROP = ["--length", "100", "--volts", "120", "--amps", "20", "--size", "12", "--material", "c"]


def calc(*args, stdin=None, stdout=subprocess.PIPE, timeout=60):
    return subprocess.run([PROGRAM, "calc", *args], input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=timeout)


class Failures(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="ampworks-calc-"))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def test_a_full_disk_is_a_failure_for_every_output(self):
        rows = self.tmp / "rows.csv"
        rows.write_text("length,volts,amps,size,material\n" + "100,120,20,12,c\n" * 5000)
        for args in (["vdrop", *VDROP], ["vdrop", "--csv", str(rows)], ["vdrop", "--csv", str(rows), "--json"],
                     ["--help"], ["vdrop", "--help"], ["--completion", "bash"], ["vdrop", "--json", *VDROP]):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                p = calc(*args, stdout=full)
                self.assertEqual(p.returncode, 1, p.stderr)
                self.assertIn(b"could not write", p.stderr)

    def test_unreadable_input_folder_and_one_file_for_both(self):
        p = calc("vdrop", "--csv", str(self.tmp))
        self.assertEqual(p.returncode, 1)
        self.assertIn(b"cannot read", p.stderr)
        same = self.tmp / "same.csv"
        same.write_text("length,volts,amps,size,material\n100,120,20,12,c\n")
        with open(same, "a") as out:
            p = calc("vdrop", "--csv", str(same), stdout=out)
        self.assertEqual(p.returncode, 1)
        self.assertIn(b"standard output", p.stderr)
        self.assertEqual(same.read_text().count("\n"), 2)

    def test_endless_or_huge_rows_are_refused_in_little_memory(self):
        for source, what in (("/dev/zero", b"a cell longer than"), (None, b"a row of more than")):
            with self.subTest(source=source):
                if source is None:
                    source = self.tmp / "commas.csv"
                    source.write_bytes(b"length\n" + b"," * 10_000_000)
                before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
                p = calc("vdrop", "--csv", str(source), timeout=30)
                self.assertEqual(p.returncode, 1)
                self.assertIn(what, p.stderr)
                self.assertLess(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, max(before, 60_000))

    def test_json_failures_are_objects_with_the_same_status(self):
        for args, status in ((["vdrop", "--json", "--length", "10"], 2), (["vdrop", "--json", "--colour", "x"], 2),
                             (["conduit", "--json", "--conductors", "999:2000:THW"], 1)):
            with self.subTest(args=args):
                p = calc(*args)
                self.assertEqual(p.returncode, status)
                doc = json.loads(p.stdout)
                self.assertIn("error", doc)
                self.assertEqual(doc["schema"], 1)


class ReadBack(unittest.TestCase):
    def test_csv_from_a_spreadsheet_reads_back_with_unique_numeric_columns(self):
        sheet = ("\ufeffID,Wires-14,Straps,Grounding,Notes,\r\n"
                 "a,6,2,y,\"first, with a comma\",\r\n"
                 "b,4,1,n,second\r")
        p = calc("boxfill", "--csv", "-", "--hickeys", "y", stdin=sheet.encode())
        self.assertEqual(p.returncode, 0, p.stderr)
        rows = list(csv.reader(io.StringIO(p.stdout.decode())))
        header = rows[0]
        self.assertEqual(len(header), len(set(header)), header)
        self.assertEqual(header[:5], ["ID", "Wires-14", "Straps", "Grounding", "Notes"])
        self.assertEqual([r[4] for r in rows[1:]], ["first, with a comma", "second"])
        for row in rows[1:]:
            for name, cell in zip(header, row):
                if name.endswith("_cubic_inches"):
                    float(cell)
        self.assertEqual(rows[1][header.index("minimum_cubic_inches")], "24")  # with the hickey the options give

    def test_json_lines_and_shortest_numbers(self):
        p = calc("vdrop", "--csv", "-", "--json", stdin=b"length,volts,amps,size,material\n"
                                                        b"100,120,20,12,c\n100,125,20,12,c\n")
        self.assertEqual(p.returncode, 1)
        lines = [json.loads(line) for line in p.stdout.decode().splitlines()]
        self.assertEqual([d["row"] for d in lines], [2, 3])
        self.assertEqual(lines[0]["results"]["drop"]["value"], 7.72)
        self.assertIn("--volts", lines[1]["error"])
        text = calc("pipewire", "--json", "--percent", "2", "--amps", "83", "--volts", "480", "--length", "420",
                    "--circuit", "#4", "--wire-type", "THHN Aluminum", "--ambient", "43").stdout
        doc = json.loads(text)
        self.assertEqual(doc["results"]["pipe_size"], {"value": 1.5, "unit": "inches", "label": "1 1/2",
                                                       "text": "1 1/2 Inch"})
        self.assertIn(b'"value": 0.87,', text)


class Completion(unittest.TestCase):
    def test_bash_completes_calculators_options_and_values(self):
        if shutil.which("bash") is None:
            self.skipTest("no bash")
        script = calc("--completion", "bash").stdout.decode()
        for words, expected in ((["ampworks", "calc", "vd"], "vdrop"),
                                (["ampworks", "calc", "motor", "--h"], "--hp"),
                                (["ampworks", "calc", "motor", "--hp", "7"], "7.5"),
                                (["ampworks", "calc", "motor", "--code-letter", "B"], "B\\ To\\ E")):
            with self.subTest(words=words):
                line = script + "\nCOMP_WORDS=(" + " ".join(f"'{w}'" for w in words) + \
                       f"); COMP_CWORD={len(words) - 1}; _ampworks; printf '%s\\n' \"${{COMPREPLY[@]}}\"\n"
                p = subprocess.run(["bash", "-c", line], capture_output=True, text=True, timeout=30)
                self.assertIn(expected, p.stdout.splitlines(), p.stderr)

    def test_zsh_and_fish_scripts_parse(self):
        for shell, check in (("zsh", ["zsh", "-n"]), ("fish", ["fish", "--no-execute"])):
            with self.subTest(shell=shell):
                if shutil.which(check[0]) is None:
                    self.skipTest(f"no {shell}")
                with tempfile.NamedTemporaryFile("w", suffix="." + shell, delete=False) as f:
                    f.write(calc("--completion", shell).stdout.decode())
                p = subprocess.run(check + [f.name], capture_output=True, text=True, timeout=30)
                os.unlink(f.name)
                self.assertEqual(p.returncode, 0, p.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
