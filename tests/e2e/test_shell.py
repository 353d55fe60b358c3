# SPDX-License-Identifier: MIT
"""The main screen, one pull-down, Setup and Quit, in a real terminal."""

import os
import shutil
import unittest

import tmux_harness
from tmux_harness import Session, run_tests

TITLES = [("Lighting", 3), ("Motor", 13), ("General", 20), ("Reference", 29),
          ("Pipe & Wire", 40), ("Setup", 53), ("Quit", 60)]

REFERENCE_ITEMS = [
    "Metal Device Box Table", "Standard Pull & Junction Boxes", "Standard Fuse & Breaker Sizes",
    "-", "Equipment Grounding Conductors", "Grounding Electrode Conductors", "-",
    "KW To Ampere Conversion", "Transformer KVA & Amperes", "-", "Underground Cover Requirements",
]

COLOUR_LINE = b"7,1,0,7,4,8,15,0,12\r\n"
MONO_LINE = b"7,0,0,7,15,8,7,0,15\r\n"


class MainScreen(unittest.TestCase):
    def assert_main_screen(self, scr, text_back):
        for title, col in TITLES:
            self.assertEqual(scr.text(1, col, len(title)), title, scr.dump())
        self.assertEqual(scr.row(2), "╔" + "═" * 78 + "╗")
        for row in range(3, 25):
            self.assertEqual(scr.row(row), "║" + " " * 78 + "║", f"row {row}")
        self.assertEqual(scr.row(25), "╚" + "═" * 78 + "╝")
        for row, col in [(2, 1), (2, 40), (13, 1), (13, 80), (25, 80), (10, 40)]:
            self.assertEqual(scr.colours(row, col), (7, text_back), (row, col))

    def test_menu_bar_over_an_empty_double_frame(self):
        with Session() as s:
            scr = s.screen()
            self.assert_main_screen(scr, text_back=0)
            # mono: black on grey bar, bright white access keys, cursor on " Lighting "
            self.assertEqual(scr.colours(1, 1), (0, 7))
            self.assertEqual(scr.colours(1, 12), (0, 7))
            self.assertEqual(scr.colours(1, 2), (7, 0))
            self.assertEqual(scr.colours(1, 3), (15, 0))
            self.assertEqual(scr.colours(1, 4), (7, 0))
            self.assertEqual(scr.colours(1, 13), (15, 7))
            self.assertEqual(scr.colours(1, 14), (0, 7))
            self.assertEqual(s.pane("#{cursor_flag}"), "0", "the text cursor is hidden")
            # no settings file until Setup is used
            self.assertEqual(os.listdir(s.workdir), [])

    def test_reference_pull_down_and_escape(self):
        with Session() as s:
            before = s.screen()
            s.type("r")
            scr = s.screen()
            # box from column 27 (title start 28 minus one), 34 wide, rows 2 to 14
            self.assertEqual(scr.text(2, 27, 34), "┌" + "─" * 32 + "┐")
            for i, item in enumerate(REFERENCE_ITEMS):
                row = 3 + i
                if item == "-":
                    self.assertEqual(scr.text(row, 27, 34), "├" + "─" * 32 + "┤", f"row {row}")
                else:
                    self.assertEqual(scr.text(row, 27, 34), "│ " + item.ljust(30) + " │", f"row {row}")
            self.assertEqual(scr.text(14, 27, 34), "└" + "─" * 32 + "┘")
            # the frame around the box is untouched
            self.assertEqual(scr.text(2, 1, 26), "╔" + "═" * 25)
            self.assertEqual(scr.text(2, 61, 20), "═" * 19 + "╗")
            # cursor on the title and on the first item; access keys
            self.assertEqual(scr.colours(1, 29), (15, 0))
            self.assertEqual(scr.colours(1, 30), (7, 0))
            self.assertEqual(scr.colours(3, 29), (15, 0))
            self.assertEqual(scr.colours(3, 30), (7, 0))
            self.assertEqual(scr.colours(4, 38), (15, 7), "P of Pull")
            self.assertEqual(scr.colours(4, 30), (0, 7))
            self.assertEqual(scr.colours(2, 27), (0, 7))
            # the shadow: two columns right of the box from row 3
            self.assertEqual(scr.colours(3, 61), (8, 0))
            self.assertEqual(scr.colours(14, 62), (8, 0))
            s.press("Escape")
            after = s.screen()
            self.assertEqual(after.lines(), before.lines())

    def test_shadow_in_the_colour_scheme(self):
        with Session(files={"ampworks.ini": COLOUR_LINE}) as s:
            s.type("r")
            scr = s.screen()
            for row, col in [(3, 61), (3, 62), (14, 62), (15, 29), (15, 62)]:
                self.assertEqual(scr.colours(row, col)[1], 0, f"shadow at {(row, col)}")
            for row, col in [(2, 61), (2, 62), (3, 63), (15, 28), (15, 63), (16, 40)]:
                self.assertEqual(scr.colours(row, col)[1], 1, f"no shadow at {(row, col)}")


class Setup(unittest.TestCase):
    def test_color_display_writes_the_file_and_turns_blue(self):
        with Session() as s:
            s.screen()
            s.type("s")
            s.type("c")
            scr = s.screen()
            self.assertEqual((s.workdir / "ampworks.ini").read_bytes(), COLOUR_LINE)
            MainScreen.assert_main_screen(self, scr, text_back=1)
            self.assertEqual(scr.colours(1, 1), (0, 7))
            self.assertEqual(scr.colours(1, 13), (4, 7), "red access key")
            self.assertEqual(scr.colours(1, 2), (15, 0), "cursor bright white on black")
            self.assertEqual(scr.colours(1, 3), (12, 0), "cursor access key light red")
            # Mono Display goes back and rewrites the file
            s.type("sm")
            scr = s.screen()
            self.assertEqual((s.workdir / "ampworks.ini").read_bytes(), MONO_LINE)
            MainScreen.assert_main_screen(self, scr, text_back=0)

    def test_saved_colours_are_used_at_the_next_start(self):
        with Session(files={"ampworks.ini": COLOUR_LINE}) as s:
            MainScreen.assert_main_screen(self, s.screen(), text_back=1)


NOBODY = 65534


def can_run_as_nobody(program):
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        return False
    path = os.path.realpath(program)
    while True:
        if not os.stat(path).st_mode & 0o001:
            return False
        parent = os.path.dirname(path)
        if parent == path:
            return True
        path = parent


class SettingsFile(unittest.TestCase):
    def assert_colour_scheme(self, s, text_back):
        scr = s.screen()
        self.assertTrue(s.running())
        MainScreen.assert_main_screen(self, scr, text_back=text_back)
        self.assertEqual(scr.colours(1, 13), (4, 7) if text_back == 1 else (15, 7), "access key of Motor")

    def test_hand_edited_files(self):
        cases = [
            (b"7, 1, 0, 7, 4, 8, 15, 0, 12\r\n", 1),
            (b"7\n1\n0\n7\n4\n8\n15\n0\n12\n", 1),
            (b"\t7 1 0 7 4 8 15 0 12", 1),
            (b"7,1,0,7,4,8,15,0", 0),                 # eight values
            (b"7,1,0,7,4,8,15,0,16", 0),              # cursorKey above 15
            (b"7,8,0,7,4,8,15,0,12", 0),              # textBack above 7
            (b"7,1,0,7,4,8,15,0,x", 0),
            (b"", 0),
            (bytes(range(256)) * 8, 0),               # binary
            (b"7,1,0,7,4,8,15,0,12," * 200000, 1),    # 4 MB: the first nine values count
        ]
        for contents, text_back in cases:
            with self.subTest(contents=contents[:40]), Session(files={"ampworks.ini": contents}) as s:
                self.assert_colour_scheme(s, text_back)
                # reading never rewrites the file
                self.assertEqual((s.workdir / "ampworks.ini").read_bytes(), contents)

    def test_setup_replaces_whatever_was_there(self):
        with Session(files={"ampworks.ini": b"7,0,0,7,15,8,7,0,15\r\n" + b"x" * 10000}) as s:
            s.type("sc")
            s.screen()
            self.assertEqual((s.workdir / "ampworks.ini").read_bytes(), COLOUR_LINE)
            self.assertEqual(sorted(os.listdir(s.workdir)), ["ampworks.ini"])

    def test_a_linked_file_is_written_through(self):
        # As a dotfile manager keeps it: the file elsewhere changes, the link stays.
        with Session() as s:
            kept = s.root / "dotfiles"
            kept.mkdir()
            target = kept / "ampworks.ini"
            target.write_bytes(b"7,0,0,7,15,8,7,0,15\r\n")
            os.symlink(target, s.workdir / "ampworks.ini")
            s.type("sc")
            self.assert_colour_scheme(s, text_back=1)
            self.assertTrue((s.workdir / "ampworks.ini").is_symlink())
            self.assertEqual(target.read_bytes(), COLOUR_LINE)
            self.assertEqual(sorted(os.listdir(kept)), ["ampworks.ini"])
            self.assertEqual(sorted(os.listdir(s.workdir)), ["ampworks.ini"])
            self.assertEqual(s.bells(), 0)

    def test_a_dangling_link_is_left_alone_with_a_beep(self):
        with Session() as s:
            os.symlink(s.root / "nowhere.ini", s.workdir / "ampworks.ini")
            s.type("sc")
            self.assert_colour_scheme(s, text_back=1)
            self.assertEqual(s.bells(), 1)
            self.assertEqual(os.readlink(s.workdir / "ampworks.ini"), str(s.root / "nowhere.ini"))
            self.assertFalse((s.root / "nowhere.ini").exists())

    def test_a_folder_of_that_name_keeps_the_program_running(self):
        with Session() as s:
            (s.workdir / "ampworks.ini").mkdir()
            s.type("sc")
            self.assert_colour_scheme(s, text_back=1)
            self.assertTrue((s.workdir / "ampworks.ini").is_dir())
            self.assertEqual(os.listdir(s.workdir), ["ampworks.ini"])
            s.type("qq")
            self.assertEqual(s.wait_exit(), 0)

    def test_a_read_only_folder_keeps_the_program_running(self):
        program = tmux_harness.PROGRAM
        if not can_run_as_nobody(program):
            self.skipTest("needs root, setpriv and a program everyone may run")
        with Session(user=NOBODY) as s:
            os.chmod(s.workdir, 0o555)
            s.type("sc")
            self.assert_colour_scheme(s, text_back=1)
            self.assertEqual(os.listdir(s.workdir), [])
            s.type("qq")
            self.assertEqual(s.wait_exit(), 0)


class Quit(unittest.TestCase):
    def test_quit_ends_with_status_zero_and_the_terminal_restored(self):
        with Session() as s:
            s.screen()
            s.type("q")
            scr = s.screen()
            self.assertEqual(scr.text(3, 59, 15), " Quit Ampworks ")
            s.type("q")
            self.assertEqual(s.wait_exit(), 0)
            self.assertFalse(s.running())
            flags = s.stty_flags()
            for flag in ("echo", "icanon", "isig", "icrnl", "opost", "ixon"):
                self.assertIn(flag, flags)
            state = s.terminal_state()
            self.assertEqual(state["alternate_on"], 0, "back on the normal screen")
            self.assertEqual(state["cursor_flag"], 1, "cursor visible")
            self.assertEqual(state["keypad_cursor_flag"], 0)
            self.assertEqual(os.listdir(s.workdir), [], "Quit writes no settings file")


if __name__ == "__main__":
    run_tests()
