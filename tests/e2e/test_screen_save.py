# SPDX-License-Identifier: MIT
"""Ctrl+P keeps the screen on view as a text file, in a real terminal."""

import os
import unittest

from tmux_harness import Session, run_tests


def pane_text(scr):
    return "".join(line.rstrip(" ") + "\n" for line in scr.lines())


class ScreenSaveTest(unittest.TestCase):
    def test_pull_down_and_calculator_saved_as_shown(self):
        with Session() as s:
            s.type("g")
            before = s.screen()
            s.press("C-p")
            after = s.screen()
            self.assertEqual(after.lines(), before.lines())
            self.assertEqual(s.bells(), 1)
            saved = (s.workdir / "ampworks-001.txt").read_text(encoding="utf-8")
            self.assertEqual(saved, pane_text(before))
            self.assertIn("│ Device Box Fill", saved)

            # the next key works as if Ctrl+P had not been pressed
            s.type("d")
            s.type("120")
            s.press("C-p")
            scr = s.screen()
            self.assertEqual(scr.text(6, 59, 4), "120 ")
            saved = (s.workdir / "ampworks-002.txt").read_text(encoding="utf-8")
            self.assertEqual(saved, pane_text(scr))
            self.assertEqual(s.bells(), 2)

    def test_ascii_glyphs_are_saved_as_shown(self):
        with Session(env={"AMPWORKS_ASCII": "1"}) as s:
            s.type("r")
            scr = s.screen()
            s.press("C-p")
            s.screen()
            saved = (s.workdir / "ampworks-001.txt").read_text(encoding="utf-8")
            self.assertEqual(saved, pane_text(scr))
            self.assertTrue(saved.isascii())

    def test_unwritable_folder_beeps_twice_and_goes_on(self):
        # root writes anywhere: run the program as nobody then
        user = 65534 if os.geteuid() == 0 else None
        with Session(user=user) as s:
            os.chmod(s.workdir, 0o555)
            try:
                s.type("r")
                s.screen()
                s.press("C-p")
                s.screen()
                self.assertEqual(s.bells(), 2)
                self.assertEqual(sorted(p.name for p in s.workdir.iterdir()), [])
                s.press("Escape")
                s.type("q")
                s.type("q")
                self.assertEqual(s.wait_exit(), 0)
            finally:
                os.chmod(s.workdir, 0o755)


if __name__ == "__main__":
    run_tests()
