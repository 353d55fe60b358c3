# SPDX-License-Identifier: MIT
"""The conduit selector in a real terminal: the grid, its result screens and back."""

import unittest

from tmux_harness import Session, run_tests


def cells(scr):
    return [[(scr.cell(r, c).ch, scr.colours(r, c)) for c in range(1, 81)] for r in range(1, 26)]


class ConduitSelectorTest(unittest.TestCase):
    def open_grid(self, s):
        return s.open_calculator("p", "c", at=(1, 32), title=" CONDUIT SELECTOR ")

    def assert_texts(self, scr, placed):
        """placed: (row, col, text) as the screen must show it."""
        for row, col, text in placed:
            self.assertEqual(scr.text(row, col, len(text)), text, scr.dump())

    def cursor(self, s):
        return s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}")

    def test_a_calculation_and_back_to_the_grid(self):
        with Session() as s:
            scr = self.open_grid(s)
            self.assertEqual(scr.colours(1, 33), (15, 0))
            self.assertEqual(scr.text(4, 2, 76),
                             " Awg  | THW  |  THHN |  USE  |  XHHW │  THW  | THHN  |  USE  | XHHW  | Kcmil")
            self.assert_texts(scr, [
                (23, 1, "╠══"),
                (24, 10, "↑↓, Tab, Shift+Tab T"),
                (6, 34, " *  "),
            ])
            self.assertEqual(scr.colours(6, 2), (15, 0))  # "  18" lit for field 1
            self.assertEqual(scr.colours(6, 10), (0, 7))
            self.assertEqual(self.cursor(s), "1 5 9")

            # 6 of 10 AWG TW, 3 of 6 AWG THWN, 1 of 750 kcmil TW
            s.press("Down", "Down", "Down", "Down")
            s.type("6")
            s.press("Tab", "Down", "Down")
            s.type("3")
            s.press("Tab", "Tab", "Tab", "Down")
            s.type("1")
            grid = s.screen()
            self.assertEqual(grid.text(13, 74, 4), " 750")
            self.assertEqual(grid.colours(13, 74), (15, 0))
            self.assertEqual(grid.colours(12, 74), (7, 0))  # the label of the field before
            self.assertEqual(grid.colours(13, 2), (7, 0))
            self.assertEqual(grid.text(10, 10, 4), "6   ")
            self.assertEqual(grid.text(12, 18, 4), "3   ")
            self.assertEqual(self.cursor(s), "1 12 42")

            s.press("F2")
            scr = s.screen()
            self.assert_texts(scr, [
                (2, 32, "CONDUIT SELECTOR"),
                (7, 2, "       6           10         TW, THW            0.0311         0.1866"),
                (8, 2, "       3            6         THWN, THHN         0.0519         0.1557"),
                (9, 2, "       1          750         TW, THW            1.2252         1.2252"),
                (10, 2, " " * 78),
                (15, 2, "─" * 78),
                (17, 10, "Total Conductor Cross Sectional Area       =  1.5675 (Sq.in)"),
                (18, 10, "Total 2 1/2 Inch Conduit Cross Sectional Area =  4.79 (Sq.in)"),
                (19, 10, "Percent Conduit Fill For This Calculation  = 32.72 %"),
                (21, 20, "REQUIRED TRADE SIZE CONDUIT = 2 1/2 Inch"),
                (24, 29, "Press Any Key To Return"),
            ])
            self.assertEqual(s.bells(), 0)

            s.type("x")
            back = s.screen()
            self.assertEqual(cells(back), cells(grid), back.dump())
            self.assertEqual(self.cursor(s), "1 12 42")

            # 1 becomes 4: a second calculation from the same grid
            s.press("BSpace")
            s.type("4")
            s.press("F2")
            scr = s.screen()
            self.assert_texts(scr, [
                (9, 2, "       4          750         TW, THW            1.2252         4.9008"),
                (17, 10, "Total Conductor Cross Sectional Area       =  5.2431 (Sq.in)"),
                (19, 10, "Percent Conduit Fill For This Calculation  = 26.22 %"),
                (21, 20, "REQUIRED TRADE SIZE CONDUIT = 5 Inch"),
            ])

            s.press("Escape")  # any key, Esc too, returns to the grid
            self.assertEqual(s.screen().text(13, 42, 4), "4   ")
            s.press("Escape")
            scr = s.screen()
            self.assertTrue(scr.text(1).startswith("  Lighting  Motor  General"), scr.dump())
            self.assertIsNone(scr.find("CONDUIT"), scr.dump())
            self.assertTrue(s.running())

    def test_empty_grid_too_large_and_a_scrolled_list(self):
        with Session() as s:
            grid = self.open_grid(s)
            s.press("F2")  # nothing to calculate
            self.assertEqual(cells(s.screen()), cells(grid))
            s.press("Down")  # and a move after it neither
            scr = s.screen()
            self.assertEqual(scr.colours(7, 2), (15, 0))
            self.assertEqual(scr.text(1, 32, 18), " CONDUIT SELECTOR ")

            # five 2000 kcmil XHHW in the last box
            s.press("Up", "Up")
            s.type("5")
            s.press("F2")
            scr = s.screen()
            self.assert_texts(scr, [
                (7, 2, "       5         2000         XHHW               2.6591        13.2955"),
                (17, 10, "Total Conductor Cross Sectional Area       = 13.2955 (Sq.in)"),
                (18, 2, " " * 78),
                (19, 10, "Total Conductor Cross Sectional Area Too Large For 1 Conduit."),
            ])
            self.assertEqual(s.bells(), 1)
            s.press("Enter")
            s.press("BSpace")  # box 120 empty again

            # one of each RHW size from 18 AWG to 2 AWG: ten entries scroll
            s.press("Tab", "Tab")  # 120 stays; Down wraps to field 1
            s.press("Down", "Tab", "Tab")
            for _ in range(10):
                s.type("1")
                s.press("Down")
            s.press("F2")
            scr = s.screen()
            self.assertEqual(scr.text(24, 8, 64),
                             "↑,  ↓,  Home,  End  To View Remaining Data         ESC To Return")
            self.assert_texts(scr, [
                (7, 2, "       1          18         RHW, RHN, USE       .0088          .0088"),
                (14, 2, "       1           4         RHW, RHN, USE       .1087          .1087"),
                (21, 20, "REQUIRED TRADE SIZE CONDUIT = 1 1/2 Inch"),
            ])
            s.press("End")
            scr = s.screen()
            self.assertEqual(scr.text(7, 2, 69), "       1          14         RHW, RHN, USE       .0206          .0206")
            self.assertEqual(scr.text(14, 2, 69), "       1           2         RHW, RHN, USE       .1473          .1473")
            s.press("Up")
            self.assertEqual(s.screen().text(7, 20, 2), "16")
            s.press("Escape")
            scr = s.screen()
            self.assertEqual(scr.text(1, 32, 18), " CONDUIT SELECTOR ", scr.dump())
            self.assertEqual(scr.text(15, 26, 4), "1   ")
            self.assertEqual(scr.colours(16, 2), (15, 0))  # field 41, "   1"
            self.assertEqual(s.bells(), 1)
            s.press("Escape")
            self.assertIsNone(s.screen().find("CONDUIT"))


if __name__ == "__main__":
    run_tests()
