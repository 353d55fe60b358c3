# SPDX-License-Identifier: MIT
"""The voltage drop over a run, from the menu bar and back, in a real terminal."""

import unittest

from tmux_harness import Session, run_tests


class VoltageDropTest(unittest.TestCase):
    def open_calculator(self, s):
        return s.open_calculator("g", "d", at=(2, 29), title="VOLTAGE DROP CALCULATOR")

    def test_a_run_from_the_menu_and_back(self):
        with Session() as s:
            scr = self.open_calculator(s)
            self.assertEqual(scr.colours(2, 29), (15, 0))
            self.assertEqual(scr.text(24, 24, 32), "↑  ↓  To Move,       ESC To Quit")
            self.assertEqual(scr.text(5, 15, 52), "╔" + "═" * 50 + "╗")
            self.assertEqual(scr.text(18, 20, 41), "╔" + "═" * 39 + "╗")
            self.assertEqual(scr.text(6, 17, 41), "Enter Length Of Run in FEET ........... :")
            self.assertEqual(scr.colours(6, 59), (0, 7))
            self.assertEqual(scr.colours(6, 63), (7, 0))
            # the cursor waits in the first box
            self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 5 58")

            s.enter_values("100", "120", "20", "12", "c")
            scr = s.screen()
            self.assertEqual(scr.text(19, 22, 34), "Voltage Drop ..... :    7.72 Volts")
            self.assertEqual(scr.text(20, 22, 34), "Volts at Load .... :  112.28 Volts")
            self.assertEqual(scr.text(21, 22, 36), "Percent Drop ..... :    6.43 Percent")
            self.assertEqual(scr.text(19, 60, 1), "║")
            self.assertEqual(scr.text(14, 59, 2), "c ")
            self.assertEqual(s.bells(), 0)

            # back on field 1: Up wraps to the material, which now takes aluminium
            s.press("Up")
            s.press("BSpace")
            s.enter_values("A")
            scr = s.screen()
            self.assertEqual(scr.text(19, 43, 13), "  12.72 Volts")
            self.assertEqual(scr.text(20, 43, 13), " 107.28 Volts")
            self.assertEqual(scr.text(21, 43, 15), "  10.60 Percent")

            s.press("Escape")
            scr = s.screen()
            self.assertTrue(scr.text(1).startswith("  Lighting  Motor  General"), scr.dump())
            self.assertIsNone(scr.find("VOLTAGE DROP"), scr.dump())
            self.assertIsNone(scr.find("Enter Length"), scr.dump())
            self.assertTrue(s.running())

    def test_a_voltage_outside_the_list_rings_the_bell(self):
        with Session() as s:
            self.open_calculator(s)
            s.enter_values("100", "125")
            scr = s.screen()
            self.assertEqual(s.bells(), 1)
            self.assertEqual(scr.text(8, 59, 4), "125 ")
            # still in the voltage box, after the text
            self.assertEqual(s.pane("#{cursor_y} #{cursor_x}"), "7 61")
            s.press("BSpace")
            s.enter_values("0")
            s.screen()
            self.assertEqual(s.pane("#{cursor_y} #{cursor_x}"), "9 58")
            self.assertEqual(s.bells(), 1)
            s.press("Escape")
            scr = s.screen()
            self.assertIsNone(scr.find("VOLTAGE DROP"), scr.dump())

    def test_editing_keys_in_the_length_box(self):
        # steps: text to type or a tuple of tmux key names; then the box (columns 59-62),
        # the cursor's screen column on row 6 and the bells rung
        cases = [
            ("letters are dropped from a digit field", ["1a2"], "12  ", 61, 0),
            ("Home, Del and End", ["123", ("Home", "DC", "End"), "4"], "234 ", 62, 0),
            ("Left and Ctrl+End", ["123", ("Left", "Left", "C-End")], "1   ", 60, 0),
            ("Backspace, and nothing before the first character",
             ["123", ("BSpace", "Home", "BSpace")], "12  ", 59, 0),
            ("Right stops after the last character", ["12", ("Home", "Right", "Right", "Right"), "3"],
             "123 ", 62, 0),
            ("a full box rings in insert mode", ["1234"], "123 ", 62, 1),
            ("overwrite after the last character of a full box is silent", ["123", ("IC",), "4"],
             "123 ", 62, 0),
            ("overwrite inside the text replaces", ["123", ("IC", "Home"), "98"], "983 ", 61, 0),
            ("Tab, Shift+Tab and the page keys do nothing", ["1", ("Tab", "BTab", "PageUp", "PageDown"), "2"],
             "12  ", 61, 0),
        ]
        with Session() as s:
            for name, steps, box, col, bells in cases:
                rung = s.bells()
                self.open_calculator(s)
                for step in steps:
                    if isinstance(step, tuple):
                        s.press(*step)
                    else:
                        s.type(step)
                scr = s.screen()
                with self.subTest(name):
                    self.assertEqual(scr.text(6, 59, 4), box)
                    self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), f"1 5 {col - 1}")
                    self.assertEqual(s.bells() - rung, bells)
                s.press("Escape")
                self.assertIsNone(s.screen().find("VOLTAGE DROP"))

    def test_moves_between_fields_recalculate(self):
        with Session() as s:
            self.open_calculator(s)
            s.press("Up")  # field 1 wraps to the material
            s.screen()
            self.assertEqual(s.pane("#{cursor_y} #{cursor_x}"), "13 58")
            s.type("a")
            s.press("Enter")  # and the material wraps to field 1
            s.enter_values("37", "277", "45")
            s.type("4")
            scr = s.screen()
            self.assertEqual(scr.text(19, 43, 13), " " * 13)  # four fields still hold no result
            s.press("F5")  # a function key returns the form on the same field
            scr = s.screen()
            self.assertEqual(scr.text(19, 43, 13), "   1.69 Volts")
            self.assertEqual(scr.text(20, 43, 13), " 275.31 Volts")
            self.assertEqual(scr.text(21, 43, 15), "   0.61 Percent")
            self.assertEqual(s.pane("#{cursor_y} #{cursor_x}"), "11 59")
            s.press("BSpace")
            s.type("1/0")
            s.press("Up")
            scr = s.screen()
            self.assertEqual(scr.text(19, 43, 13), "   0.67 Volts")
            self.assertEqual(scr.text(20, 43, 13), " 276.33 Volts")
            self.assertEqual(scr.text(21, 43, 15), "   0.24 Percent")
            self.assertEqual(s.pane("#{cursor_y} #{cursor_x}"), "9 60")
            self.assertEqual(s.bells(), 0)


if __name__ == "__main__":
    run_tests()
