# SPDX-License-Identifier: MIT
"""The motor calculator in a real terminal: nameplate data, the five pick lists, results."""

import unittest

from tmux_harness import Session, run_tests


class MotorTest(unittest.TestCase):
    def test_a_motor_from_the_menu_and_back(self):
        with Session() as s:
            s.type("m")
            s.press("Enter")
            scr = s.screen()
            self.assertEqual(scr.text(2, 35, 11), "MOTOR CALCS", scr.dump())
            self.assertEqual(scr.colours(2, 35), (15, 0))
            self.assertEqual(scr.text(4, 2, 78), "┌" + "─" * 24 + " [ Motor Nameplate Data ] " + "─" * 26 + "┐")
            self.assertEqual(scr.text(22, 1, 80), "╠" + "═" * 78 + "╣")
            self.assertEqual(scr.text(23, 28, 26), "ESC = Quit    F4 = Voltage")
            # the cursor waits in the first box
            self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 4 34")

            s.enter_values("12.6", "1.25", "55", "95")
            # the horsepower list over the box, with its shadow
            s.press("F5")
            scr = s.screen()
            self.assertEqual(scr.text(9, 33, 15), "┌ Select HP ──┐")
            self.assertEqual(scr.text(10, 33, 15), "│  .17 (1/6)  │")
            self.assertEqual(scr.colours(10, 34), (0, 7))
            self.assertEqual(scr.colours(11, 34), (7, 0))
            s.press(*(["Down"] * 9), "Enter")  # 5 hp
            s.choose("F4", 7)  # 240 V
            s.choose("F6", 4)  # code letter A
            s.choose("F7", 6)  # XHHW aluminium
            s.choose("F8", 3)  # instantaneous trip breaker
            scr = s.screen()
            self.assertEqual(scr.text(11, 17, 60),
                             "VOLTAGE: 240       HP: 5         CODE LETTER: A             ")
            self.assertEqual(scr.text(13, 4, 74),
                             "WIRE TYPE: XHHW Aluminum      OVERCURRENT TYPE: Instantaneous Trip Breaker")
            self.assertEqual(scr.text(16, 3, 77).rstrip(),
                             "CONDUCTOR: 28 x 1.05 x 125 % =  36.75 Amps    =    SIZE:    8 Awg.")
            self.assertEqual(scr.text(18, 3, 77).rstrip(),
                             "OVERCURRENT: 28 x 1.05 x 700 % =  205.80 Amps:   Next Std. Size = 225 Amps")
            self.assertEqual(scr.text(20, 3, 77).rstrip(), "OVERLOAD: 12.6 Amps x 125 % =  15.75 Amps")
            self.assertEqual(s.bells(), 0)

            # Esc in a list empties its selection and takes the results away
            s.press("F8")
            s.press("Escape")
            scr = s.screen()
            self.assertEqual(scr.text(13, 52, 26), " " * 26)
            self.assertEqual(scr.text(18, 15, 65), " " * 65)
            s.choose("F8", 4)  # inverse time breaker
            scr = s.screen()
            self.assertEqual(scr.text(18, 15, 65).rstrip(),
                             " 28 x 1.05 x 150 % =   44.10 Amps:   Next Std. Size = 45 Amps")

            s.press("Escape")
            scr = s.screen()
            self.assertTrue(scr.text(1).startswith("  Lighting  Motor  General"), scr.dump())
            self.assertIsNone(scr.find("MOTOR CALCS"), scr.dump())
            self.assertTrue(s.running())


if __name__ == "__main__":
    run_tests()
