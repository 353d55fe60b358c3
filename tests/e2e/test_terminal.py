# SPDX-License-Identifier: MIT
"""The terminal backend in a real terminal: terminal types, sizes, signals, idle CPU."""

import os
import shutil
import signal
import time
import unittest

import tmux_harness
from tmux_harness import Session, run_tests

FRAME_TOP = "╔" + "═" * 78 + "╗"
FRAME_SIDE = "║" + " " * 78 + "║"
FRAME_BOTTOM = "╚" + "═" * 78 + "╝"
BAR = "  Lighting  Motor  General  Reference  Pipe & Wire  Setup  Quit"


def assert_restored(test, s, status=0):
    test.assertEqual(s.wait_exit(), status)
    test.assertFalse(s.running())
    flags = s.stty_flags()
    for flag in ("echo", "icanon", "isig", "icrnl", "ixon"):
        test.assertIn(flag, flags)
    state = s.terminal_state()
    test.assertEqual((state["alternate_on"], state["cursor_flag"]), (0, 1), state)
    # No mouse reports into the shell.
    test.assertEqual((state["mouse_any_flag"], state["mouse_sgr_flag"]), (0, 0), state)


class TerminalTypes(unittest.TestCase):
    def test_each_terminal_type_draws_the_glyphs_and_colours(self):
        for term in ("xterm-256color", "tmux-256color", "screen", "screen-256color", "xterm", "linux"):
            with self.subTest(term=term), Session(term=term) as s:
                scr = s.screen()
                self.assertEqual(scr.text(1, 1, len(BAR)), BAR)
                self.assertEqual(scr.row(2), FRAME_TOP)
                self.assertEqual(scr.row(25), FRAME_BOTTOM)
                self.assertEqual(scr.colours(1, 1), (0, 7))
                self.assertEqual(scr.colours(1, 3), (15, 0))
                s.type("r")
                scr = s.screen()
                self.assertEqual(scr.text(2, 27, 3), "┌──")
                self.assertEqual(scr.text(6, 27, 2), "├─")
                s.press("Escape")
                s.type("sc")
                scr = s.screen()
                self.assertEqual(scr.colours(2, 1), (7, 1))
                self.assertEqual(scr.colours(10, 40)[1], 1)
                self.assertEqual(scr.colours(1, 3), (12, 0))
                s.type("qq")
                assert_restored(self, s)

    def test_without_colours_the_bar_is_reversed(self):
        with Session(term="vt100") as s:
            scr = s.screen()
            self.assertEqual(scr.text(1, 1, len(BAR)), BAR)
            self.assertEqual(scr.row(2), FRAME_TOP)
            self.assertTrue(scr.cell(1, 14).reverse)
            self.assertTrue(scr.cell(1, 13).underline, "the access letter")
            self.assertFalse(scr.cell(1, 14).underline)
            self.assertFalse(scr.cell(1, 4).reverse, "the cursor title is not")
            self.assertFalse(scr.cell(2, 5).reverse)
            s.type("qq")
            assert_restored(self, s)

    def test_a_c_locale_still_gets_box_glyphs(self):
        with Session(lang="C") as s:
            scr = s.screen()
            self.assertEqual(scr.row(2), FRAME_TOP)
            self.assertEqual(scr.row(25), FRAME_BOTTOM)


class Keys(unittest.TestCase):
    def test_arrows_and_enter_move_through_the_menu(self):
        with Session() as s:
            s.press("Right", "Right", "Right", "Enter")
            scr = s.screen()
            self.assertEqual(scr.text(3, 29, 22), "Metal Device Box Table")
            self.assertEqual(scr.colours(3, 29), (15, 0))
            s.press("Up")
            scr = s.screen()
            self.assertEqual(scr.colours(13, 29), (15, 0), "Up wraps to the last item")
            self.assertEqual(scr.colours(3, 29), (15, 7))
            s.press("Left")
            scr = s.screen()
            self.assertEqual(scr.text(3, 20, 15), "Device Box Fill")
            self.assertEqual(scr.colours(1, 20), (15, 0))

    def test_alt_letters_change_nothing(self):
        # A terminal sends Alt+X as Esc and "x" at once; neither the Esc nor the letter counts.
        with Session() as s:
            s.type("go")
            s.type("12")
            before = s.screen()
            row, col = before.find("Enter Power Of Load in Watts .. :")
            self.assertEqual(before.text(row, col + 34, 6), "12    ", before.dump())
            for key in ("M-x", "M-q", "M-O", "M-[", "M-1", "M-Enter", "M-BSpace", "M-X"):
                with self.subTest(key=key):
                    s.press(key)
                    self.assertEqual(s.screen().lines(), before.lines())
            s.press("Enter")
            s.type("r")  # a letter, refused by the number field
            s.press("Escape")
            time.sleep(0.1)  # a user's Esc: the next key comes later than the escape delay
            s.type("r")
            self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")


def shown_colours(cell):
    """The terminal colours a cell shows, reverse video undone."""
    return (cell.bg, cell.fg) if cell.reverse else (cell.fg, cell.bg)


class Palette(unittest.TestCase):
    def test_the_text_mode_colours_where_the_terminal_can_show_them(self):
        # The bar's access letters: colour 15 on colour 7, which the terminal's own palettes
        # show as white on nearly white, and eight colours as grey on grey: there they are
        # black and underlined.
        white, grey = 0xFFFFFF, 0xAAAAAA
        cases = [
            ("xterm-256color", {}, (231, 248), False),
            ("tmux-256color", {}, (231, 248), False),
            ("xterm-256color", {"COLORTERM": "truecolor"},
             (tmux_harness.DIRECT + white, tmux_harness.DIRECT + grey), False),
            ("xterm-256color", {"AMPWORKS_PALETTE": "terminal"}, (0, 7), True),
            ("xterm-256color", {"COLORTERM": "24bit", "AMPWORKS_PALETTE": "terminal"}, (0, 7), True),
            ("xterm", {}, (0, 7), True),
        ]
        for term, env, raw, underlined in cases:
            with self.subTest(term=term, env=env), Session(term=term, env=env) as s:
                scr = s.screen()
                cell = scr.cell(1, BAR.index("Motor") + 1)
                self.assertEqual(shown_colours(cell), raw)
                self.assertEqual(cell.underline, underlined)
                if not underlined:
                    self.assertEqual(scr.colours(1, BAR.index("Motor") + 1), (15, 7))
                self.assertEqual(scr.colours(2, 1), (7, 0))

    def test_palette_on_the_command_line_before_the_environment(self):
        for args, env, raw in ((["--palette", "terminal"], {}, (0, 7)),
                               (["--palette", "text"], {"AMPWORKS_PALETTE": "terminal"}, (231, 248))):
            with self.subTest(args=args, env=env), Session(args=args, env=env) as s:
                self.assertEqual(shown_colours(s.screen().cell(1, BAR.index("Motor") + 1)), raw)

    def test_access_letters_and_cursors_stand_out_in_the_terminals_own_colours(self):
        # Where the access letters are is read from the text-mode colours; in the terminal's
        # own (eight of them, or its sixteen) each must be underlined or in a colour apart
        # from its background, and look unlike the letters beside it; the cursor unlike the
        # rest of the bar or pull-down.
        def look(scr, row, col):
            cell = scr.cell(row, col)
            return shown_colours(cell), cell.bold, cell.underline

        for scheme, files, keys in (("mono", {}, ((15, 7), (15, 0))),
                                    ("colour", {"ampworks.ini": "7,1,0,7,4,8,15,0,12\r\n"}, ((4, 7), (12, 0)))):
            screens = {}
            with Session(files=files) as s:
                screens["bar"] = s.screen()
                s.type("g")
                screens["general"] = s.screen()
            letters = {name: [(r, c) for r in range(1, 25) for c in range(1, 81)
                              if scr.cell(r, c).ch.isalpha() and scr.colours(r, c) in keys]
                       for name, scr in screens.items()}
            self.assertEqual(len(letters["bar"]), 7, scheme)
            self.assertGreaterEqual(len(letters["general"]), 7 + 5, scheme)
            for term, args in (("xterm", ()), ("xterm-256color", ("--palette", "terminal"))):
                with self.subTest(scheme=scheme, term=term), Session(term=term, args=args, files=files) as s:
                    for name in ("bar", "general"):
                        if name == "general":
                            s.type("g")
                        scr = s.screen()
                        for r, c in letters[name]:
                            fg, bg = scr.colours(r, c)
                            where = (name, r, c, scr.cell(r, c).ch)
                            self.assertTrue(scr.cell(r, c).underline or fg % 8 != bg % 8, where)
                            beside = c + 1 if (r, c + 1) not in letters[name] else c - 1
                            self.assertNotEqual(look(scr, r, c), look(scr, r, beside), where)
                    # The cursor on the bar (" General ") and in the pull-down (its first item).
                    cursor = screens["general"].find(" Device Box Fill")
                    self.assertNotEqual(look(scr, 1, 22), look(scr, 1, 14))
                    self.assertNotEqual(look(scr, cursor[0], cursor[1] + 3), look(scr, cursor[0] + 1, cursor[1] + 3))


class Sizes(unittest.TestCase):
    def test_24_rows_cut_off_the_bottom_row(self):
        with Session(rows=24) as s:
            scr = s.screen()
            self.assertEqual(scr.text(1, 1, len(BAR)), BAR)
            self.assertEqual(scr.row(2), FRAME_TOP)
            self.assertEqual(scr.row(24), FRAME_SIDE)
            s.type("r")
            self.assertEqual(s.screen().text(3, 29, 22), "Metal Device Box Table")

    def test_a_larger_terminal_shows_the_screen_centred(self):
        with Session(cols=100, rows=31) as s:
            scr = s.screen()
            self.assertEqual(scr.text(4, 11, len(BAR)), BAR)
            self.assertEqual(scr.text(5, 11, 80), FRAME_TOP)
            self.assertEqual(scr.text(28, 11, 80), FRAME_BOTTOM)
            self.assertEqual(scr.text(3, 1, 100).strip(), "")
            self.assertEqual(scr.text(29, 1, 100).strip(), "")
            self.assertEqual(scr.text(15, 1, 10).strip(), "")

    def test_too_small_asks_for_more_and_redraws_when_enlarged(self):
        with Session(cols=60, rows=20) as s:
            text = " ".join(s.screen().lines())
            self.assertIn("80x25", text)
            self.assertIn("60x20", text)
            s.type("r")  # keys are not acted on while the screen cannot be shown
            s.settle()
            s.resize(80, 25)
            scr = s.screen()
            self.assertEqual(scr.text(1, 1, len(BAR)), BAR)
            self.assertEqual(scr.row(2), FRAME_TOP)
            self.assertEqual(scr.row(3), FRAME_SIDE)
            self.assertEqual(scr.row(25), FRAME_BOTTOM)

    def test_a_tiny_terminal_still_names_both_sizes_readably(self):
        for term in ("xterm-256color", "xterm", "screen"):
            with self.subTest(term=term), Session(term=term, cols=20, rows=5) as s:
                scr = s.screen()
                text = " ".join(line.strip() for line in scr.lines())
                self.assertIn("80x25", text)
                self.assertIn("20x5", text)
                row, col = scr.find("80x25")
                self.assertEqual(scr.colours(row, col), (7, 0), "grey on black, not black on black")

    def test_the_size_comes_from_the_terminal_not_the_environment(self):
        for env in ({"LINES": "30", "COLUMNS": "100"}, {"LINES": "20", "COLUMNS": "60"}):
            with self.subTest(env=env), Session(env=env) as s:
                scr = s.screen()
                self.assertEqual(scr.text(1, 1, len(BAR)), BAR)
                self.assertEqual(scr.row(2), FRAME_TOP)
                self.assertEqual(scr.row(25), FRAME_BOTTOM)

    def test_resizing_keeps_an_open_pull_down(self):
        with Session() as s:
            s.type("r")
            s.screen()
            s.resize(90, 27)
            scr = s.screen()
            self.assertEqual(scr.text(2, 6, len(BAR)), BAR)
            self.assertEqual(scr.text(4, 32, 26), "│ Metal Device Box Table  ")
            s.resize(79, 25)
            self.assertIn("79x25", " ".join(s.screen().lines()))
            s.resize(80, 25)
            scr = s.screen()
            self.assertEqual(scr.text(3, 27, 26), "│ Metal Device Box Table  ")
            self.assertEqual(scr.row(25), FRAME_BOTTOM)


class Harness(unittest.TestCase):
    def test_text_ending_in_a_semicolon_is_typed_whole(self):
        # cat on the pane's tty: each line shows as typed (echo), then as cat read it
        with Session(program=os.path.realpath(shutil.which("cat"))) as s:
            for text in ("a;", ";", "b\\;"):
                s.type(text)
                s.press("Enter")
                s.settle()
            self.assertEqual([line.rstrip() for line in s.screen().lines()[:6]],
                             ["a;", "a;", ";", ";", "b\\;", "b\\;"])


class Leaving(unittest.TestCase):
    def test_stop_signals_restore_the_terminal(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            for open_pull_down in (False, True):
                with self.subTest(signal=sig.name, pull_down=open_pull_down), Session() as s:
                    if open_pull_down:
                        s.type("g")
                        s.screen()
                    s.signal(sig)
                    # the shell sees the program ended by that signal
                    assert_restored(self, s, 128 + sig)

    def test_closing_the_terminal_ends_the_program(self):
        with Session() as s:
            pid = s.pid
            s.tmux("kill-pane", "-t", "=main:")
            deadline = time.monotonic() + 5
            while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
                time.sleep(0.02)
            self.assertFalse(os.path.exists(f"/proc/{pid}"), "still running after the hang-up")

    def test_no_cpu_while_waiting_for_a_key(self):
        with Session() as s:
            s.type("r")
            s.screen()
            before = s.cpu_ticks()
            time.sleep(1.0)
            self.assertLessEqual(s.cpu_ticks() - before, 1)
            self.assertTrue(s.running())


if __name__ == "__main__":
    run_tests()
