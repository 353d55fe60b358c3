// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/general_calc.h"
#include "general/pull_box.h"
#include "support/session.h"

using namespace ampworks;
using namespace ampworks::test;

// The entry draws the frame its calculators share before it starts the one chosen.
TEST(GeneralCalc, TheEntryDrawsTheSharedFrameFirst) {
    Session s;
    s.press(key::esc);
    // Being static, the screen can be filled by the inner lambda without a capture. It holds a
    // copy taken as the calculator starts, so nothing drawn later can alter what is checked.
    static Screen seen;
    EXPECT_TRUE(s.run([&](Ui& ui) { runGeneralCalc(ui, [](Ui& u) { seen = u.screen; }); }));
    EXPECT_EQ(s.keysRead(), 0);
    EXPECT_TRUE(s.ui.windows.open.empty());
    const Screen& screen = seen;
    EXPECT_EQ(rowText(screen, 1, 1, 1) + rowText(screen, 1, 80, 80), "\xC9\xBB");
    EXPECT_EQ(rowText(screen, 3, 1, 80), "\xCC" + std::string(78, '\xCD') + "\xB9");
    EXPECT_EQ(rowText(screen, 23, 1, 80), "\xCC" + std::string(78, '\xCD') + "\xB9");
    EXPECT_EQ(rowText(screen, 25, 1, 1) + rowText(screen, 25, 80, 80), "\xC8\xBC");
    // One row from each space between the frame's lines, plus two further ones, must be blank from
    // column 2 to 79, before a calculator writes there.
    for (int row : {2, 4, 12, 22, 24}) EXPECT_EQ(rowText(screen, row, 2, 79), std::string(78, ' ')) << row;
}

// The calculators' own texts and figures follow the colour scheme, also after a table shown
// on F2; the form and the pick list keep their fixed colours.
TEST(GeneralCalc, ScreensInTheSchemesColours) {
    ColourScheme scheme;
    scheme.textFore = 14;
    scheme.textBack = 1;
    // An attribute holds the background in its high digit and the foreground in its low one, so 14
    // on 1 is 0x1E. The title keeps bright white, 15, on the scheme's background; window and box
    // do not depend on the scheme.
    constexpr std::uint8_t text = 0x1E, title = 0x1F, window = 0x07, box = 0x70;
    struct Cell {
        int row, col;
        std::uint8_t attr;
    };
    struct Case {
        const char* name;
        void (*calculator)(Ui&);
        std::vector<Key> keys;
        std::vector<Cell> cells;
    };
    // Each case returns from at least one field, so that the figures are on the screen. Box fill
    // and angle pull also open the table with F2 and dismiss it with a space, so their cells are
    // checked after the screen was given back.
    const Case cases[] = {
        {"box fill",
         runBoxFill,
         {ordinaryKey('2'), key::enter, key::f2, key::space},
         {{1, 1, text},
          {2, 27, title},
          {16, 6, text},
          {16, 73, text},
          {20, 6, text},
          {21, 73, text},
          {24, 8, text},
          {6, 4, window},
          {6, 22, box}}},
        {"straight pull",
         runStraightPull,
         {key::down, key::enter},
         {{2, 18, title}, {20, 16, text}, {21, 16, text}, {24, 17, text}, {6, 33, window}, {8, 35, box}}},
        {"angle pull",
         runAnglePull,
         {ordinaryKey('3'), key::enter, key::f2, key::space},
         {{2, 16, title},
          {20, 22, text},
          {20, 52, text},
          {22, 11, text},
          {24, 12, text},
          {7, 33, window},
          {7, 43, box}}},
        {"cost to operate",
         runCostToOperate,
         {ordinaryKey('1'), key::enter},
         {{2, 33, title},
          {16, 21, text},
          {17, 23, text},
          {17, 58, text},
          {18, 58, text},
          {19, 30, text},
          {20, 58, text},
          {24, 24, text},
          {7, 21, window},
          {7, 55, box}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own session with the scheme, so no colours carry over from the
        // calculator before.
        Session s(scheme);
        s.press(c.keys);
        EXPECT_FALSE(s.run([&](Ui& ui) { runGeneralCalc(ui, c.calculator); }));
        for (const Cell& cell : c.cells)
            EXPECT_EQ(int(s.attr(cell.row, cell.col)), int(cell.attr)) << cell.row << "," << cell.col;
    }
}
