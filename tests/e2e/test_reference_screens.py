# SPDX-License-Identifier: MIT
"""Reference tables from the menu bar and back, in a real terminal."""

import unittest

from tmux_harness import Session, run_tests

COLOUR_SETTINGS = {"ampworks.ini": "7,1,0,7,4,8,15,0,12\n"}


class ReferenceScreensTest(unittest.TestCase):
    def assert_main_screen(self, s):
        scr = s.screen()
        self.assertTrue(scr.text(1).startswith("  Lighting  Motor  General  Reference"), scr.dump())
        self.assertEqual(scr.text(2, 1, 3), "╔══", scr.dump())
        self.assertEqual(scr.text(3), "║" + " " * 78 + "║", scr.dump())
        self.assertTrue(s.running())

    def test_transformer_pages_forward_and_back(self):
        with Session() as s:
            s.type("r")
            s.type("t")
            scr = s.screen()
            self.assertEqual(scr.text(2, 28, 25), "TRANSFORMER KVA - AMPERES", scr.dump())
            self.assertEqual(scr.colours(2, 28), (15, 0))
            self.assertEqual(scr.text(2, 64, 11), "Page 1 of 4")
            self.assertEqual(scr.colours(2, 64), (7, 0))
            self.assertEqual(scr.text(3, 1, 2), "╠═")
            self.assertEqual(scr.text(24, 13, 55), "Press ESC For Menu         Page Up, Page Down To Scroll")
            # 500 kVA: the widest figures end in their columns
            self.assertEqual(scr.text(22, 2, 14), " 500   4166.67")
            self.assertEqual(scr.text(22, 73, 8), "69.44  ║")
            self.assertEqual(s.pane("#{cursor_flag}"), "0")
            first = scr.lines()

            s.press("PageDown")
            scr = s.screen()
            self.assertEqual(scr.text(2, 64, 11), "Page 2 of 4", scr.dump())
            self.assertEqual(scr.text(7, 73, 6), "43800v")
            self.assertEqual(scr.text(20, 73, 6), " 19.02")
            self.assertEqual(scr.text(21, 2, 78), " " * 78)

            s.press("PageDown", "PageDown", "PageDown")  # the last PgDn is ignored on page 4
            scr = s.screen()
            self.assertEqual(scr.text(2, 64, 11), "Page 4 of 4", scr.dump())
            self.assertEqual(scr.text(5, 24, 32), "Line Ampere Ratings, Three Phase")

            s.press("PageUp", "PageUp", "PageUp")
            scr = s.screen()
            self.assertEqual(scr.lines(), first, scr.dump())

            s.press("Escape")
            self.assert_main_screen(s)

    def test_underground_cover_and_its_help_page(self):
        with Session(files=COLOUR_SETTINGS) as s:
            s.type("r")
            s.type("u")
            scr = s.screen()
            self.assertEqual(scr.text(11, 3, 8), "For Help", scr.dump())
            self.assertEqual(scr.text(2, 13, 1), "|")
            self.assertEqual(scr.text(16, 52, 8), "6@ or 4#")
            self.assertEqual(scr.text(13, 18, 3), '24"')
            self.assertEqual(scr.text(23), "╠" + "═" * 78 + "╣")
            self.assertEqual(scr.text(3, 1, 1), "║")
            self.assertEqual(scr.text(24, 18, 45), "Press ESC For Menu         Space Bar For Help")
            # no title here: everything in the text colours, white on blue
            for row, col in ((1, 1), (2, 38), (13, 6), (24, 18), (24, 50)):
                self.assertEqual(scr.colours(row, col), (7, 1), (row, col))
            table = scr.lines()

            s.press("PageDown")
            self.assertEqual(s.screen().lines(), table)

            s.type(" ")
            scr = s.screen()
            self.assertEqual(scr.text(4, 3, 11), "Location #:", scr.dump())
            self.assertEqual(scr.text(18, 20, 33), "where tresspassing is prohibited.")
            self.assertEqual(scr.text(24, 29, 23), "Press Any Key To Return")

            # Esc on the help page only goes back to the table
            s.press("Escape")
            self.assertEqual(s.screen().lines(), table)

            s.press("Escape")
            self.assert_main_screen(s)
            self.assertEqual(s.screen().colours(3, 40), (7, 1))

    def test_a_function_key_dismisses_the_fuse_table(self):
        with Session() as s:
            s.type("r")
            s.type("f")
            scr = s.screen()
            self.assertEqual(scr.text(2, 26, 29), "STANDARD FUSE & BREAKER SIZES", scr.dump())
            self.assertEqual(scr.text(10, 53, 5), "601 *")
            self.assertEqual(scr.text(24, 30, 22), "Press Any Key For Menu")
            # the whole escape sequence is one key: nothing is left over for the menu bar
            s.press("F1")
            self.assert_main_screen(s)


if __name__ == "__main__":
    run_tests()
