# SPDX-License-Identifier: MIT
"""The pane as the tests read it: tmux's capture (with escapes) parsed into cells.

Screen (1-based rows and columns)
    .rows, .cols, .cell(row, col) -> Cell(ch, fg, bg, bold, blink, reverse, known)
        fg/bg are terminal colour indexes (0-255) or None for the terminal default.
        tmux cannot report the colours of cells that were cleared to the end of a row
        (or of the screen) after the row's last written character: those come back as
        blanks with known=False, and colours() gives (None, None) for them.
    .text(row, col=1, length=None)  the characters of part of a row
    .row(row)                        the whole row as a string
    .lines()                         every row
    .colours(row, col) -> (fg, bg)   as DOS colour numbers 0-15 / 0-7 (bold lifts a
                                     dark foreground to bright; default is grey on black;
                                     a blank's foreground is often reported as default)
    .find(text) -> (row, col) or None
    .dump()                          the text with row numbers, for failure messages
"""

import re
import unicodedata
from dataclasses import dataclass
from typing import Optional

# terminal colour index (curses order) -> DOS colour number
_DOS_OF_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7]


@dataclass
class Cell:
    ch: str = " "
    fg: Optional[int] = None
    bg: Optional[int] = None
    bold: bool = False
    blink: bool = False
    reverse: bool = False
    underline: bool = False
    # False for cells right of a row's last written character: tmux does not report the
    # colours of cells cleared by erase-to-end-of-line or erase-display.
    known: bool = True


# The text-mode palette, in the DOS order, and the 256-colour entries the program draws it
# with (the nearest of the colour cube and grey ramp).
TEXT_MODE_RGB = (0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF)
TEXT_MODE_256 = (16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231)
DIRECT = 1 << 24  # a direct colour is DIRECT + 0xRRGGBB


def dos_colour(index: Optional[int], default: int) -> int:
    """A terminal colour as the DOS colour it shows: the terminal's own sixteen, the
    text-mode palette's 256-colour entries, or its exact direct colours."""
    if index is None:
        return default
    if index < 16:
        return _DOS_OF_TERMINAL[index & 7] + (index & 8)
    if index in TEXT_MODE_256:
        return TEXT_MODE_256.index(index)
    if index >= DIRECT and index - DIRECT in TEXT_MODE_RGB:
        return TEXT_MODE_RGB.index(index - DIRECT)
    return index


class Screen:
    def __init__(self, grid, rows, cols):
        self._grid = grid
        self.rows = rows
        self.cols = cols

    def cell(self, row: int, col: int) -> Cell:
        if not (1 <= row <= self.rows and 1 <= col <= self.cols):
            raise IndexError(f"({row}, {col}) is outside {self.rows}x{self.cols}")
        return self._grid[row - 1][col - 1]

    def text(self, row: int, col: int = 1, length: Optional[int] = None) -> str:
        last = self.cols if length is None else min(self.cols, col + length - 1)
        return "".join(self.cell(row, c).ch for c in range(col, last + 1))

    def row(self, row: int) -> str:
        return self.text(row)

    def lines(self):
        return [self.row(r) for r in range(1, self.rows + 1)]

    def colours(self, row: int, col: int):
        c = self.cell(row, col)
        if not c.known:
            return None, None
        fg, bg = c.fg, c.bg
        if c.reverse:
            fg, bg = bg, fg
            fg_dos, bg_dos = dos_colour(fg, 0), dos_colour(bg, 7)
        else:
            fg_dos, bg_dos = dos_colour(fg, 7), dos_colour(bg, 0)
        if c.bold and fg_dos < 8:
            fg_dos += 8
        return fg_dos, bg_dos

    def find(self, text: str):
        for r in range(1, self.rows + 1):
            i = self.row(r).find(text)
            if i >= 0:
                return r, i + 1
        return None

    def dump(self) -> str:
        return "\n".join(f"{r:2d}|{line}|" for r, line in enumerate(self.lines(), 1))

    def __str__(self):
        return self.dump()


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z@`]|\][^\x07\x1b]*(\x07|\x1b\\)|[()][0-9A-Za-z]|.)")


def _apply_sgr(params: str, st: Cell):
    parts = [p for p in re.split(r"[;:]", params)] if params else ["0"]
    nums = [int(p) if p.isdigit() else 0 for p in parts]
    i = 0
    while i < len(nums):
        n = nums[i]
        if n == 0:
            st.fg = st.bg = None
            st.bold = st.blink = st.reverse = st.underline = False
        elif n == 1:
            st.bold = True
        elif n == 4:
            st.underline = True
        elif n == 24:
            st.underline = False
        elif n == 22:
            st.bold = False
        elif n == 5 or n == 6:
            st.blink = True
        elif n == 25:
            st.blink = False
        elif n == 7:
            st.reverse = True
        elif n == 27:
            st.reverse = False
        elif 30 <= n <= 37:
            st.fg = n - 30
        elif n == 39:
            st.fg = None
        elif 40 <= n <= 47:
            st.bg = n - 40
        elif n == 49:
            st.bg = None
        elif 90 <= n <= 97:
            st.fg = n - 90 + 8
        elif 100 <= n <= 107:
            st.bg = n - 100 + 8
        elif n in (38, 48) and i + 1 < len(nums):
            if nums[i + 1] == 5 and i + 2 < len(nums):
                value = nums[i + 2]
                i += 2
            elif nums[i + 1] == 2 and i + 4 < len(nums):
                value = DIRECT + (nums[i + 2] << 16 | nums[i + 3] << 8 | nums[i + 4])
                i += 4
            else:
                value = None
            if n == 38:
                st.fg = value
            else:
                st.bg = value
        i += 1


def parse_capture(data: str, rows: int, cols: int) -> Screen:
    """Turns `capture-pane -p -e -N` output into a grid of cells."""
    lines = data.split("\n")
    grid = []
    st = Cell()  # tmux only emits changes, and they carry over from one line to the next
    for r in range(rows):
        line = lines[r] if r < len(lines) else ""
        out = []
        i = 0
        while i < len(line):
            ch = line[i]
            if ch == "\x1b":
                m = _SGR.match(line, i)
                if m:
                    _apply_sgr(m.group(1), st)
                    i = m.end()
                    continue
                m = _OTHER_ESCAPE.match(line, i)
                i = m.end() if m else i + 1
                continue
            out.append(Cell(ch, st.fg, st.bg, st.bold, st.blink, st.reverse, st.underline))
            if unicodedata.east_asian_width(ch) in ("W", "F"):
                out.append(Cell("", st.fg, st.bg, st.bold, st.blink, st.reverse, st.underline))
            i += 1
        while len(out) < cols:
            out.append(Cell(known=False))
        grid.append(out[:cols])
    return Screen(grid, rows, cols)
