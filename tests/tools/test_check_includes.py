#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/check-includes on a small tree of its own: each include alone, allowed or not."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-includes"

RULES = """@console_terminal: console/term.cpp console/term.h console/curses.h
console/core.cpp: console
console/term.cpp: console_terminal console
ui/widget.cpp: ui console
web/main.cpp: web ui console
"""
FILES = ["console/core.h", "console/core.cpp", "console/plain.h", "console/term.h", "console/term.cpp",
         "console/curses.h", "ui/widget.h", "ui/widget.cpp", "web/main.cpp"]


def check(file: str, include: str, extra=()):
    with tempfile.TemporaryDirectory() as tmp:
        src = Path(tmp) / "src"
        for name in FILES + list(extra):
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text("// nothing\n")
        (src / file).write_text(f'#include "{include}"\n')
        (Path(tmp) / "rules.txt").write_text(RULES)
        done = subprocess.run([sys.executable, str(CHECK), str(Path(tmp) / "rules.txt"), str(src)],
                              capture_output=True, text=True)
        return done.returncode == 0, done.stdout


class CheckIncludes(unittest.TestCase):
    def test_each_include(self):
        cases = [
            ("console/term.h", "console/core.h", True, "the terminal half on the core"),
            ("console/term.cpp", "console/curses.h", True, "within the terminal half"),
            ("console/core.cpp", "console/plain.h", True, "within the core"),
            ("console/core.h", "console/term.h", False, "a core header on the terminal half"),
            ("console/plain.h", "console/curses.h", False, "a header-only core file on the terminal half"),
            ("console/core.cpp", "console/term.h", False, "a core source on the terminal half"),
            ("ui/widget.h", "console/core.h", True, "a layer above on the core"),
            ("ui/widget.cpp", "console/term.h", False, "a layer above on the terminal half"),
            ("console/core.cpp", "ui/widget.h", False, "the core on a layer above"),
            ("web/main.cpp", "ui/widget.h", True, "the browser's main on what it links"),
            ("web/main.cpp", "console/term.h", False, "the browser's main on the terminal half"),
        ]
        for file, include, ok, what in cases:
            with self.subTest(what):
                passed, out = check(file, include)
                self.assertEqual(passed, ok, out)
                if not ok:
                    self.assertIn(f"src/{file}:1: includes {include}", out)

    def test_a_folder_no_rule_covers_is_judged_too(self):
        passed, out = check("console/core.cpp", "console/core.h", extra=["extra/x.cpp"])
        self.assertFalse(passed)
        self.assertIn("src/extra/x.cpp: no include rule covers the folder extra", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
