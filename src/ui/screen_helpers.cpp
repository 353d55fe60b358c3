// SPDX-License-Identifier: MIT
#include "ui/screen_helpers.h"

#include <algorithm>
#include <cmath>

#include "console/glyph.h"
#include "ui/format.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

// Draws the parts that calculator screens share, namely frame, title, hint and cleared areas, and
// prints figures that may outgrow their place. drawStandardScreen puts the frame, title and hint
// together, with centreText placing both texts. Most helpers set the colours they need and finish
// with the normal text colour, so later printing starts from a known state. FigurePlaces keeps
// state between calls, in order to give back cells that a long figure ran over.
void drawFrame(Ui& ui, int top, int left, int bottom, int right, int fg, int bg, int dividers) {
    Screen& s = ui.screen;
    s.colour(fg, bg);
    const std::string run(std::max(0, right - left - 1), glyph::doubleHorizontal);
    s.printAt(top, left, glyph::doubleTopLeft + run + glyph::doubleTopRight);
    for (int r = top + 1; r < bottom; ++r) {
        s.printAt(r, left, std::string(1, glyph::doubleVertical));
        s.printAt(r, right, std::string(1, glyph::doubleVertical));
    }
    s.printAt(bottom, left, glyph::doubleBottomLeft + run + glyph::doubleBottomRight);
    // On the frame from row 1 to 25 the dividers fall on rows 3 and 23. clearWorkArea relies on
    // this: title on row 2, body on 4 to 22, hint on 24.
    if (dividers >= 1) {
        const std::string divider = glyph::doubleLeftTee + run + glyph::doubleRightTee;
        s.printAt(top + 2, left, divider);
        s.printAt(bottom - 2, left, divider);
    }
}

int centreText(Ui& ui, int row, int left, int right, int fg, int bg, std::string_view text) {
    // For 20 characters between columns 2 and 79 this is 2 + 38.5 - 10 = 30.5, which rounds to the
    // even 30.
    float start = float(left) + (float(right - left) / 2.0f - float(text.size()) / 2.0f);
    const int col = roundHalfEven(start);
    ui.screen.locate(row, col);
    ui.screen.showCursor(false);
    ui.screen.colour(fg, bg);
    ui.screen.print(text);
    return col;
}

void clearWorkArea(Ui& ui, WorkArea parts) {
    ui.textColour();
    ui.screen.showCursor(false);
    // 78 blanks fill columns 2 to 79 and leave the side borders standing.
    const std::string blanks(78, ' ');
    if (parts.title) ui.screen.printAt(2, 2, blanks);
    if (parts.body)
        for (int r = 4; r <= 22; ++r) ui.screen.printAt(r, 2, blanks);
    if (parts.hint) ui.screen.printAt(24, 2, blanks);
}

void clearBlock(Ui& ui, int top, int bottom, int left, int right) {
    ui.textColour();
    ui.screen.showCursor(false);
    const std::string blanks(std::max(0, right - left + 1), ' ');
    for (int r = top; r <= bottom; ++r) ui.screen.printAt(r, left, blanks);
}

void clearBlock(Ui& ui, const ScreenPlace& place) { clearBlock(ui, place.top, place.bottom, place.left, place.right); }

// Wheel turns become the codes the caller names. Only the code is returned, so an extended and an
// ordinary key with the same code cannot be told apart.
int waitKey(Ui& ui, int wheelUp, int wheelDown) {
    const Key k = ui.readKey();
    if (k.isPointer() && k.point.button == PointerButton::wheelUp) return wheelUp;
    if (k.isPointer() && k.point.button == PointerButton::wheelDown) return wheelDown;
    return k.code;
}

void drawStandardScreen(Ui& ui, std::string_view title, std::string_view hint) {
    drawCalculatorFrame(ui);
    showTitle(ui, title);
    showHint(ui, hint);
}

void drawCalculatorFrame(Ui& ui) {
    drawFrame(ui, 1, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 1);
    ui.textColour();
}

void showTitle(Ui& ui, std::string_view title) {
    centreText(ui, 2, 2, 79, colour::brightWhite, ui.scheme.textBack, title);
    ui.textColour();
}

void showHint(Ui& ui, std::string_view hint) { centreLine(ui, hintRow, hint); }

void showHint(Ui& ui, int row, std::string_view hint) {
    const int col = centreText(ui, row, 2, 79, ui.scheme.textFore, ui.scheme.textBack, hint);
    ui.textColour();
    // The column centreText really used is recorded, because HintLines::shows compares the text
    // cell by cell from there.
    if (row != hintRow) ui.hints.drawn(row, col, hint);
}

void centreLine(Ui& ui, int row, std::string_view text) {
    centreText(ui, row, 2, 79, ui.scheme.textFore, ui.scheme.textBack, text);
    ui.textColour();
}

// Cells from col to lastCol are not saved, so the text itself has to cover what stood there
// before. A figure is recognised again by its row and col alone.
void FigurePlaces::print(Ui& ui, int row, int col, int lastCol, std::string_view text) {
    Screen& s = ui.screen;
    auto place =
        std::find_if(places_.begin(), places_.end(), [&](const Place& p) { return p.row == row && p.col == col; });
    if (place == places_.end()) place = places_.insert(places_.end(), Place{row, col, {}});
    // Done before new cells are saved; otherwise the tail of the previous figure would be kept as
    // background.
    for (auto c = place->covered.rbegin(); c != place->covered.rend(); ++c) s.at(c->row, c->col) = c->cell;
    place->covered.clear();
    int r = row, c = col;
    for (char ch : text) {
        if (c > screenCols) {
            ++r;
            c = 1;
        }
        if (r > screenRows) break;  // the text screen would scroll; no figure stands that low
        if (Screen::inside(r, c)) {
            // The cell is saved before it is overwritten. With col 70, lastCol 75 and 14
            // characters, columns 76 to 80 and the first three of the next row are kept.
            if (r > row || c > lastCol) place->covered.push_back({r, c, s.at(r, c)});
            s.put(r, c, ch, s.attr());
        }
        ++c;
    }
    // Column screenCols + 1 is allowed, for a text that ends exactly in the last column.
    s.locate(std::min(r, screenRows), std::min(c, screenCols + 1));
}

}  // namespace ampworks
