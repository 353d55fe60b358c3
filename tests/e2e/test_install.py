# SPDX-License-Identifier: MIT
"""Installing: `cmake --install` into a temporary prefix gives a program that runs and a
manual page that man finds; `cpack -G DEB` makes a package holding both.

The build folder is the one holding the program given as argv[1].
"""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import tmux_harness
from tmux_harness import run_tests


SOURCE = Path(__file__).resolve().parents[2]

def build_dir() -> Path:
    return Path(tmux_harness.PROGRAM).parent


def cache_value(name: str) -> str:
    text = (build_dir() / "CMakeCache.txt").read_text()
    m = re.search(rf"^{name}:[A-Z]+=(.*)$", text, re.M)
    if not m:
        raise AssertionError(f"{name} not in {build_dir() / 'CMakeCache.txt'}")
    return m.group(1)


def run(cmd, timeout=90, **kw):
    return subprocess.run(cmd, capture_output=True, timeout=timeout, stdin=subprocess.DEVNULL, **kw)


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

    def build_package(self) -> Path:
        if shutil.which("dpkg-deb") is None:
            self.skipTest("dpkg-deb is not installed: the .deb is not built or checked")
        cpack = cache_value("CMAKE_CPACK_COMMAND")
        p = run([cpack, "-G", "DEB", "--config", str(build_dir() / "CPackConfig.cmake"),
                 "-B", str(self.tmp)])
        self.assertEqual(p.returncode, 0, p.stdout.decode() + p.stderr.decode())
        debs = list(self.tmp.glob("*.deb"))
        self.assertEqual(len(debs), 1, debs)
        return debs[0]

    def test_debian_package_holds_the_program_and_the_manual_page(self):
        debs = [self.build_package()]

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

    def test_debian_package_passes_lintian(self):
        if shutil.which("lintian") is None:
            self.skipTest("lintian is not installed: the package is not judged")
        if cache_value("AMPWORKS_SANITIZE") == "ON":
            self.skipTest("a sanitizer build is not hardened for shipping: lintian judges the release build")
        deb = self.build_package()
        p = run(["lintian", "--pedantic", "-I", "-E", str(deb)], timeout=300)
        # Not a tag of any kind, informational and pedantic ones included.
        tags = [line for line in p.stdout.decode().splitlines() if re.match(r"[EWIPXO]: ", line)]
        self.assertEqual(tags, [], p.stdout.decode())

    def test_debian_package_documents_itself(self):
        deb = self.build_package()
        unpacked = self.tmp / "unpacked"
        p = run(["dpkg-deb", "-x", str(deb), str(unpacked)])
        self.assertEqual(p.returncode, 0, p.stderr.decode())
        doc = unpacked / "usr" / "share" / "doc" / "ampworks"

        copyright_text = (doc / "copyright").read_text()
        self.assertTrue(copyright_text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nFiles: *\n", copyright_text)
        self.assertIn("\nLicense: Expat\n Permission is hereby granted", copyright_text)
        self.assertNotIn("\n\n ", copyright_text, "a blank line inside the licence text")

        changelog = gzip.decompress((doc / "changelog.gz").read_bytes()).decode()
        version = cache_value("CMAKE_PROJECT_VERSION")
        self.assertTrue(changelog.startswith(f"ampworks ({version}) "), changelog.splitlines()[0])

        description = run(["dpkg-deb", "-f", str(deb), "Description"]).stdout.decode()
        for line in description.splitlines():
            self.assertLessEqual(len(line), 80, line)
        for named in ["conduit", "pipe and wire", "voltage drop", "motor", "box fill", "pull box",
                      "cost to operate", "zonal cavity", "reference tables", "ampworks calc"]:
            self.assertIn(named, description.lower().replace("\n", " ").replace("  ", " "))

        program = (unpacked / "usr" / "bin" / "ampworks").read_bytes()
        self.assertFalse(b".comment" in program, "the .comment section is stripped")

    def test_uninstall_removes_what_install_put_in_place(self):
        prefix = self.tmp / "prefix"
        prefix.mkdir()
        (prefix / "bin").mkdir()
        (prefix / "bin" / "other").write_text("not ours\n")
        p = run([cache_value("CMAKE_COMMAND"), "--install", str(build_dir()), "--prefix", str(prefix)])
        self.assertEqual(p.returncode, 0, p.stderr.decode())
        manifest = self.tmp / "installed.txt"
        shutil.copy(build_dir() / "install_manifest.txt", manifest)
        installed = manifest.read_text().split()
        self.assertIn(str(prefix / "bin" / "ampworks"), installed)

        p = run([cache_value("CMAKE_COMMAND"), "-P", str(SOURCE / "cmake" / "uninstall.cmake"), str(manifest)])
        self.assertEqual(p.returncode, 0, p.stderr.decode())
        left = sorted(str(f.relative_to(prefix)) for f in prefix.rglob("*") if not f.is_dir())
        self.assertEqual(left, ["bin/other"])
        self.assertFalse((prefix / "share" / "doc" / "ampworks").exists())
        # Run again, it finds nothing to remove and says nothing is wrong.
        p = run([cache_value("CMAKE_COMMAND"), "-P", str(SOURCE / "cmake" / "uninstall.cmake"), str(manifest)])
        self.assertEqual(p.returncode, 0, p.stderr.decode())


class DependencyCheck(unittest.TestCase):
    """tools/check-deps with packages hidden: a root below which no header is found and, on
    PATH, an apt-get that only writes down how it was called (and a sudo that lets it run)."""

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="ampworks-deps-"))
        self.empty_root = self.tmp / "root"
        self.empty_root.mkdir()
        self.bin = self.tmp / "bin"
        self.bin.mkdir()
        self.calls = self.tmp / "apt-get.calls"
        fake_apt = self.bin / "apt-get"
        fake_apt.write_text(f'#!/bin/sh\necho "$@" >> {self.calls}\n')
        fake_sudo = self.bin / "sudo"
        fake_sudo.write_text('#!/bin/sh\n[ "$1" = -n ] && shift\nexec "$@"\n')
        for f in (fake_apt, fake_sudo):
            f.chmod(0o755)

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def check(self, level, **env):
        full = dict(os.environ, PATH=f"{self.bin}:{os.environ.get('PATH', '/usr/bin:/bin')}",
                    AMPWORKS_SYSROOT=str(self.empty_root), **env)
        return run([str(SOURCE / "tools" / "check-deps"), level], env=full)

    def test_what_is_missing_is_named_in_one_line_with_the_command(self):
        cases = [
            ("program", "libncurses-dev"),
            ("build", "libncurses-dev nlohmann-json3-dev libgtest-dev"),
        ]
        for level, packages in cases:
            with self.subTest(level=level):
                p = self.check(level, AMPWORKS_NO_INSTALL="1")
                self.assertEqual(p.returncode, 1)
                self.assertEqual(p.stdout, b"")
                self.assertEqual(p.stderr.decode(),
                                 f"ampworks: missing build dependencies; install them with: "
                                 f"sudo apt-get install {packages}\n")
        self.assertFalse(self.calls.exists(), "nothing was installed")

    def test_an_empty_header_in_place_of_a_package_is_missing_too(self):
        include = self.empty_root / "usr" / "include"
        (include / "ncursesw").mkdir(parents=True)
        (include / "curses.h").write_text("")
        (include / "ncursesw" / "curses.h").symlink_to("../curses.h")
        p = self.check("program", AMPWORKS_NO_INSTALL="1")
        self.assertEqual(p.stderr.decode(), "ampworks: missing build dependencies; install them with: "
                                            "sudo apt-get install libncurses-dev\n")

    def test_missing_packages_are_installed_and_named(self):
        p = self.check("program")
        self.assertEqual(p.returncode, 0, p.stderr.decode())
        how = "as root" if os.geteuid() == 0 else "through sudo"
        self.assertRegex(p.stderr.decode(),
                         rf"^ampworks: installing the missing build dependencies with apt-get {how}: "
                         r"libncurses-dev( ninja-build)?\n$")
        calls = self.calls.read_text().splitlines()
        self.assertEqual(calls[0], "update -qq")
        self.assertRegex(calls[1], r"^install -y -qq libncurses-dev( ninja-build)?$")
        self.assertEqual(len(calls), 2)

    def test_nothing_missing_says_nothing(self):
        # The real system, but only what the program needs, which this build proves is there.
        p = run([str(SOURCE / "tools" / "check-deps"), "program"], env=dict(os.environ, AMPWORKS_NO_INSTALL="1"))
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, b"", b""))


if __name__ == "__main__":
    run_tests()
