# SPDX-License-Identifier: MIT
"""The mouse in a real terminal: reports read as the terminal sends them, the reporting
switched on at the start and off on every way out."""

import signal
import time
import unittest

from tmux_harness import Session, run_tests

from test_hostile_terminal import crash_status
from test_terminal import BAR, assert_restored

# The voltage drop form's five boxes, and ESC in its hint.
BOXES = [(6, 59), (8, 59), (10, 59), (12, 59), (14, 59)]
VALUES = ["100", "120", "20", "12", "c"]
HINT_ESC = (24, 45)


def reporting(s):
    """Mouse reporting of presses and SGR form, as the pane has it: "1 1" when on."""
    return s.pane("#{mouse_standard_flag} #{mouse_sgr_flag}")


def wait_until(condition, timeout=5):
    deadline = time.monotonic() + timeout
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.02)
    return condition()


def voltage_drop_by_keys(s):
    s.type("gd")
    for v in VALUES:
        s.type(v)
        s.press("Enter")
    return s.screen()


def voltage_drop_by_pointer(s, click):
    click(1, 20)  # General
    scr = s.screen()
    assert scr.text(9, 20, 18) == "Voltage Drop Calcs", scr.dump()
    click(9, 22)
    for (row, col), v in zip(BOXES, VALUES):
        click(row, col)
        s.type(v)
    click(BOXES[0][0], BOXES[0][1] + 3)  # back to the first box, its cursor after the text
    return s.screen()


class Reporting(unittest.TestCase):
    def test_on_while_running_unless_left_to_the_terminal(self):
        for args, env, want in (((), {}, "1 1"), (("--no-mouse",), {}, "0 0"),
                                ((), {"AMPWORKS_NO_MOUSE": "1"}, "0 0"), ((), {"AMPWORKS_NO_MOUSE": "0"}, "1 1")):
            with self.subTest(args=args, env=env), Session(args=args, env=env) as s:
                self.assertEqual(s.screen().text(1, 1, len(BAR)), BAR)
                self.assertEqual(reporting(s), want)

    def test_off_after_quit_signals_and_a_crash(self):
        ways = [("Quit by clicks", None, 0), ("SIGTERM", signal.SIGTERM, 128 + signal.SIGTERM),
                ("SIGHUP", signal.SIGHUP, 128 + signal.SIGHUP), ("SIGSEGV", signal.SIGSEGV, crash_status(signal.SIGSEGV)),
                ("SIGABRT", signal.SIGABRT, crash_status(signal.SIGABRT))]
        for name, sig, status in ways:
            with self.subTest(way=name), Session() as s:
                s.click(1, 20)
                s.screen()
                self.assertEqual(reporting(s), "1 1")
                if sig is None:
                    s.click(1, 61)
                    s.click(3, 62)
                else:
                    s.signal(sig)
                assert_restored(self, s, status)

    def test_off_while_suspended_and_on_again_after_fg(self):
        with Session(job_control=True) as s:
            s.type("g")
            before = s.screen().lines()
            self.assertEqual(reporting(s), "1 1")
            s.press("C-z")
            self.assertTrue(wait_until(s.stopped))
            self.assertTrue(wait_until(lambda: "Stopped" in " ".join(s.capture().lines())))
            self.assertEqual(reporting(s), "0 0")
            s.type("fg\n")
            self.assertTrue(wait_until(lambda: not s.stopped()))
            self.assertEqual(s.screen().lines(), before)
            self.assertEqual(reporting(s), "1 1")
            s.click(1, 3)  # Lighting, and the mouse works again
            self.assertEqual(s.screen().text(3, 3, 14), "Lighting Calcs")
            s.press("Escape")
            s.type("qq")
            assert_restored(self, s)


class Pointing(unittest.TestCase):
    def test_a_calculator_by_pointer_alone_shows_what_keys_show(self):
        # xterm's description names the SGR report as its mouse key (kmous), tmux's the older form.
        for term in ("xterm-256color", "tmux-256color", "screen", "linux"):
            with self.subTest(term=term), Session(term=term) as keys, Session(term=term) as pointer:
                want = voltage_drop_by_keys(keys)
                self.assertEqual(want.text(19, 22, 34), "Voltage Drop ..... :    7.72 Volts", want.dump())
                got = voltage_drop_by_pointer(pointer, pointer.click)
                self.assertEqual(got.lines(), want.lines(), got.dump())
                for row, col in BOXES + [(19, 43), (24, 45)]:
                    self.assertEqual(got.colours(row, col), want.colours(row, col), (row, col))
                self.assertEqual(pointer.bells(), 0)
                pointer.click(*HINT_ESC)
                self.assertEqual(pointer.screen().text(1, 1, len(BAR)), BAR)
                self.assertIsNone(pointer.screen().find("VOLTAGE DROP"))

    def test_the_older_report_form_of_a_terminal_without_sgr(self):
        def click(row, col):
            s.send_bytes(b"\033[M" + bytes([32, 32 + col, 32 + row]) + b"\033[M" + bytes([35, 32 + col, 32 + row]))

        for term in ("tmux-256color", "xterm-256color"):
            with self.subTest(term=term), Session(term=term) as s:
                scr = voltage_drop_by_pointer(s, click)
                self.assertEqual(scr.text(19, 22, 34), "Voltage Drop ..... :    7.72 Volts", scr.dump())

    def test_a_pick_list_entry_and_the_wheel(self):
        with Session() as s:
            s.click(1, 41)  # Pipe & Wire
            s.click(4, 42)  # Pipe & Wire Selector
            scr = s.screen()
            self.assertIsNotNone(scr.find("F2 = Circuit Type"), scr.dump())
            at = scr.find("F2 = Circuit Type")
            s.click(at[0], at[1] + 8)  # the hint names F2 for this part
            scr = s.screen()
            entry = scr.find("Single Phase")
            self.assertIsNotNone(entry, scr.dump())
            s.click(entry[0], entry[1], 65)  # the wheel moves the highlight down one
            below = s.screen()
            self.assertNotEqual(below.colours(entry[0], entry[1]), scr.colours(entry[0], entry[1]))
            s.click(entry[0], entry[1])
            scr = s.screen()
            self.assertIsNone(scr.find("Single Phase 3 Wire (2 phase conductors & neutral)"), scr.dump())

    def test_the_motor_screens_second_hint_line_takes_clicks(self):
        with Session() as s:
            s.type("m")
            s.press("Enter")
            scr = s.screen()
            at = scr.find("F4 = Voltage")
            self.assertEqual(at[0], 23, scr.dump())
            s.click(at[0], at[1])
            scr = s.screen()
            self.assertIsNotNone(scr.find("Select Volts"), scr.dump())
            s.press("Escape")
            quit_at = s.screen().find("ESC = Quit")
            s.click(quit_at[0], quit_at[1] + 7)
            self.assertIsNone(s.screen().find("MOTOR CALCS"))

    def test_a_report_longer_than_any_types_nothing(self):
        with Session() as s:
            s.type("m")
            s.press("Enter")
            s.screen()
            s.send_bytes(b"\033[<" + b"1" * 40 + b";1;1M")
            s.type("7")
            scr = s.screen()
            # The first box (full-load amps) holds the 7 alone.
            self.assertEqual(scr.text(5, 35, 4), "7   ", scr.dump())
            self.assertEqual(s.bells(), 0)

    def test_clicks_land_on_the_cells_of_a_centred_screen(self):
        with Session(cols=100, rows=31) as s:
            self.assertEqual(s.screen().text(4, 11, len(BAR)), BAR)
            s.click(4, 30)  # General, 3 rows down and 10 columns right
            scr = s.screen()
            self.assertEqual(scr.text(12, 30, 18), "Voltage Drop Calcs", scr.dump())
            s.click(12, 32)
            self.assertIsNotNone(s.screen().find("VOLTAGE DROP CALCULATOR"))
            s.click(1, 1)  # off the screen: nothing
            s.click(30, 95)
            self.assertIsNotNone(s.screen().find("VOLTAGE DROP CALCULATOR"))


if __name__ == "__main__":
    run_tests()
