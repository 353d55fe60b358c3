// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace ampworks {

constexpr int screenRows = 25;
constexpr int screenCols = 80;

// One cell of the text screen: a code page 437 character and a DOS attribute byte
// (foreground in the low nibble, background in bits 4-6, blink in bit 7).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Foreground 16-31 means the same colour blinking, as in the program's colour arithmetic.
constexpr std::uint8_t makeAttr(int fg, int bg) {
    return std::uint8_t(((fg & 16) ? 0x80 : 0) | (fg & 15) | ((bg & 7) << 4));
}
constexpr int attrFore(std::uint8_t a) { return a & 15; }
constexpr int attrBack(std::uint8_t a) { return (a >> 4) & 7; }
constexpr bool attrBlink(std::uint8_t a) { return (a & 0x80) != 0; }

enum class CursorShape { underline, block };

// The 25x80 cell screen the whole program paints. Positions are 1-based (row, column).
// It carries a print position and a current colour, like the text console it stands for;
// printing clips at the right edge and never scrolls.
class Screen {
public:
    Screen() { clear(); }

    static bool inside(int row, int col) { return row >= 1 && row <= screenRows && col >= 1 && col <= screenCols; }
    Cell& at(int row, int col) { return cells_[index(row, col)]; }
    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
    void put(int row, int col, char ch, std::uint8_t attr) {
        if (inside(row, col)) cells_[index(row, col)] = Cell{std::uint8_t(ch), attr};
    }

    // Current colour
    void colour(int fg, int bg) { attr_ = makeAttr(fg, bg); }
    void setAttr(std::uint8_t a) { attr_ = a; }
    std::uint8_t attr() const { return attr_; }

    // Print position
    void locate(int row, int col) {
        row_ = row;
        col_ = col;
    }
    int row() const { return row_; }
    int col() const { return col_; }
    void print(std::string_view text);
    void printAt(int row, int col, std::string_view text) {
        locate(row, col);
        print(text);
    }
    // Fills the whole screen with blanks in the current colour; print position to (1, 1).
    void clear();

    // Text cursor (shown at the print position)
    void showCursor(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorShape(CursorShape s) { cursorShape_ = s; }
    CursorShape cursorShape() const { return cursorShape_; }

    const std::array<Cell, screenRows * screenCols>& cells() const { return cells_; }

private:
    static int index(int row, int col) { return (row - 1) * screenCols + (col - 1); }

    std::array<Cell, screenRows * screenCols> cells_{};
    std::uint8_t attr_ = 0x07;
    int row_ = 1, col_ = 1;
    bool cursorVisible_ = false;
    CursorShape cursorShape_ = CursorShape::underline;
};

}  // namespace ampworks
