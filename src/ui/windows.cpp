// SPDX-License-Identifier: MIT
#include "ui/windows.h"

#include <algorithm>
#include <cmath>

#include "console/glyph.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

using namespace glyph;

// Nine characters in the order drawBox indexes them: 0 to 2 the top edge, 3 to 5 a middle row, 6
// to 8 the bottom edge. There is no terminating zero.
constexpr char singleSet[] = {singleTopLeft,  singleHorizontal, singleTopRight,   singleVertical,   ' ',
                              singleVertical, singleBottomLeft, singleHorizontal, singleBottomRight};
constexpr char doubleSet[] = {doubleTopLeft,  doubleHorizontal, doubleTopRight,   doubleVertical,   ' ',
                              doubleVertical, doubleBottomLeft, doubleHorizontal, doubleBottomRight};

}  // namespace

// The length has to be given: the array has no terminator, so a view built from the bare pointer
// would read past its end.
const std::string_view singleBorder{singleSet, sizeof singleSet};
const std::string_view doubleBorder{doubleSet, sizeof doubleSet};
const std::string_view blankBorder = "         ";

std::string_view borderSetOf(BorderStyle style) {
    switch (style) {
    case BorderStyle::blank: return blankBorder;
    case BorderStyle::doubleLine: return doubleBorder;
    case BorderStyle::single:
    case BorderStyle::singleShadow: break;
    }
    // Both single styles end here, and so does a number with no enumerator, such as 2.
    return singleBorder;
}

namespace {

constexpr std::uint8_t shadowAttr = 0x08;

}  // namespace

// For a border from (5, 10) to (8, 20) this gives columns 21 and 22 of rows 6 to 8, then columns
// 12 to 22 of row 9: 17 cells, none of them twice.
std::vector<std::pair<int, int>> shadowCells(int top, int left, int bottom, int right) {
    std::vector<std::pair<int, int>> cells;
    for (int r = top + 1; r <= bottom; ++r)
        for (int c = right + 1; c <= right + 2; ++c)
            if (Screen::inside(r, c)) cells.emplace_back(r, c);
    for (int c = left + 2; c <= right + 2; ++c)
        if (Screen::inside(bottom + 1, c)) cells.emplace_back(bottom + 1, c);
    return cells;
}

// Changes attributes only, so the characters under the shadow stay, and drawing it again over the
// same cells changes nothing.
void drawShadow(Ui& ui, int top, int left, int bottom, int right) {
    for (auto [r, c] : shadowCells(top, left, bottom, right)) ui.screen.at(r, c).attr = shadowAttr;
}

// Forgets the records without putting any cells back; closeWindow with 0 is the call that restores
// the screen.
void initWindows(Ui& ui) { ui.windows.open.clear(); }

// The stored corners are those of the interior, hence the one cell added on each side. A shadow
// does not count as cover.
bool windowCovers(const Ui& ui, int row, int col) {
    return std::any_of(ui.windows.open.begin(), ui.windows.open.end(), [&](const WindowRecord& w) {
        return row >= w.win.top - 1 && row <= w.win.bottom + 1 && col >= w.win.left - 1 && col <= w.win.right + 1;
    });
}

bool windowIsOpen(const Ui& ui, int number) {
    return std::any_of(ui.windows.open.begin(), ui.windows.open.end(),
                       [&](const WindowRecord& w) { return w.win.number == number; });
}

int nextFreeWindowNumber(const Ui& ui) {
    for (int n = 1; n <= maxWindows; ++n)
        if (!windowIsOpen(ui, n)) return n;
    return 0;
}

void openWindow(Ui& ui, const WindowSpec& win) {
    // The ring lies one cell outside the interior, so these limits keep it within rows 1 to 25 and
    // columns 1 to 80. A window that fails is dropped silently.
    if (win.top < 2 || win.left < 2 || win.bottom > 24 || win.right > 79) return;
    if (win.number < 1 || win.number > maxWindows) return;
    // Reopening a number closes its old window first, which keeps numbers unique and puts the old
    // cells back before the new ones are saved.
    if (windowIsOpen(ui, win.number)) closeWindow(ui, win.number);
    if (int(ui.windows.open.size()) >= maxWindows) return;

    const int bTop = win.top - 1, bLeft = win.left - 1, bBottom = win.bottom + 1, bRight = win.right + 1;
    WindowRecord rec;
    rec.win = win;
    // Both saves must come before any drawing, or closing would bring back the window's own cells.
    // The shadow lies outside the ring and so is kept apart.
    rec.under = saveScreenBlock(ui, bTop, bLeft, bBottom, bRight);
    if (hasShadow(win.style))
        for (auto [r, c] : shadowCells(bTop, bLeft, bBottom, bRight))
            rec.underShadow.push_back({r, c, ui.screen.at(r, c)});

    drawBox(ui, bTop, bLeft, bBottom, bRight, win.borderFore, win.borderBack, borderSetOf(win.style), true);
    if (!win.title.empty()) {
        // The title overwrites the top border. With left 10 and right 29 the width is 20; "Menu"
        // padded is 6 long, so start is 10 + 7 - 1 = 16. A longer title is cut to the width and
        // starts at left.
        std::string padded = " " + win.title + " ";
        const int width = win.right - win.left + 1;
        int start = win.left;
        if (int(padded.size()) > width)
            padded.resize(std::max(0, width));
        else
            start = win.left + int(std::floor(float(width) / 2.0f - float(padded.size()) / 2.0f)) - 1;
        ui.screen.colour(colour::brightWhite, colour::black);
        ui.screen.printAt(bTop, start, padded);
    }
    if (hasShadow(win.style)) drawShadow(ui, bTop, bLeft, bBottom, bRight);
    ui.windows.open.push_back(std::move(rec));
}

void closeWindow(Ui& ui, int number) {
    auto& open = ui.windows.open;
    // Each pass removes the last record, so the loop ends, and newer windows give back their cells
    // before the older ones beneath them.
    if (number == 0) {
        while (!open.empty()) closeWindow(ui, open.back().win.number);
        return;
    }
    auto it = std::find_if(open.begin(), open.end(), [&](const WindowRecord& w) { return w.win.number == number; });
    if (it == open.end()) return;
    for (const auto& saved : it->underShadow) ui.screen.at(saved.row, saved.col) = saved.cell;
    restoreScreenBlock(ui, it->win.top - 1, it->win.left - 1, it->under);
    open.erase(it);
    // The cells just put back may lie in the shadow of the window that is now current, so that
    // shadow is coloured again.
    if (!open.empty() && hasShadow(open.back().win.style)) {
        const WindowSpec& s = open.back().win;
        drawShadow(ui, s.top - 1, s.left - 1, s.bottom + 1, s.right + 1);
    }
}

// Row and column count from 1 at the interior's top left corner. They are stored unchecked;
// windowPrint limits only the text's right end.
void windowLocate(Ui& ui, int row, int col) {
    if (ui.windows.open.empty()) return;
    ui.windows.open.back().printRow = row;
    ui.windows.open.back().printCol = col;
}

void windowPrint(Ui& ui, std::string_view text) {
    if (ui.windows.open.empty()) return;
    WindowRecord& w = ui.windows.open.back();
    const int row = w.win.top + w.printRow - 1;
    const int col = w.win.left + w.printCol - 1;
    // With left 10, right 29 and printCol 18, col is 27 and room is 3, so "Hello" shows as "Hel".
    const int room = std::max(0, w.win.right - col + 1);
    ui.screen.colour(w.win.textFore, w.win.textBack);
    ui.screen.printAt(row, col, text.substr(0, std::min<size_t>(text.size(), size_t(room))));
    // Advances by the whole text, not the part shown, so once a line has overrun, later prints
    // find no room and show nothing. The row never moves by itself.
    w.printCol += int(text.size());
}

void drawBox(Ui& ui, int top, int left, int bottom, int right, int fg, int bg, std::string_view set, bool fill) {
    if (set.size() < 9) set = singleBorder;
    // A box needs at least one interior cell each way and must fit the screen whole; otherwise
    // nothing is drawn.
    if (right - 2 < left || bottom - 2 < top || left <= 0 || top <= 0 || right > 80 || bottom > 25) return;
    Screen& s = ui.screen;
    s.colour(fg, bg);
    const int n = right - left - 1;
    s.printAt(top, left, set[0] + std::string(n, set[1]) + set[2]);
    for (int r = top + 1; r < bottom; ++r) {
        s.printAt(r, left, std::string(1, set[3]));
        // Without fill the interior keeps what it held.
        if (fill) s.print(std::string(n, set[4]));
        s.printAt(r, right, std::string(1, set[5]));
    }
    s.printAt(bottom, left, set[6] + std::string(n, set[7]) + set[8]);
    s.locate(top + 1, left + 1);
}

ScreenBlock saveScreenBlock(const Ui& ui, int top, int left, int bottom, int right) {
    ScreenBlock b;
    // A bad rectangle gives an empty block, which restoreScreenBlock ignores.
    if (top < 1 || left < 1 || bottom > screenRows || right > screenCols || bottom < top || right < left) return b;
    b.rows = bottom - top + 1;
    b.cols = right - left + 1;
    b.cells.reserve(size_t(b.rows * b.cols));
    // Row by row, the order restoreScreenBlock relies on when it reads cell r * cols + c.
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) b.cells.push_back(ui.screen.at(r, c));
    return b;
}

void restoreScreenBlock(Ui& ui, int top, int left, const ScreenBlock& b) {
    if (b.empty()) return;
    // A block that would not fit is skipped whole rather than clipped.
    if (top < 1 || left < 1 || top + b.rows - 1 > screenRows || left + b.cols - 1 > screenCols) return;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) ui.screen.at(top + r, left + c) = b.cells[size_t(r * b.cols + c)];
}

}  // namespace ampworks
