// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace ampworks {

struct Ui;

// A copy of a rectangle of the screen, characters and attributes.
struct ScreenBlock {
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;
    bool empty() const { return rows == 0 || cols == 0; }
};

// Border sets: top-left, top, top-right, left, fill, right, bottom-left, bottom, bottom-right.
extern const std::string_view singleBorder;  // ┌─┐│ │└─┘
extern const std::string_view doubleBorder;  // ╔═╗║ ║╚═╝
extern const std::string_view blankBorder;   // nine blanks

// The border styles of windows, forms and pick lists, numbered as the screens number them.
enum class BorderStyle {
    blank = 0,         // the ring is drawn but shows nothing
    singleShadow = 1,  // single line with a shadow
    single = 3,        // single line
    doubleLine = 4,    // double line
};
std::string_view borderSetOf(BorderStyle style);
constexpr bool hasShadow(BorderStyle style) { return style == BorderStyle::singleShadow; }

struct WindowSpec {
    int number = 1;
    int top = 0, left = 0, bottom = 0, right = 0;  // interior, screen coordinates
    int textFore = 7, textBack = 0;
    int borderFore = 7, borderBack = 0;
    int highlight = 7;
    BorderStyle style = BorderStyle::single;
    bool modal = true;
    std::string title;
};

struct WindowRecord {
    WindowSpec win;
    int printRow = 1, printCol = 1;
    ScreenBlock under;  // the ring and the interior
    struct SavedCell {
        int row, col;
        Cell cell;
    };
    std::vector<SavedCell> underShadow;
};

// The open windows, oldest first; the last one is current.
struct WindowStack {
    std::vector<WindowRecord> open;
};

constexpr int maxWindows = 10;

void initWindows(Ui& ui);
void openWindow(Ui& ui, const WindowSpec& win);
void closeWindow(Ui& ui, int number);  // 0 closes every window, newest first
void windowLocate(Ui& ui, int row, int col);
void windowPrint(Ui& ui, std::string_view text);
bool windowIsOpen(const Ui& ui, int number);
// Whether an open window (its border ring included) lies over the cell.
bool windowCovers(const Ui& ui, int row, int col);
// The lowest window number not in use, or 0 when all ten are.
int nextFreeWindowNumber(const Ui& ui);

void drawBox(Ui& ui, int top, int left, int bottom, int right, int fg, int bg, std::string_view borderSet, bool fill);

ScreenBlock saveScreenBlock(const Ui& ui, int top, int left, int bottom, int right);
void restoreScreenBlock(Ui& ui, int top, int left, const ScreenBlock& block);

// Recolours the shadow of a box whose border runs from (top, left) to (bottom, right):
// two columns right of it from top + 1 to bottom, and the row below it from left + 2 on.
void drawShadow(Ui& ui, int top, int left, int bottom, int right);
// The cells that shadow would cover, clipped to the screen.
std::vector<std::pair<int, int>> shadowCells(int top, int left, int bottom, int right);

}  // namespace ampworks
