// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "console/glyph.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// A session in the colour preset whose screen shows something recognisable everywhere, in
// several colours.
struct PatternedSession : Session {
    // Moving one column changes the letter by 1 and one row by 7, so a cell restored from a
    // neighbouring place shows up. The colour is row + column, 2 to 105, so it never reaches the
    // modulus.
    PatternedSession() : Session(colourPreset) {
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                ui.screen.put(r, c, char('a' + (r * 7 + c) % 26), std::uint8_t((r + c) % 128));
    }
};

// The corners are those of the interior, both ends included; the border ring lies one cell outside
// them. Fields not set here keep the defaults of WindowSpec.
WindowSpec win(int number, int top, int left, int bottom, int right, int style, std::string title = "") {
    WindowSpec s;
    s.number = number;
    s.top = top;
    s.left = left;
    s.bottom = bottom;
    s.right = right;
    s.style = BorderStyle(style);
    s.title = std::move(title);
    return s;
}

}  // namespace

TEST(Windows, CloseGivesBackExactlyWhatWasCovered) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    openWindow(f.ui, win(1, 6, 16, 14, 65, 4));
    // Writes inside window 1 after it is open, so closing window 2 must bring back this text and
    // not merely the screen from before both windows.
    f.ui.screen.colour(0, 7);
    f.ui.screen.printAt(7, 20, "edit box");
    const Screen withForm = f.ui.screen;

    openWindow(f.ui, win(2, 10, 30, 16, 50, 1, "Pick"));
    // The position counts from 1 within the interior: row 2, column 3 in a window at 10, 30 is
    // screen row 11, column 32.
    windowLocate(f.ui, 2, 3);
    windowPrint(f.ui, "hello");
    EXPECT_EQ(rowText(f.ui.screen, 11, 32, 36), "hello");
    closeWindow(f.ui, 2);
    EXPECT_EQ(f.ui.screen.cells(), withForm.cells());

    closeWindow(f.ui, 1);
    EXPECT_EQ(f.ui.screen.cells(), before.cells());
    EXPECT_TRUE(f.ui.windows.open.empty());
}

TEST(Windows, CloseAllGoesNewestFirst) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    openWindow(f.ui, win(1, 5, 5, 15, 40, 3));
    openWindow(f.ui, win(2, 8, 20, 20, 60, 1));
    openWindow(f.ui, win(3, 2, 50, 6, 79, 1));
    // Number 0 closes all the windows. They overlap, so each one's saved cells may hold parts of
    // an older one; closing the oldest first would let a later restore paint those parts back.
    closeWindow(f.ui, 0);
    EXPECT_EQ(f.ui.screen.cells(), before.cells());
    EXPECT_EQ(nextFreeWindowNumber(f.ui), 1);
}

TEST(Windows, RingTitleAndShadow) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    openWindow(f.ui, win(1, 10, 21, 12, 40, 1, "Title"));
    // Border ring one cell outside the interior.
    EXPECT_EQ(f.ui.screen.at(9, 20).ch, std::uint8_t(glyph::singleTopLeft));
    EXPECT_EQ(f.ui.screen.at(13, 41).ch, std::uint8_t(glyph::singleBottomRight));
    EXPECT_EQ(rowText(f.ui.screen, 11, 21, 40), std::string(20, ' '));
    // " Title " (7) over a 20-wide interior: 21 + int(10 - 3.5) - 1 = 26.
    EXPECT_EQ(rowText(f.ui.screen, 9, 26, 32), " Title ");
    EXPECT_EQ(f.ui.screen.at(9, 26).attr, makeAttr(15, 0));
    // Shadow: columns 42-43 from row 10 to 13, row 14 from column 22 to 43; characters kept.
    for (int r = 10; r <= 13; ++r)
        for (int c : {42, 43}) {
            EXPECT_EQ(f.ui.screen.at(r, c).attr, 8) << r << "," << c;
            EXPECT_EQ(f.ui.screen.at(r, c).ch, before.at(r, c).ch);
        }
    // The shadow starts one row below and two columns right of the ring's top left corner. The
    // pattern's own colours at these three cells are 51, 35 and 58, so none could pass for the
    // shadow's 8 by chance.
    EXPECT_NE(f.ui.screen.at(9, 42).attr, 8);
    EXPECT_NE(f.ui.screen.at(14, 21).attr, 8);
    for (int c = 22; c <= 43; ++c) EXPECT_EQ(f.ui.screen.at(14, c).attr, 8) << c;
    EXPECT_NE(f.ui.screen.at(14, 44).attr, 8);
}

TEST(Windows, ShadowAtTheScreenEdgeIsCut) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    // The ring takes column 79 and row 24, which leaves column 80 and row 25 for the shadow; its
    // second column would be 81.
    openWindow(f.ui, win(1, 20, 60, 23, 78, 1));
    EXPECT_EQ(f.ui.screen.at(21, 80).attr, 8);  // only one shadow column fits
    EXPECT_EQ(f.ui.screen.at(25, 80).attr, 8);
    EXPECT_EQ(f.ui.screen.at(25, 61).attr, 8);
    closeWindow(f.ui, 1);
    EXPECT_EQ(f.ui.screen.cells(), before.cells());
}

// The ring must fit on the 25 by 80 screen, so an interior has to stay within rows 2 to 24 and
// columns 2 to 79. Each of the four windows breaks one limit, and is refused whole, not cut to
// fit.
TEST(Windows, RefusedRectanglesAndNumbers) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    openWindow(f.ui, win(1, 1, 10, 5, 20, 3));   // interior top 1
    openWindow(f.ui, win(1, 5, 1, 8, 20, 3));    // interior left 1
    openWindow(f.ui, win(1, 5, 10, 25, 20, 3));  // bottom 25
    openWindow(f.ui, win(1, 5, 10, 8, 80, 3));   // right 80
    EXPECT_TRUE(f.ui.windows.open.empty());
    EXPECT_EQ(f.ui.screen.cells(), before.cells());
    closeWindow(f.ui, 4);  // not open: nothing happens
    windowPrint(f.ui, "nothing");
    EXPECT_EQ(f.ui.screen.cells(), before.cells());
}

TEST(Windows, ReopeningANumberClosesItFirst) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    openWindow(f.ui, win(1, 5, 5, 10, 30, 4));
    // The second rectangle lies elsewhere, so the single close below can give back the whole
    // screen only if the first window was already removed here.
    openWindow(f.ui, win(1, 12, 40, 20, 70, 3));
    EXPECT_EQ(f.ui.windows.open.size(), 1u);
    closeWindow(f.ui, 1);
    EXPECT_EQ(f.ui.screen.cells(), before.cells());
}

TEST(Windows, PrintIsCutAtTheRightEdgeButAdvancesFully) {
    PatternedSession f;
    WindowSpec s = win(1, 5, 10, 8, 19, 3);
    s.textFore = 14;
    s.textBack = 1;
    openWindow(f.ui, s);
    // Interior column 7 is screen column 16, which leaves four cells up to column 19. "abcd" fits
    // and the border at column 20 is untouched, yet the print column moves by all six characters,
    // from 7 to 13.
    windowLocate(f.ui, 1, 7);
    windowPrint(f.ui, "abcdef");
    EXPECT_EQ(rowText(f.ui.screen, 5, 16, 20), std::string("abcd") + char(glyph::singleVertical));
    EXPECT_EQ(f.ui.screen.at(5, 16).attr, makeAttr(14, 1));
    EXPECT_EQ(f.ui.windows.open.back().printCol, 13);
}

TEST(DrawBox, BorderSetsFillAndLimits) {
    PatternedSession f;
    const Screen before = f.ui.screen;
    // Rows 3 to 4 leave no row between the two edges. The next two calls start at row 0 and end at
    // column 81, off the screen.
    drawBox(f.ui, 3, 3, 4, 10, 7, 0, singleBorder, true);  // too flat: nothing
    drawBox(f.ui, 0, 3, 8, 10, 7, 0, singleBorder, true);
    drawBox(f.ui, 3, 3, 8, 81, 7, 0, singleBorder, true);
    EXPECT_EQ(f.ui.screen.cells(), before.cells());

    drawBox(f.ui, 3, 3, 6, 10, 7, 0, "short", false);  // falls back to the single set, inside kept
    EXPECT_EQ(rowText(f.ui.screen, 3, 3, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(rowText(f.ui.screen, 4, 4, 9), rowText(before, 4, 4, 9));
    // The cursor is left on the first cell inside the box, one down and one right of its corner.
    EXPECT_EQ(f.ui.screen.row(), 4);
    EXPECT_EQ(f.ui.screen.col(), 4);

    drawBox(f.ui, 10, 10, 13, 20, 7, 0, doubleBorder, true);
    EXPECT_EQ(rowText(f.ui.screen, 11, 10, 20), "\xBA         \xBA");
    EXPECT_EQ(rowText(f.ui.screen, 13, 10, 11), "\xC8\xCD");
}

TEST(ScreenBlocks, SaveAndRestoreAnywhere) {
    PatternedSession f;
    ScreenBlock b = saveScreenBlock(f.ui, 1, 1, 25, 80);
    EXPECT_EQ(b.rows, 25);
    EXPECT_EQ(b.cols, 80);
    const Screen before = f.ui.screen;
    // Wipes the screen so that the comparison below can succeed only through the restore.
    f.ui.screen.clear();
    restoreScreenBlock(f.ui, 1, 1, b);
    EXPECT_EQ(f.ui.screen.cells(), before.cells());

    ScreenBlock small = saveScreenBlock(f.ui, 2, 3, 4, 8);
    // The block is 3 rows by 6 columns and lands on rows 20 to 22, columns 70 to 75, so row 21
    // must match source row 3.
    restoreScreenBlock(f.ui, 20, 70, small);
    EXPECT_EQ(rowText(f.ui.screen, 21, 70, 75), rowText(before, 3, 3, 8));
    restoreScreenBlock(f.ui, 24, 78, small);  // would pass the edge: ignored
    EXPECT_EQ(rowText(f.ui.screen, 24, 78, 80), rowText(before, 24, 78, 80));

    // A block reaching off the screen on any side is not trimmed: the save gives an empty block.
    // These calls try row 0, row 26 and column 81.
    EXPECT_TRUE(saveScreenBlock(f.ui, 0, 1, 5, 5).empty());
    EXPECT_TRUE(saveScreenBlock(f.ui, 1, 1, 26, 5).empty());
    EXPECT_TRUE(saveScreenBlock(f.ui, 1, 1, 5, 81).empty());
}
