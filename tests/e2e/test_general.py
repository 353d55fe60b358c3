# SPDX-License-Identifier: MIT
"""Device box fill from the General menu, its F2 table and back, in a real terminal."""

import unittest

from tmux_harness import Session, run_tests


class BoxFillTest(unittest.TestCase):
    def test_box_fill_with_the_table_and_back(self):
        with Session() as s:
            s.type("g")
            s.type("b")
            scr = s.screen()
            self.assertEqual(scr.text(2, 27, 27), "DEVICE BOX FILL CALCULATION", scr.dump())
            self.assertEqual(scr.colours(2, 27), (15, 0))
            self.assertEqual(scr.text(5, 2, 78), "┌" + "─" * 76 + "┐")
            self.assertEqual(scr.text(24, 8, 65),
                             "↑  ↓  To Move       ESC To Quit       F2 To View Device Box Table")
            self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 5 21")

            # three #18, one #16, six #14, two #10, one #6; two straps; hickeys, clamps and
            # grounding yes, studs no, isolated left empty
            s.enter_values("3", "1", "6", "", "2", "", "1", "2", "Y", "y", "n", "y")
            scr = s.screen()
            figures = {16: " 28.25", 17: " 20.00", 18: " 10.00", 19: "  5.00", 21: " 63.25"}
            for row, figure in figures.items():
                self.assertEqual(scr.text(row, 66, 15), ":  " + figure + "     ║", scr.dump())
            self.assertEqual(scr.text(20, 6, 69), "-" * 69)
            self.assertEqual(s.bells(), 0)
            before = scr.lines()
            cursor = s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}")
            self.assertEqual(cursor, "1 11 74")  # in the isolated ground box

            s.press("F2")
            scr = s.screen()
            self.assertEqual(scr.text(2, 30, 21), "DEVICE BOX CAPACITIES", scr.dump())
            self.assertEqual(scr.text(18, 32, 3), "7.5")
            s.press("Down")  # any key gives the calculator back
            scr = s.screen()
            self.assertEqual(scr.lines(), before, scr.dump())
            self.assertEqual(scr.colours(7, 22), (0, 7))  # the edit boxes keep their colours
            self.assertEqual(scr.colours(16, 70), (7, 0))
            self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), cursor)

            # the form goes on where it was: an isolated ground adds one more 5.0
            s.enter_values("y")
            scr = s.screen()
            self.assertEqual(scr.text(19, 69, 6), " 10.00")
            self.assertEqual(scr.text(21, 69, 6), " 68.25")

            s.press("Escape")
            scr = s.screen()
            self.assertTrue(scr.text(1).startswith("  Lighting  Motor  General"), scr.dump())
            self.assertIsNone(scr.find("DEVICE BOX"), scr.dump())
            self.assertTrue(s.running())


if __name__ == "__main__":
    run_tests()
