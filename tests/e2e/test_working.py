# SPDX-License-Identifier: MIT
"""F1 on a calculator shows the working behind its figures, in a real terminal, and gives the
screen back as it was; on the menu bar it does nothing."""

import unittest

from tmux_harness import Session, run_tests


class WorkingTest(unittest.TestCase):
    def test_the_voltage_drop_working_and_the_screen_back(self):
        with Session() as s:
            s.open_calculator("g", "d", at=(2, 29), title="VOLTAGE DROP CALCULATOR")
            s.enter_values("310", "277", "22", "6", "c")
            before = s.screen()
            self.assertEqual(before.text(19, 22, 34), "Voltage Drop ..... :    6.70 Volts")

            s.press("F1")
            scr = s.screen()
            self.assertIsNotNone(scr.find("How These Figures Were Found"), scr.dump())
            for text in ("Conductor Resistance, 6 copper: 0.491 ohms per 1000 feet",
                         "Voltage drop (both conductors) = 310 x 22 x 0.000491 x 2 =",
                         "Voltage Drop ..... :    6.70 Volts",
                         "Volts at Load .... :  270.30 Volts",
                         "Percent Drop ..... :    2.42 Percent"):
                self.assertIsNotNone(scr.find(text), text + "\n" + scr.dump())

            s.press("Escape")
            after = s.screen()
            self.assertEqual(after.lines(), before.lines())
            for row in range(1, 26):
                for col in range(1, 81):
                    self.assertEqual(after.colours(row, col), before.colours(row, col), (row, col))
            # the calculator goes on, in the length box where it was
            s.press("BSpace", "BSpace", "BSpace")
            s.enter_values("155")
            self.assertEqual(s.screen().text(19, 22, 34), "Voltage Drop ..... :    3.35 Volts")
            self.assertEqual(s.bells(), 0)

    def test_f1_on_the_menu_bar_changes_nothing(self):
        with Session() as s:
            before = s.screen()
            s.press("F1")
            self.assertEqual(s.screen().lines(), before.lines())
            s.type("g")
            opened = s.screen()
            s.press("F1")
            self.assertEqual(s.screen().lines(), opened.lines())
            self.assertTrue(s.running())


if __name__ == "__main__":
    run_tests()
