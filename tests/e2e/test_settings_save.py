# SPDX-License-Identifier: MIT
"""Setup › Color Display when the settings file cannot be kept: the program runs on in the
new colours, the terminal stays sane, and no temporary file is left behind."""

import os
import random
import resource
import signal
import stat
import time
import unittest

from tmux_harness import Session, run_tests

MONO_LINE = b"7,0,0,7,15,8,7,0,15\r\n"
COLOUR_LINE = b"7,1,0,7,4,8,15,0,12\r\n"


class FailedSave(unittest.TestCase):
    def choose_color_display_and_quit(self, s):
        s.type("s")
        s.type("c")
        scr = s.screen()
        self.assertTrue(s.running(), "the program is still running")
        self.assertEqual(scr.row(2), "╔" + "═" * 78 + "╗", scr.dump())
        self.assertEqual(scr.colours(10, 40), (7, 1), "blue for this run")
        self.assertEqual(s.bells(), 1, "one beep says the colours were not kept")
        s.type("q")
        s.type("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertTrue({"echo", "icanon"} <= s.stty_flags())

    def test_a_file_size_limit(self):
        # As after `ulimit -f 0`: the write is refused instead of the program being killed.
        for files in ({}, {"ampworks.ini": MONO_LINE}):
            with self.subTest(old_file=bool(files)), Session(files=files) as s:
                _, hard = resource.prlimit(s.pid, resource.RLIMIT_FSIZE)
                resource.prlimit(s.pid, resource.RLIMIT_FSIZE, (0, hard))
                self.choose_color_display_and_quit(s)
                self.assertEqual(sorted(os.listdir(s.workdir)), sorted(files))
                if files:
                    self.assertEqual((s.workdir / "ampworks.ini").read_bytes(), MONO_LINE)

    def test_a_read_only_file(self):
        with Session(files={"ampworks.ini": MONO_LINE}, start=False) as s:
            ini = s.workdir / "ampworks.ini"
            os.chmod(ini, 0o444)
            s.start()
            self.choose_color_display_and_quit(s)
            self.assertEqual(ini.read_bytes(), MONO_LINE)
            self.assertEqual(os.stat(ini).st_mode & 0o777, 0o444)
            self.assertEqual(os.listdir(s.workdir), ["ampworks.ini"])

    def test_a_fifo_of_that_name(self):
        # Neither read at the start (which would wait for a writer) nor replaced.
        with Session(start=False) as s:
            ini = s.workdir / "ampworks.ini"
            os.mkfifo(ini)
            s.start()
            self.assertEqual(s.screen().colours(10, 40), (7, 0), "the monochrome colours")
            self.choose_color_display_and_quit(s)
            self.assertTrue(stat.S_ISFIFO(os.lstat(ini).st_mode))
            self.assertEqual(os.listdir(s.workdir), ["ampworks.ini"])


class NamedSettingsFile(unittest.TestCase):
    def test_settings_and_ampworks_settings_name_the_file(self):
        # Read at the start and written by Setup there; the current folder's file is left alone.
        for how in ("option", "environment"):
            with self.subTest(how=how), Session(start=False) as s:
                kept = s.workdir / "kept" / "mine.ini"
                kept.parent.mkdir()
                kept.write_bytes(COLOUR_LINE)
                (s.workdir / "ampworks.ini").write_bytes(MONO_LINE)
                if how == "option":
                    s.args = ["--settings", str(kept)]
                else:
                    s.extra_env["AMPWORKS_SETTINGS"] = str(kept)
                s.start()
                self.assertEqual(s.screen().colours(10, 40), (7, 1), "the colours of the file named")
                s.type("s")
                s.type("m")
                s.type("q")
                s.type("q")
                self.assertEqual(s.wait_exit(), 0)
                self.assertEqual(kept.read_bytes(), MONO_LINE)
                self.assertEqual((s.workdir / "ampworks.ini").read_bytes(), MONO_LINE)
                self.assertEqual(sorted(os.listdir(s.workdir)), ["ampworks.ini", "kept"])


class KilledDuringSaves(unittest.TestCase):
    def test_only_whole_files_stay(self):
        # Setup and Ctrl+P as fast as keys come, killed at a random moment.
        rng = random.Random(19)
        for round_ in range(8):
            with self.subTest(round=round_), Session(files={"ampworks.ini": MONO_LINE}) as s:
                s.send_bytes(b"sc\x10sm\x10" * 60)
                time.sleep(rng.uniform(0.02, 0.2))
                s.signal(signal.SIGKILL)
                self.assertEqual(s.wait_exit(), 128 + signal.SIGKILL)
                for name in sorted(os.listdir(s.workdir)):
                    data = (s.workdir / name).read_bytes()
                    if name == "ampworks.ini":
                        self.assertIn(data, (MONO_LINE, COLOUR_LINE))
                    else:
                        self.assertRegex(name, r"^ampworks-\d{3}\.txt$")
                        self.assertEqual(data.count(b"\n"), 25, name)


if __name__ == "__main__":
    run_tests()
