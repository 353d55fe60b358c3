// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "general/general_calc.h"
#include "general/pull_box.h"
#include "support/session.h"
#include "tables/electrical.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Checks the straight-pull and angle-pull box calculators at two levels: the compute functions are
// called directly and compared with worked figures, and the screens are driven by keystrokes
// through runGeneralCalc. A Session takes its keys before run is called. run then returns false
// when the keys give out while the calculator still waits, and true when Esc has left it. Checks
// through shown() and text() see the screen of the last wait for a key, while ui.screen holds what
// remains after the return.
void runStraightFromMenu(Ui& ui) { runGeneralCalc(ui, runStraightPull); }
void runAngleFromMenu(Ui& ui) { runGeneralCalc(ui, runAnglePull); }

}  // namespace

TEST(StraightPull, EachTradeSizeGivesEightTimesItsSize) {
    // Needs one entry per trade size. Items count from 1, so item 4, the 1 1/4 inch size, reads
    // lengths[3]: 1.25 x 8 = 10.
    const char* lengths[] = {"4", "6", "8", "10", "12", "16", "20", "24", "28", "32"};
    for (int item = 1; item <= pullBoxTradeSizes; ++item) {
        SCOPED_TRACE(item);
        const auto lines = straightPullLines(computeStraightPull(item));
        EXPECT_EQ(lines[0],
                  "Largest Conduit In End Of Box = " + std::string(tradeSizeLabel(item)) + " Inch Trade Size.");
        EXPECT_EQ(lines[1], std::string("Minimum Box Length For Straight Pull = ") + lengths[item - 1] + " Inches.");
        // Ties the list above to the size table's own diameters: .5 x 8 = 4 for the first size, 4
        // x 8 = 32 for the last.
        EXPECT_FLOAT_EQ(pullBoxTradeSize(item).diameter * 8, readNumber(lengths[item - 1]));
        EXPECT_FLOAT_EQ(pullBoxTradeSize(item).sixDiameters, pullBoxTradeSize(item).diameter * 6);
    }
    EXPECT_EQ(straightPullLines(computeStraightPull(4))[0], "Largest Conduit In End Of Box = 1 1/4 Inch Trade Size.");
    // An empty choice and the numbers just outside 1 to 10 are refused; -1 marks the empty one in
    // a failure message.
    for (std::optional<int> refused : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{11}})
        EXPECT_FALSE(parseStraightPull(refused)) << refused.value_or(-1);
    EXPECT_EQ(parseStraightPull(1), 1);
    EXPECT_EQ(parseStraightPull(10), 10);
}

TEST(StraightPull, ChoosingShowsTheBoxLength) {
    // With no keys queued the run stops at the list, before a size is chosen.
    Session choose;
    EXPECT_FALSE(choose.run(runStraightFromMenu));
    EXPECT_TRUE(matchesGolden("pull_straight_choose", choose.shown()));

    Session s;
    s.press({key::down, key::down, key::down, key::enter});
    EXPECT_FALSE(s.run(runStraightFromMenu));
    EXPECT_TRUE(matchesGolden("pull_straight_result", s.shown()));
    // The words start at column 14 here but at column 16 for the 4 inch size further down: the
    // label 1 1/4 is four characters longer and the line is centred.
    EXPECT_EQ(s.text(20, 13, 55), " Largest Conduit In End Of Box = 1 1/4 Inch Trade Size.");
    EXPECT_EQ(s.text(21, 15, 51), " Minimum Box Length For Straight Pull = 10 Inches. ");
    // Compares columns 2 to 79 as a whole, 15 + 47 + 16 cells, so that a leftover of an earlier
    // hint would fail.
    EXPECT_EQ(s.text(24, 2, 78),
              std::string(15, ' ') + "ENTER For Another Calculation       ESC To Quit" + std::string(16, ' '));
    EXPECT_EQ(s.ui.windows.open.size(), 1u);  // the list stays, showing the choice
    EXPECT_EQ(s.shown().at(10, 35).attr, 0x70);
}

TEST(StraightPull, AfterAResultOnlyEnterAndEscCount) {
    Session result;
    result.press({key::down, key::enter});
    result.run(runStraightFromMenu);

    // Other keys change nothing.
    Session others;
    others.press({key::down, key::enter}).type("xq ").press({key::up, key::down, key::f2, key::tab, key::home});
    EXPECT_FALSE(others.run(runStraightFromMenu));
    // Equal cells show that the extra keys neither moved the highlight nor altered the result; the
    // beep count then shows that they are ignored, not refused.
    EXPECT_TRUE(others.shown().cells() == result.shown().cells());
    EXPECT_EQ(others.beeps(), 0);

    // Enter starts again from the list, highlight on the first size.
    Session again;
    again.press({key::down, key::enter, key::enter});
    EXPECT_FALSE(again.run(runStraightFromMenu));
    Session fresh;
    fresh.run(runStraightFromMenu);
    EXPECT_TRUE(again.shown().cells() == fresh.shown().cells());
    EXPECT_EQ(again.ui.windows.open.size(), 1u);
    Session second;
    // Two rounds in one run: 3/4 inch first, then End jumps to the last size, whose result must
    // replace the first one.
    second.press({key::down, key::enter, key::enter, key::end, key::enter});
    second.run(runStraightFromMenu);
    EXPECT_EQ(second.text(20, 15, 51), " Largest Conduit In End Of Box = 4 Inch Trade Size.");
    EXPECT_EQ(second.text(21, 15, 50), " Minimum Box Length For Straight Pull = 32 Inches.");

    // Esc leaves, from the list or from a result, with every window closed.
    Session escList, escResult;
    escList.press({key::down, key::esc});
    escResult.press({key::down, key::enter, ordinaryKey('x'), key::esc});
    for (Session* s : {&escList, &escResult}) {
        EXPECT_TRUE(s->run(runStraightFromMenu));
        EXPECT_TRUE(s->ui.windows.open.empty());
        EXPECT_EQ(s->ui.screen.at(6, 33).ch, ' ');
    }
}

TEST(AnglePull, WorkedExamples) {
    struct Case {
        const char* name;
        std::array<float, 10> quantities;  // 1/2 to 4 inch
        const char* figure;
    };
    // The largest size counts six times for one raceway; its further raceways and the smaller ones
    // add their plain sizes. Three 3 inch and one 1 1/4 inch give 6 x 3 + 2 x 3 + 1.25 = 25.25,
    // and ninety-nine of each give 6 x 4 + 98 x 4 + 99 x 16 = 2000. Quantities left out of a list
    // are zero.
    const Case cases[] = {
        {"two 2 inch and three 1 inch", {0, 0, 3, 0, 0, 2}, " 17 x 17 "},
        {"one 4 inch", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, " 24 x 24 "},
        {"four 1/2 inch", {4}, " 4.5 x 4.5 "},
        {"one of the largest, the rest once each", {0, 0, 0, 1, 0, 0, 0, 1}, " 19.25 x 19.25 "},
        {"several of the largest", {0, 0, 0, 1, 0, 0, 0, 3}, " 25.25 x 25.25 "},
        {"the largest below empty bigger sizes", {1, 5}, " 8 x 8 "},
        {"ninety-nine of each", {99, 99, 99, 99, 99, 99, 99, 99, 99, 99}, " 2000 x 2000 "},
        {"nothing entered", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(anglePullFigure(computeAnglePull({c.quantities})), c.figure);
    }
}

namespace {

// Two 2 inch (field 6) and three 1 inch (field 3) raceways; the cursor ends on field 7.
Session& typeTwoAndThree(Session& s) { return s.entry("").entry("").entry("3").entry("").entry("").entry("2"); }

}  // namespace

TEST(AnglePull, ResultsScreen) {
    Session s;
    typeTwoAndThree(s);
    EXPECT_FALSE(s.run(runAngleFromMenu));
    EXPECT_TRUE(matchesGolden("pull_angle_result", s.shown()));
    EXPECT_EQ(s.text(20, 22, 40), "Minimum Box Size In Inches :  17 x 17   ");

    // Blank while nothing or only zeros are entered, and again once the quantities go.
    Session blank;
    blank.entry("0").entry("00").press(key::f5);
    blank.run(runAngleFromMenu);
    EXPECT_EQ(blank.text(20, 50, 30), std::string(30, ' '));
    Session cleared;
    // From field 7, Up and Backspace empty field 6, three more Ups reach field 3, and the last Up
    // leaves it, so that its emptied text counts too.
    typeTwoAndThree(cleared).press({key::up, key::backspace, key::up, key::up, key::up, key::backspace, key::up});
    cleared.run(runAngleFromMenu);
    EXPECT_EQ(cleared.text(20, 50, 30), std::string(30, ' '));
    EXPECT_EQ(cleared.beeps(), 0);

    // A wider result leaves nothing of a longer one behind.
    Session shorter;
    // One 1/2 inch and one 1 1/4 inch give 7.5 + .5 = 8; with field 4 emptied the 1/2 inch is
    // alone and gives 6 x .5 = 3.
    shorter.entry("1").entry("").entry("").entry("1").press({key::up, key::backspace, key::enter});
    shorter.run(runAngleFromMenu);
    EXPECT_EQ(shorter.text(20, 50, 30), "  3 x 3 " + std::string(22, ' '));
}

TEST(AnglePull, F2ShowsThePullBoxTableAndGivesTheScreenBack) {
    Session table;
    typeTwoAndThree(table).type("1").press(key::f2);
    EXPECT_FALSE(table.run(runAngleFromMenu));
    EXPECT_EQ(table.text(2, 26, 30), "STANDARD PULL & JUNCTION BOXES");

    Session after;
    // The 1 in field 7 has not been confirmed with Enter when F2 is pressed, yet it must count
    // once the table is closed.
    typeTwoAndThree(after).type("1").press({key::f2, key::enter});
    EXPECT_FALSE(after.run(runAngleFromMenu));
    EXPECT_TRUE(matchesGolden("pull_angle_after_f2", after.shown()));
    Session noTable;
    // F9 takes the place of F2 without opening the table, which gives the screen that the closed
    // table has to leave behind.
    typeTwoAndThree(noTable).type("1").press(key::f9);
    noTable.run(runAngleFromMenu);
    EXPECT_TRUE(after.shown().cells() == noTable.shown().cells());
    // one 2 1/2 inch raceway is now the largest: 15 + 2 x 2 + 3 x 1
    EXPECT_EQ(after.text(20, 51, 9), " 22 x 22 ");

    Session esc;
    typeTwoAndThree(esc).press(key::esc);
    EXPECT_TRUE(esc.run(runAngleFromMenu));
    EXPECT_TRUE(esc.ui.windows.open.empty());
}
