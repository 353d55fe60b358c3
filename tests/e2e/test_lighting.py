# SPDX-License-Identifier: MIT
"""A room lit by a fluorescent fixture, from the menu bar and back, in a real terminal."""

import unittest

from tmux_harness import Session, run_tests


class LightingTest(unittest.TestCase):
    def open_calculator(self, s):
        return s.open_calculator("l", "Enter", at=(2, 22), title="LIGHTING CALCS - ZONAL CAVITY METHOD")

    def test_a_fluorescent_fixture_for_a_room(self):
        with Session() as s:
            scr = self.open_calculator(s)
            self.assertEqual(scr.colours(2, 22), (15, 0))
            self.assertEqual(scr.text(24, 9, 63),
                             "↑  ↓  To Move       ESC To Quit       F2 To Select Fixture Type")
            self.assertEqual(scr.text(4, 2, 29), "┌" + "─" * 27 + "┐")
            self.assertEqual(scr.text(16, 4, 22), "Maintenance Factor: .8")
            self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 4 23")

            # 36 x 28 ft, fixtures hung 1.5 ft below a 11.5 ft ceiling, work at 2.5 ft
            s.enter_values("36", "28", "11.5", "10", "2.5", "60", "75", "30", "15")
            scr = s.screen()
            self.assertEqual(scr.text(5, 68, 11), "    1008.0 ")
            self.assertEqual(scr.text(7, 72, 7), " 0.48  ")   # CCR 0.476: the 0.6 row
            self.assertEqual(scr.text(8, 72, 7), "59     ")   # ceiling 75 % is the 70 % group, wall 30
            self.assertEqual(scr.text(10, 72, 7), " 2.4   ")  # RCR 2.38
            self.assertEqual(scr.text(12, 72, 7), " 0.79  ")  # FCR 0.794: the 0.8 row
            self.assertEqual(scr.text(13, 72, 7), "10     ")  # floor 15 % is the 10 % group
            self.assertEqual(scr.text(15, 45, 34), " " * 34)
            self.assertEqual(s.bells(), 0)

            s.press("F2")
            scr = s.screen()
            self.assertEqual(scr.text(8, 40, 25), "┌" + "─" * 23 + "┐")
            self.assertEqual(scr.text(9, 42, 21), "Built-in Fixture Type")
            self.assertEqual(scr.colours(9, 42), (0, 7))
            s.press("Enter")
            s.press("Down", "Enter")  # Fluorescent
            scr = s.screen()
            self.assertEqual(scr.text(11, 42, 26), "2 x 4 Lay-in (4 F40 Lamps)")
            s.press("Down", "Down", "Enter")
            scr = s.screen()
            self.assertEqual(scr.text(8, 32, 39), "Percent Ceiling Effective Reflectance :")
            self.assertEqual(scr.text(15, 32, 40), "Fixture Type: 2 x 4 Lay-in (4 F40 Lamps)")
            # CU table 7, RCR row 3, ceiling 51-70, wall up to 40
            self.assertEqual(scr.text(16, 32, 42), "Fixture CU  : .48      Lamps/Fixture  : 4 ")
            self.assertEqual(scr.text(17, 32, 46), "Lumens/Lamp : 3150     Lumens/Fixture : 12600 ")
            self.assertEqual(scr.text(18, 32, 17), "Lamp Type   : F40")
            # 1008 x 60 / (4 x .8 x .48 x 3150) is 12.5 in decimals, but just above it with the
            # single-precision .8 and .48, so it rounds up
            self.assertEqual(scr.text(21, 2, 78).strip(), "Calculated Number Of Fixtures Required:  13")
            self.assertEqual(scr.find("Calculated"), (21, 19))
            self.assertEqual(s.bells(), 0)

            # a fixture hung above the ceiling rings and blanks the results; the fixture stays
            s.press("Down", "Down", "Down", "Down")
            s.press("BSpace", "BSpace")
            s.enter_values("12")
            scr = s.screen()
            self.assertEqual(s.bells(), 1)
            self.assertEqual(scr.text(21, 2, 78).strip(), "Fixture Height Cannot Be Greater Than Ceiling Height")
            self.assertEqual(scr.text(7, 72, 7), " " * 7)
            self.assertEqual(scr.text(15, 46, 26), "2 x 4 Lay-in (4 F40 Lamps)")

            s.press("Escape")
            scr = s.screen()
            self.assertTrue(scr.text(1).startswith("  Lighting  Motor  General"), scr.dump())
            self.assertIsNone(scr.find("LIGHTING CALCS"), scr.dump())
            self.assertTrue(s.running())

    def test_a_figure_wider_than_the_frame(self):
        with Session() as s:
            self.open_calculator(s)
            # a .001 ft square room under a 9999 ft fixture: an RCR of about 99,990,000
            s.enter_values(".001", ".001", "9999", "9999", "0", "50", "50", "50", "50")
            scr = s.screen()
            self.assertEqual(scr.text(10, 72, 9), "%99989992", scr.dump())
            self.assertEqual(scr.text(11, 1, 3), ".0 ")
            # a 10 ft room: the frame and the form's ring come back
            s.press("Down", "Home", "C-End")
            s.enter_values("10")
            s.press("Home", "C-End")
            s.enter_values("10")
            scr = s.screen()
            self.assertEqual(scr.text(10, 72, 9), "%9999.0 ║", scr.dump())
            self.assertEqual(scr.text(11, 1, 3), "║│ ")


if __name__ == "__main__":
    run_tests()
