# SPDX-License-Identifier: MIT
"""The pipe and wire selector from the menu bar and back, in a real terminal."""

import unittest

from tmux_harness import Session, run_tests


class PipeWireSelectorTest(unittest.TestCase):
    def expect_texts(self, scr, texts):
        for (row, col), text in texts.items():
            self.assertEqual(scr.text(row, col, len(text)), text, f"({row}, {col})\n" + scr.dump())

    def test_a_selection_from_the_menu_and_back(self):
        with Session() as s:
            s.type("p")
            s.press("Down", "Enter")
            scr = s.screen()
            self.assertEqual(scr.text(2, 30, 20), "PIPE & WIRE SELECTOR", scr.dump())
            self.assertEqual(scr.colours(2, 30), (15, 0))
            self.assertEqual(scr.text(23, 1, 3), "║╚═")
            self.assertEqual(scr.text(23, 78, 3), "═╝║")
            # the cursor waits in the first box, window column 65
            self.assertEqual(s.pane("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 4 66")

            # 62.5 A at 208 V over 240 ft within 5 %, three-phase four-wire, THHN aluminium, 41-45 C
            s.enter_values("5", "62.5", "208", "240")
            s.choose("F2", 5)
            s.choose("F3", 5)
            s.choose("F4", 5)
            self.expect_texts(s.screen(), {
                (11, 18): "3 Phase 4 Wire Y Cct. (3 phase & neutral)",
                (12, 18): "41-45°C  = 106-113°F",
                (12, 59): "THHN Aluminum",
                (14, 37): "   100", (16, 37): "  0.87", (17, 37): "  1.00", (19, 37): " 87.00",
                (21, 19): " 4 ", (21, 41): "2 awg     ", (21, 66): "1 1/4 Inch",
                (15, 69): "  8.29", (16, 69): "199.71", (17, 69): "  3.98",
            })
            self.assertEqual(s.bells(), 0)

            # a shorter run: every figure is redrawn when the form returns
            s.press("Up", "BSpace", "BSpace", "BSpace")
            s.enter_values("90")
            self.expect_texts(s.screen(), {
                (14, 37): "    75", (21, 41): "4 awg     ", (21, 66): "1 Inch    ", (15, 69): "  4.95",
            })

            # a 75 C wire at 71-80 C: the reversed message and the bell, no results
            s.choose("F3", 1)
            s.choose("F4", 10)
            scr = s.screen()
            self.assertEqual(scr.text(22, 6, 69),
                             "ERROR: Chosen Wire Type Is Not Suitable For This Ambient Temperature.")
            self.assertEqual(scr.colours(22, 6), (0, 7))
            self.assertEqual(scr.text(14, 37, 10), " " * 10)
            self.assertEqual(s.bells(), 1)

            s.choose("F3", 3)  # THHN copper suits it
            self.expect_texts(s.screen(), {
                (22, 3): " " * 75, (16, 37): "  0.41", (21, 41): "1/0 awg   ", (21, 66): "1 1/2 Inch",
            })

            # an amperage above 750 is emptied with the bell when its field is left
            s.press("Down", "BSpace", "BSpace", "BSpace", "BSpace")
            s.enter_values("750.5")
            scr = s.screen()
            self.assertEqual(s.bells(), 2)
            self.assertEqual(scr.text(6, 67, 6), " " * 6)
            self.assertEqual(scr.text(21, 41, 10), " " * 10)

            s.press("Escape")
            scr = s.screen()
            self.assertIsNone(scr.find("PIPE & WIRE"), scr.dump())
            self.assertIsNone(scr.find("CIRCUIT TYPE"), scr.dump())
            self.assertTrue(s.running())


if __name__ == "__main__":
    run_tests()
