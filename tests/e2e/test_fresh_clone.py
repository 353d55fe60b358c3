# SPDX-License-Identifier: MIT
"""The first commands in a fresh clone, as a newcomer and CI have it: `make run` with a
package's headers hidden and no installer to hand stops with the one line naming the package
before CMake or a compiler says anything, and `make deb` builds a package lintian finds
nothing to say about.

The clone is of the tree these tests are in: its files as git knows them now (new ones that
are not ignored included), with no build folder and no node_modules.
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


SOURCE = Path(__file__).resolve().parents[2]
# The make settings of a make test that runs these tests stay out of the clone's make.
MAKE_VARIABLES = {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAKEOVERRIDES", "BUILD", "ASAN_BUILD",
                  "WEB_BUILD", "CMAKE_ARGS", "JOBS", "PREFIX", "AMPWORKS_SYSROOT",
                  "AMPWORKS_NO_INSTALL"}
INSTALLERS = {"apt-get", "apt", "aptitude", "sudo"}
# libncurses-dev's headers, as the build includes them.
NCURSES_HEADERS = ["curses.h", "ncurses.h", "ncursesw"]
NOT_THERE = ("ampworks: missing build dependencies (Debian names): libncurses-dev; "
             "install them with the system's package manager")


def sanitizer_build() -> bool:
    cache = Path(tmux_harness.PROGRAM).parent / "CMakeCache.txt"
    return bool(re.search(r"^AMPWORKS_SANITIZE:BOOL=ON$", cache.read_text(), re.M))


def fresh_clone(into: Path) -> Path:
    listed = subprocess.run(["git", "-C", str(SOURCE), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True).stdout
    clone = into / "ampworks"
    for name in filter(None, listed.decode().split("\0")):
        source = SOURCE / name
        if not source.exists() and not source.is_symlink():
            continue  # deleted in the tree, not yet in git
        (clone / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, clone / name, follow_symlinks=False)
    return clone


def plain_env(**extra) -> dict:
    env = {k: v for k, v in os.environ.items() if k not in MAKE_VARIABLES}
    env.update(extra)
    return env


def make(clone: Path, target: str, env: dict, prefix=(), umask=-1, timeout=420):
    """make TARGET in the clone, its output and errors as one text in the order written."""
    return subprocess.run([*prefix, "make", "-C", str(clone), "--no-print-directory", target, "JOBS=4"],
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          env=env, umask=umask, timeout=timeout)


@unittest.skipIf(shutil.which("git") is None or not (SOURCE / ".git").exists(),
                 "not a git checkout: there is no clone to make")
class FreshClone(unittest.TestCase):
    def setUp(self):
        if sanitizer_build():
            self.skipTest("the clone builds the same with or without a sanitizer: "
                          "the release build's run checks it")
        self.tmp = Path(tempfile.mkdtemp(prefix="ampworks-clone-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.clone = fresh_clone(self.tmp)

    def path_without_installers(self) -> str:
        """A PATH with every program of this one but apt-get and sudo."""
        tools = self.tmp / "bin"
        if not tools.exists():
            tools.mkdir()
            for folder in os.environ.get("PATH", "/usr/bin:/bin").split(os.pathsep):
                if not os.path.isdir(folder):
                    continue
                for name in os.listdir(folder):
                    target = os.path.join(folder, name)
                    if name not in INSTALLERS and not (tools / name).exists() and os.access(target, os.X_OK):
                        (tools / name).symlink_to(target)
        return str(tools)

    def sysroot_without_ncurses(self) -> str:
        """A root whose /usr/include has every header of this system's but libncurses-dev's."""
        root = self.tmp / "root"
        if not root.exists():
            (root / "usr" / "include").mkdir(parents=True)
            for name in os.listdir("/usr/include"):
                if name not in NCURSES_HEADERS:
                    (root / "usr" / "include" / name).symlink_to(Path("/usr/include") / name)
            (root / "usr" / "lib").symlink_to("/usr/lib")
        return str(root)

    def can_hide_in_a_mount_namespace(self) -> bool:
        if os.geteuid() != 0 or shutil.which("unshare") is None:
            return False
        return subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode == 0

    def test_make_run_names_the_missing_package_before_anything_else(self):
        # Hidden through the check's own root, and where it can be, from the compiler as well:
        # the headers replaced by empty ones in a mount namespace of this run alone.
        ways = [("AMPWORKS_SYSROOT", {"AMPWORKS_SYSROOT": self.sysroot_without_ncurses()}, ())]
        if self.can_hide_in_a_mount_namespace():
            hide = ("mount --make-rprivate / && mount -t tmpfs none /usr/include/ncursesw && "
                    "mount --bind /dev/null /usr/include/curses.h && exec \"$@\"")
            ways.append(("mount namespace", {}, ("unshare", "-m", "sh", "-c", hide, "hide")))
        for way, extra, prefix in ways:
            with self.subTest(way=way):
                env = plain_env(PATH=self.path_without_installers(), **extra)
                p = make(self.clone, "run", env, prefix)
                lines = p.stdout.decode(errors="replace").splitlines()
                self.assertNotEqual(p.returncode, 0)
                self.assertEqual(lines[:1], [NOT_THERE], p.stdout.decode(errors="replace"))
                # After it only make's own line on the failed step: no CMake, no compiler.
                self.assertTrue(all(line.startswith("make: ") for line in lines[1:]), lines)
                self.assertFalse((self.clone / "build").exists(), "CMake ran")

    def test_make_deb_builds_a_package_lintian_passes(self):
        # Under the strictest umask, which would leave the package's folders root's alone.
        p = make(self.clone, "deb", plain_env(), umask=0o077)
        out = p.stdout.decode(errors="replace")
        self.assertEqual(p.returncode, 0, out)
        debs = list((self.clone / "build").glob("ampworks_*.deb"))
        self.assertEqual(len(debs), 1, out)

        if shutil.which("dpkg-deb") is None:
            self.skipTest("dpkg-deb is not installed: the package is not looked into")
        listing = subprocess.run(["dpkg-deb", "-c", str(debs[0])], capture_output=True).stdout.decode()
        for installed in ["./usr/bin/ampworks", "./usr/share/man/man1/ampworks.1.gz",
                          "./usr/share/bash-completion/completions/ampworks",
                          "./usr/share/zsh/vendor-completions/_ampworks",
                          "./usr/share/fish/vendor_completions.d/ampworks.fish"]:
            self.assertIn(f" {installed}\n", listing)

        if shutil.which("lintian") is None:
            self.skipTest("lintian is not installed: the package is not judged")
        judged = subprocess.run(["lintian", "--pedantic", "-I", "-E", str(debs[0])],
                                capture_output=True, timeout=300)
        tags = [line for line in judged.stdout.decode().splitlines() if re.match(r"[EWIPXO]: ", line)]
        self.assertEqual(tags, [], judged.stdout.decode())
        self.assertEqual(judged.returncode, 0, judged.stderr.decode())


if __name__ == "__main__":
    run_tests(time_limit=560)
