// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "console/glyph.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

// Checks the drawing helpers, the key reader waitKey and FigurePlaces by calling them on a fresh
// Session and reading single cells or stretches of a row. Rows and columns count from 1 on a
// screen of 25 by 80. Clearing is tested by filling the screen with a letter first, so both what
// went and what stayed can be seen. FigurePlaces is the one with memory: the same object has to do
// all the printing at a place, since it puts back what the previous figure there covered.
TEST(CentreText, HalfColumnsGoToTheEvenNeighbour) {
    struct Case {
        int length;
        int start;
    };
    // The middle of columns 2 to 79 is 40.5 and half the length is taken off: 23 gives 29 exactly,
    // 22 gives 29.5 and so 30, 24 gives 28.5 and so 28. An empty text starts at 40.
    const Case cases[] = {{23, 29}, {22, 30}, {24, 28}, {21, 30}, {78, 2}, {0, 40}};
    for (const Case& c : cases) {
        Session f{monoPreset};
        const std::string text(size_t(c.length), 'x');
        centreText(f.ui, 2, 2, 79, 15, 1, text);
        if (c.length > 0) {
            EXPECT_EQ(f.ui.screen.at(2, c.start).ch, 'x') << c.length;
            EXPECT_EQ(f.ui.screen.at(2, c.start - 1).ch, ' ') << c.length;
            EXPECT_EQ(f.ui.screen.at(2, c.start).attr, makeAttr(15, 1));
        }
        // The cursor stops just after the text, and is placed even for an empty one.
        EXPECT_EQ(f.ui.screen.col(), c.start + c.length);
        EXPECT_FALSE(f.ui.screen.cursorVisible());
    }
}

// The last argument asks for the dividers: 0 draws none, 3 draws them two rows in from the top and
// the bottom, here rows 6 and 12 of a frame from 4 to 14.
TEST(DrawFrame, DividersOnlyWhenAsked) {
    Session f{monoPreset};
    drawFrame(f.ui, 1, 1, 25, 80, 7, 1, 0);
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(f.ui.screen.at(r, 2).ch, ' ') << r;
    EXPECT_EQ(f.ui.screen.at(1, 1).ch, std::uint8_t(glyph::doubleTopLeft));
    EXPECT_EQ(f.ui.screen.at(25, 80).ch, std::uint8_t(glyph::doubleBottomRight));
    EXPECT_EQ(f.ui.screen.at(13, 80).ch, std::uint8_t(glyph::doubleVertical));

    Session g{monoPreset};
    g.ui.screen.printAt(5, 5, "inside");
    drawFrame(g.ui, 4, 3, 14, 30, 7, 0, 3);
    // Columns 3 to 30 are 28 cells; the two tees take one each and leave 26 for the line.
    const std::string divider = glyph::doubleLeftTee + std::string(26, glyph::doubleHorizontal) + glyph::doubleRightTee;
    EXPECT_EQ(rowText(g.ui.screen, 6, 3, 30), divider);
    EXPECT_EQ(rowText(g.ui.screen, 12, 3, 30), divider);
    EXPECT_EQ(rowText(g.ui.screen, 5, 5, 10), "inside");  // the inside is not touched
    for (int r : {7, 8, 9, 10, 11, 13}) EXPECT_EQ(g.ui.screen.at(r, 3).ch, std::uint8_t(glyph::doubleVertical)) << r;
}

TEST(ClearWorkArea, LeavesTheFrameAlone) {
    Session f{monoPreset};
    f.ui.scheme = colourPreset;
    drawFrame(f.ui, 1, 1, 25, 80, 7, 1, 1);
    // Writes over the divider rows too, so it shows that rows 1, 3, 23 and 25 belong to no part
    // that gets cleared.
    for (int r = 1; r <= 25; ++r) f.ui.screen.printAt(r, 2, std::string(78, 'x'));
    // Only the parts named are cleared: title is row 2, hint is row 24, and the body, rows 4 to
    // 22, waits for the second call.
    clearWorkArea(f.ui, {.title = true, .hint = true});
    EXPECT_EQ(rowText(f.ui.screen, 2, 2, 79), std::string(78, ' '));
    EXPECT_EQ(rowText(f.ui.screen, 24, 2, 79), std::string(78, ' '));
    EXPECT_EQ(rowText(f.ui.screen, 10, 2, 79), std::string(78, 'x'));
    EXPECT_EQ(f.ui.screen.at(2, 1).ch, std::uint8_t(glyph::doubleVertical));
    EXPECT_EQ(f.ui.screen.at(2, 5).attr, makeAttr(7, 1));
    clearWorkArea(f.ui, {.body = true});
    for (int r = 4; r <= 22; ++r) EXPECT_EQ(rowText(f.ui.screen, r, 2, 79), std::string(78, ' ')) << r;
    for (int r : {1, 3, 23, 25}) EXPECT_EQ(rowText(f.ui.screen, r, 2, 79), std::string(78, 'x')) << r;
}

TEST(ClearBlock, BlanksTheRectangleInTextColours) {
    Session f{monoPreset};
    for (int r = 1; r <= 25; ++r) f.ui.screen.printAt(r, 1, std::string(80, 'x'));
    // Changed after the filling, so the blanks must take their colour from the scheme in force
    // when the block is cleared.
    f.ui.scheme = colourPreset;
    // The order is top, bottom, left, right, unlike drawFrame, which takes top, left, bottom,
    // right.
    clearBlock(f.ui, 19, 21, 42, 59);
    EXPECT_EQ(rowText(f.ui.screen, 20, 41, 60), "x" + std::string(18, ' ') + "x");
    EXPECT_EQ(rowText(f.ui.screen, 18, 42, 59), std::string(18, 'x'));
    EXPECT_EQ(rowText(f.ui.screen, 22, 42, 59), std::string(18, 'x'));
    EXPECT_EQ(f.ui.screen.at(19, 42).attr, makeAttr(7, 1));
}

// Up has the code 72, which is also the letter H, and F10 has 68, the letter D. A caller of
// waitKey cannot tell such pairs apart.
TEST(WaitKey, ExtendedAndOrdinaryCodesAreNotToldApart) {
    Session f{monoPreset};
    f.press(key::up).type("H").press({key::f10, key::esc});
    EXPECT_EQ(waitKey(f.ui), 72);
    EXPECT_EQ(waitKey(f.ui), 72);
    EXPECT_EQ(waitKey(f.ui), 68);
    EXPECT_EQ(waitKey(f.ui), 27);
}

TEST(FigurePlaces, AFigureIsPrintedWholeAndWhatItCoveredComesBack) {
    // a frame with one box side at (10, 60) around rows of dots
    const std::string side(1, glyph::doubleVertical), dots = ".";
    auto dotted = [](int n) { return std::string(size_t(n), '.'); };
    struct Case {
        const char* name;
        // The room of a figure is col to lastCol. It is what the caller blanks, not a limit on the
        // printing: a longer figure runs on past lastCol.
        int row, col, lastCol;
        std::string figure;
        std::vector<std::pair<int, std::string>> shown;  // rows it reaches, columns 1 to 80
    };
    const Case cases[] = {
        {"inside its room",
         10,
         72,
         78,
         " 3.1",
         {{10, side + dotted(58) + side + dotted(11) + " 3.1   " + dots + side}}},
        {"onto a box's side",
         10,
         49,
         59,
         "%$98890121216.00",
         {{10, side + dotted(47) + "%$98890121216.00" + dotted(15) + side}}},
        {"past column 80 onto the next row from column 1",
         10,
         72,
         78,
         "%99989992.0",
         {{10, side + dotted(58) + side + dotted(11) + "%99989992"}, {11, ".0" + dotted(77) + side}}},
        {"on the last row the rest has nowhere to go",
         25,
         72,
         78,
         "%99989992.0",
         {{25, glyph::doubleBottomLeft + std::string(70, glyph::doubleHorizontal) + "%99989992"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session f{monoPreset};
        for (int r = 1; r <= 25; ++r) f.ui.screen.printAt(r, 2, dotted(78));
        drawFrame(f.ui, 1, 1, 25, 80, 7, 0, 0);
        f.ui.screen.printAt(10, 60, side);
        f.ui.screen.colour(15, 1);
        // FigurePlaces does not blank the room; the caller does so before each print. The copy
        // below is taken after this, so it has blanks in the room.
        f.ui.screen.printAt(c.row, c.col, std::string(size_t(c.lastCol - c.col + 1), ' '));
        const Screen before = f.ui.screen;
        FigurePlaces places;
        places.print(f.ui, c.row, c.col, c.lastCol, c.figure);
        for (const auto& [row, text] : c.shown) EXPECT_EQ(rowText(f.ui.screen, row, 1, 80), text) << row;
        EXPECT_EQ(f.ui.screen.at(c.row, c.col + 1).attr, makeAttr(15, 1));
        // the next figure at that place is narrow: what the wide one covered is there again
        f.ui.screen.printAt(c.row, c.col, std::string(size_t(c.lastCol - c.col + 1), ' '));
        // The same object prints again: it first puts back what the wide figure covered beyond the
        // room, such as the box side at column 60 or the start of row 11.
        places.print(f.ui, c.row, c.col, c.lastCol, "1");
        EXPECT_EQ(f.ui.screen.at(c.row, c.col).ch, '1');
        // Goes over the whole screen, colours included, because a wide figure may have reached the
        // next row. Only the cell holding the "1" may differ.
        for (int r = 1; r <= 25; ++r)
            for (int col = 1; col <= 80; ++col)
                if (r != c.row || col != c.col) {
                    EXPECT_EQ(f.ui.screen.at(r, col), before.at(r, col)) << r << "," << col;
                }
    }
}

TEST(FigurePlaces, EachPlacePutsBackOnlyWhatItsOwnFigureCovered) {
    Session f{monoPreset};
    drawFrame(f.ui, 1, 1, 25, 80, 7, 0, 0);
    FigurePlaces places;
    // as the screens do: the room blanked, then the figure
    auto show = [&](int row, int col, std::string_view figure) {
        f.ui.screen.printAt(row, col, std::string(size_t(78 - col + 1), ' '));
        places.print(f.ui, row, col, 78, figure);
    };
    // Eleven characters from column 72: nine reach column 80 and ".0" goes on to row 11, over the
    // frame.
    show(10, 72, "%99989992.0");
    // Fourteen characters from column 71: ten fit on row 17 and "-02 " lands on row 18.
    show(17, 71, " 9.999999E-02 ");
    show(10, 72, " 3.0");  // the RCR place again; the other figure stands
    EXPECT_EQ(rowText(f.ui.screen, 10, 72, 80), " 3.0    \xBA");
    EXPECT_EQ(f.ui.screen.at(11, 1).ch, std::uint8_t(glyph::doubleVertical));
    EXPECT_EQ(rowText(f.ui.screen, 17, 71, 80), " 9.999999E");
    EXPECT_EQ(rowText(f.ui.screen, 18, 1, 4), "-02 ");
    // cells a figure did not cover are not its to put back, even when they changed since
    f.ui.screen.printAt(11, 5, "form");
    // An empty figure prints nothing but still puts back what the last one at this place covered.
    show(17, 71, "");
    EXPECT_EQ(f.ui.screen.at(17, 80).ch, std::uint8_t(glyph::doubleVertical));
    EXPECT_EQ(f.ui.screen.at(18, 1).ch, std::uint8_t(glyph::doubleVertical));
    EXPECT_EQ(rowText(f.ui.screen, 11, 5, 8), "form");
}

// Left and right clicks both come back as keys::pointer, without their position. The wheel gives
// PgUp and PgDn wherever the pointer stands, here in opposite corners.
TEST(WaitKey, AClickIsAKeyNoScreenLooksForAndTheWheelTurnsPages) {
    Session f{monoPreset};
    f.press({clickAt(5, 5), pointerKey({5, 5, PointerButton::right}), pointerKey({1, 1, PointerButton::wheelUp}),
             pointerKey({25, 80, PointerButton::wheelDown})});
    EXPECT_EQ(waitKey(f.ui), keys::pointer);
    EXPECT_EQ(waitKey(f.ui), keys::pointer);
    EXPECT_EQ(waitKey(f.ui), keys::pgUp);
    EXPECT_EQ(waitKey(f.ui), keys::pgDn);
}
