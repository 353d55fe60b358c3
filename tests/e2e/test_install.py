"""Installing: `cmake --install` into a temporary prefix gives a program that runs and a
manual page that man finds; `cpack -G DEB` makes a package holding both.

The build folder is the one holding the program given as argv[1].
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import tmux_harness
from tmux_harness import run_tests


def build_dir() -> Path:
    return Path(tmux_harness.PROGRAM).parent


def cache_value(name: str) -> str:
    text = (build_dir() / "CMakeCache.txt").read_text()
    m = re.search(rf"^{name}:[A-Z]+=(.*)$", text, re.M)
    if not m:
        raise AssertionError(f"{name} not in {build_dir() / 'CMakeCache.txt'}")
    return m.group(1)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, timeout=90, stdin=subprocess.DEVNULL, **kw)


class Install(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="ampworks-install-"))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def test_installed_program_and_manual_page(self):
        prefix = self.tmp / "prefix"
        p = run([cache_value("CMAKE_COMMAND"), "--install", str(build_dir()), "--prefix", str(prefix)])
        self.assertEqual(p.returncode, 0, p.stderr.decode())

        program = prefix / "bin" / "ampworks"
        self.assertTrue(os.access(program, os.X_OK), f"{program} is not there")
        p = run([str(program), "--version"])
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout.decode(), f"ampworks {cache_value('CMAKE_PROJECT_VERSION')}\n")
        self.assertEqual(p.stderr, b"")

        pages = list((prefix / "share" / "man" / "man1").glob("ampworks.1*"))
        self.assertEqual(len(pages), 1, pages)
        if shutil.which("man") is None:
            self.skipTest("man is not installed: the manual page is not read back")
        env = dict(os.environ, MANPATH=str(prefix / "share" / "man"), MANWIDTH="80",
                   LC_ALL="C.UTF-8")
        found = run(["man", "-w", "ampworks"], env=env)
        self.assertEqual(found.stdout.decode().strip(), str(pages[0]), found.stderr)
        shown = run(["man", "--warnings=w", "-l", str(pages[0])], env=env)
        self.assertEqual(shown.returncode, 0)
        self.assertEqual(shown.stderr.decode(), "", "the page formats without warnings")
        text = shown.stdout.decode()
        for heading in ["SYNOPSIS", "OPTIONS", "SCREENS", "KEYS", "FILES", "ENVIRONMENT",
                        "EXIT STATUS"]:
            self.assertRegex(text, rf"(?m)^{heading}$")
        for needed in ["Voltage Drop Calcs", "Underground Cover Requirements", "Ctrl+P",
                       "ampworks.ini", "TERM", "LANG", "AMPWORKS_ASCII", "--ascii"]:
            self.assertIn(needed, text)
        self.assertIn(f"ampworks {cache_value('CMAKE_PROJECT_VERSION')}", text)

    def test_debian_package_holds_the_program_and_the_manual_page(self):
        if shutil.which("dpkg-deb") is None:
            self.skipTest("dpkg-deb is not installed: the .deb is not built or checked")
        cpack = cache_value("CMAKE_CPACK_COMMAND")
        p = run([cpack, "-G", "DEB", "--config", str(build_dir() / "CPackConfig.cmake"),
                 "-B", str(self.tmp)])
        self.assertEqual(p.returncode, 0, p.stdout.decode() + p.stderr.decode())
        debs = list(self.tmp.glob("*.deb"))
        self.assertEqual(len(debs), 1, debs)

        listing = run(["dpkg-deb", "-c", str(debs[0])]).stdout.decode()
        files = {line.split()[-1] for line in listing.splitlines()}
        self.assertIn("./usr/bin/ampworks", files, listing)
        self.assertTrue(files & {"./usr/share/man/man1/ampworks.1.gz", "./usr/share/man/man1/ampworks.1"},
                        listing)

        def field(name):
            return run(["dpkg-deb", "-f", str(debs[0]), name]).stdout.decode().strip()
        self.assertEqual(field("Package"), "ampworks")
        self.assertEqual(field("Version"), cache_value("CMAKE_PROJECT_VERSION"))
        self.assertRegex(field("Maintainer"), r".+ <.+@.+>")
        self.assertTrue(field("Description"))
        self.assertIn("libncursesw", field("Depends"))


if __name__ == "__main__":
    run_tests()
