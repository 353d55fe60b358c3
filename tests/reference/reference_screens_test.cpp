// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/glyph.h"
#include "reference/ampere_tables.h"
#include "reference/device_box_table.h"
#include "reference/pull_box_table.h"
#include "reference/reference_tables.h"
#include "reference/underground_cover.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// A table as the Reference menu shows it, through the entry that draws the heading first.
std::function<void(Ui&)> table(void (*screen)(Ui&)) {
    // The function pointer is captured by value, so the returned callable stays valid after this
    // call ends. A null pointer is passed on unchanged, which the test of the entry without a
    // table relies on.
    return [screen](Ui& ui) { showReferenceTable(ui, screen); };
}
// The device box and pull box tables are called directly, not through showReferenceTable. Wrapping
// them in the same std::function type lets them stand in one list with the results of table().
const std::function<void(Ui&)> deviceBoxes = [](Ui& ui) { showDeviceBoxTable(ui); };
const std::function<void(Ui&)> pullBoxes = [](Ui& ui) { showPullBoxTable(ui); };

// Runs the screen on a fresh mono session and returns its final screen by value, so the result
// outlives the session. What run() returns is dropped, so this serves both screens that are still
// waiting and screens that have returned. With no keys it gives the first page.
Screen screenAfter(const std::function<void(Ui&)>& screen, const std::vector<Key>& keys) {
    Session s(monoPreset);
    s.press(keys).run(screen);
    return s.ui.screen;
}

// n must not be negative, since the cast to std::size_t would turn it into a huge length.
std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

// One page of one table: how to reach it, and the golden it is compared with.
struct PageCase {
    const char* golden;
    std::function<void(Ui&)> screen;
    std::vector<Key> keys;  // leads to the page and leaves the screen waiting there
};

// The one list of pages behind both the golden test and the colour test. The colour test pairs its
// title columns with these entries by position, so adding, removing or reordering a page here
// needs the same change there.
const std::vector<PageCase>& pageCases() {
    // Built on the first call and kept from then on, so references to its entries stay valid after
    // the function returns.
    static const std::vector<PageCase> cases = {
        {"reference_device_box", deviceBoxes, {}},
        {"reference_pull_box", pullBoxes, {}},
        {"reference_fuse_breaker", table(showFuseBreakerSizes), {}},
        {"reference_equipment_grounding", table(showEquipmentGrounding), {}},
        {"reference_electrode_conductor", table(showElectrodeConductors), {}},
        {"reference_kw_page1", table(showKilowattToAmpereTable), {}},
        {"reference_kw_page2", table(showKilowattToAmpereTable), {key::pgDn}},
        {"reference_transformer_page1", table(showTransformerAmpereTable), {}},
        {"reference_transformer_page2", table(showTransformerAmpereTable), {key::pgDn}},
        {"reference_transformer_page3", table(showTransformerAmpereTable), {key::pgDn, key::pgDn}},
        {"reference_transformer_page4", table(showTransformerAmpereTable), {key::pgDn, key::pgDn, key::pgDn}},
        {"reference_cover", table(showUndergroundCover), {}},
        {"reference_cover_help", table(showUndergroundCover), {key::space}},
    };
    return cases;
}

}  // namespace

TEST(ReferenceScreens, EveryPageMatchesItsGolden) {
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.golden);
        Session s(monoPreset);
        // False means the keys ran out while the screen was still waiting, so what is compared
        // next is the page the user would be looking at.
        EXPECT_FALSE(s.press(c.keys).run(c.screen));
        EXPECT_TRUE(matchesGolden(c.golden, s.ui.screen));
        EXPECT_FALSE(s.ui.screen.cursorVisible());
    }
}

// Titles are bright white on the background, everything else (frame, page indicator,
// hints) plain text colour; the underground cover pages have no title at all.
TEST(ReferenceScreens, ColoursFollowTheSchemeOnEveryPage) {
    struct Title {
        int first, last;  // row 2 columns in colour 15; 0 for none
    };
    // In the order of pageCases(). The range covers the letters without the blank on either side:
    // " DEVICE BOX CAPACITIES " fills columns 29 to 51, so its title runs from 30 to 50 and the
    // two blanks keep the plain text colour.
    const std::vector<Title> titles = {{30, 50}, {26, 55}, {26, 54}, {20, 61}, {18, 61}, {32, 49}, {32, 49},
                                       {28, 52}, {28, 52}, {28, 52}, {28, 52}, {0, 0},   {0, 0}};
    // This has to stop the test, because the loop below runs over titles and uses the same index
    // in pageCases(); a longer titles list would read past its end.
    ASSERT_EQ(titles.size(), pageCases().size());
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const PageCase& c = pageCases()[i];
            SCOPED_TRACE(std::string(c.golden) + (scheme == colourPreset ? " colour" : " mono"));
            Session s(scheme);
            s.press(c.keys).run(c.screen);
            // Counts all the mismatched cells of the page, while only the first three are reported
            // one by one, so a page in the wrong colour doesn't flood the output.
            int wrong = 0;
            for (int r = 1; r <= screenRows; ++r)
                for (int col = 1; col <= screenCols; ++col) {
                    // Columns are counted from 1, so the {0, 0} of a page without a title matches
                    // no cell.
                    const bool title = r == 2 && col >= titles[i].first && col <= titles[i].last;
                    const std::uint8_t want = makeAttr(title ? 15 : scheme.textFore, scheme.textBack);
                    if (s.ui.screen.at(r, col).attr != want && wrong++ < 3)
                        ADD_FAILURE() << "attribute at row " << r << " column " << col;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Two pages are compared with goldens in the colour preset as well; for the other pages the
// attribute test above is the check on colour.
TEST(ReferenceScreens, ColourPresetGoldens) {
    Session fuses(colourPreset);
    fuses.run(table(showFuseBreakerSizes));
    EXPECT_TRUE(matchesGolden("reference_fuse_breaker_colour", fuses.ui.screen));
    Session cover(colourPreset);
    cover.run(table(showUndergroundCover));
    EXPECT_TRUE(matchesGolden("reference_cover_colour", cover.ui.screen));
}

// Whatever the first key is, Esc and paging keys included, it must end the call. The 'z' queued
// behind it shows that no second key is taken: it has to be still pending afterwards.
TEST(ReferenceScreens, SinglePageTablesConsumeExactlyOneKey) {
    const std::vector<std::function<void(Ui&)>> screens = {deviceBoxes, pullBoxes, table(showFuseBreakerSizes),
                                                           table(showEquipmentGrounding),
                                                           table(showElectrodeConductors)};
    // F1, PgDn and Up are here to show that such a key counts as a single one, leaving no second
    // part behind for the caller to read.
    for (Key first : {ordinaryKey('x'), key::esc, key::f1, key::pgDn, key::up}) {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "screen " << i << " key " << first.code);
            Session s(monoPreset);
            EXPECT_TRUE(s.press({first, ordinaryKey('z')}).run(screens[i]));
            EXPECT_EQ(s.keysRead(), 1);
            EXPECT_EQ(s.pending(), 1);
            // The table stays on screen for the caller.
            EXPECT_EQ(s.ui.screen.cells(), screenAfter(screens[i], {}).cells());
        }
    }
}

// With a null table the entry must return by itself. In the first block a key is waiting, and the
// zero from keysRead() proves that the return didn't depend on it.
TEST(ReferenceScreens, TheEntryWithoutATableLeavesOnlyTheFramedHeading) {
    {
        Session s(monoPreset);
        EXPECT_TRUE(s.press(ordinaryKey('z')).run(table(nullptr)));
        EXPECT_EQ(s.keysRead(), 0);
        EXPECT_TRUE(matchesGolden("reference_unknown_code", s.ui.screen));
    }
    // The screen returns before it asks for a key, so its heading is read off the screen itself.
    Session s(monoPreset);
    s.run(table(nullptr));
    const Screen& screen = s.ui.screen;
    // rowText takes the first and last column, while Session::text takes a start column and a
    // length. Here 29 to 52 are the 24 characters of the heading with its two blanks.
    EXPECT_EQ(rowText(screen, 2, 29, 52), " QUICK REFERENCE TABLES ");
    EXPECT_EQ(screen.at(2, 30).attr, makeAttr(15, 0));
    EXPECT_EQ(rowText(screen, 24, 2, 79), blanks(78));
    // Rows 4 to 22 lie between the rules in rows 3 and 23, whose ends are checked below; columns 2
    // to 79 leave out the frame.
    for (int r = 4; r <= 22; ++r) EXPECT_EQ(rowText(screen, r, 2, 79), blanks(78)) << r;
    EXPECT_EQ(char(screen.at(3, 1).ch), glyph::doubleLeftTee);
    EXPECT_EQ(char(screen.at(23, 80).ch), glyph::doubleRightTee);
}

// The expected strings include the blanks around a figure, which fixes where it starts and ends: "
// 12.5 " read from column 30 puts its digits in columns 31 to 34, and " 7.5 " read from column 31
// ends in 34 too.
TEST(DeviceBoxTable, ColumnsAndBlankRows) {
    Session s(monoPreset);
    s.run(deviceBoxes);
    EXPECT_EQ(s.text(2, 29, 23), " DEVICE BOX CAPACITIES ");
    EXPECT_EQ(s.text(24, 28, 25), " Press any key to Return ");
    EXPECT_EQ(s.text(5, 31, 5), "Cubic");
    EXPECT_EQ(s.text(5, 72, 5), "Cubic");
    EXPECT_EQ(s.text(6, 4, 22), "Metal Device Box Type:");
    EXPECT_EQ(s.text(6, 45, 22), "Metal Device Box Type:");
    EXPECT_EQ(s.text(6, 31, 6), "Inches");
    EXPECT_EQ(s.text(6, 72, 6), "Inches");
    // The rules are 33 dashes with a blank at each end, so the left one fills columns 4 to 36 and
    // the right one 45 to 77.
    EXPECT_EQ(s.text(7, 3, 35), " " + std::string(33, '-') + " ");
    EXPECT_EQ(s.text(7, 44, 35), " " + std::string(33, '-') + " ");
    // Capacities end in columns 34 and 77; the one three-character figure starts a column later.
    EXPECT_EQ(s.text(9, 30, 6), " 12.5 ");
    EXPECT_EQ(s.text(18, 31, 5), " 7.5 ");
    EXPECT_EQ(s.text(18, 4, 20), "3 x 2 x 1 1/2 Device");
    EXPECT_EQ(s.text(17, 45, 26), "FS 1 3/4 single cover/gang");
    EXPECT_EQ(s.text(20, 73, 6), " 24.0 ");
    EXPECT_EQ(s.text(12, 73, 6), " 10.3 ");
    for (int r : {4, 8, 21, 22}) EXPECT_EQ(s.text(r, 2, 78), blanks(78)) << r;
}

// Recomputes each volume from the size printed beside it, so a wrong figure in either shows up
// without a second copy of the table in the test.
TEST(PullBoxTable, VolumesAreTheProductsOfTheirSizes) {
    Session s(monoPreset);
    s.run(pullBoxes);
    EXPECT_EQ(s.text(2, 25, 32), " STANDARD PULL & JUNCTION BOXES ");
    EXPECT_EQ(s.text(24, 28, 25), " Press Any Key To Return ");
    EXPECT_EQ(s.text(5, 5, 8), "Box size");
    EXPECT_EQ(s.text(5, 19, 16), "Volume (Cu. In.)");
    EXPECT_EQ(s.text(5, 60, 16), "Volume (Cu. In.)");
    EXPECT_EQ(s.text(6, 4, 32), " " + std::string(30, '-') + " ");
    EXPECT_EQ(s.text(6, 45, 32), " " + std::string(30, '-') + " ");
    // The first dimension is right-aligned in columns 5 and 6, so a one-digit size starts with a
    // blank.
    EXPECT_EQ(s.text(7, 5, 2), " 4");
    EXPECT_EQ(s.text(17, 5, 2), "10");
    // std::stoi skips leading blanks and stops at the first character that isn't a digit, so six
    // columns may include blanks after the number. A field with no number at all makes it throw.
    auto number = [&](int row, int col) { return std::stoi(s.text(row, col, 6)); };
    int boxes = 0;
    // Fifteen rows with a box on the left and one on the right make the 30 counted below, so no
    // place in the grid may be empty.
    for (int r = 7; r <= 21; ++r)
        for (auto [sizeCol, volumeCol] : {std::pair{5, 25}, std::pair{46, 65}}) {
            int a = 0, b = 0, c = 0;
            // All three dimensions must be read before going on; otherwise the product below would
            // use the zeros the variables start with.
            ASSERT_EQ(std::sscanf(s.text(r, sizeCol, 12).c_str(), "%d x %d x %d", &a, &b, &c), 3) << r;
            // A character in the volume column and a blank just before it mean that the volumes
            // are left-aligned, each starting exactly there.
            EXPECT_NE(s.ch(r, volumeCol), ' ') << r;
            EXPECT_EQ(s.ch(r, volumeCol - 1), ' ') << r;
            EXPECT_EQ(number(r, volumeCol), a * b * c) << "row " << r << " column " << volumeCol;
            ++boxes;
        }
    EXPECT_EQ(boxes, 30);
    for (int r : {4, 22}) EXPECT_EQ(s.text(r, 2, 78), blanks(78)) << r;
}

TEST(FuseBreakerTable, CellsAndHint) {
    Session s(monoPreset);
    s.run(table(showFuseBreakerSizes));
    EXPECT_EQ(s.text(2, 25, 31), " STANDARD FUSE & BREAKER SIZES ");
    EXPECT_EQ(s.text(24, 29, 24), " Press Any Key For Menu ");
    // The asterisk keeps its column whatever the length of the rating: "1  *" and "10 *" both
    // start in column 13 and both put it in column 16.
    EXPECT_EQ(s.text(6, 13, 4), "1  *");
    EXPECT_EQ(s.text(12, 13, 4), "10 *");
    EXPECT_EQ(s.text(10, 52, 7), " 601 * ");
    EXPECT_EQ(s.text(18, 62, 6), " 6000 ");
    EXPECT_EQ(s.text(14, 12, 4), " 15 ");
    EXPECT_EQ(s.text(21, 13, 20), "*  Fuse Rating Only.");
    // The ratings stand in every other row from 6 to 18, so the odd rows between them must stay
    // blank, as must the rows around the note in row 21.
    for (int r : {4, 5, 7, 9, 11, 13, 15, 17, 19, 20, 22}) EXPECT_EQ(s.text(r, 2, 78), blanks(78)) << r;
}

TEST(EquipmentGroundingTable, Columns) {
    Session s(monoPreset);
    s.run(table(showEquipmentGrounding));
    EXPECT_EQ(s.text(2, 19, 44), " MINIMUM SIZE EQUIPMENT GROUNDING CONDUCTOR ");
    EXPECT_EQ(s.text(24, 29, 24), " Press any key for menu ");
    EXPECT_EQ(s.text(5, 50, 4), "Size");
    EXPECT_EQ(s.text(6, 34, 37), " " + std::string(35, '-') + " ");
    EXPECT_EQ(s.text(7, 35, 13), "Copper Wire #");
    EXPECT_EQ(s.text(7, 58, 12), "Alum. Wire #");
    // This rule runs the whole way between the frame sides, without the blank ends of the shorter
    // one in row 6.
    EXPECT_EQ(s.text(8, 2, 78), std::string(78, '-'));
    EXPECT_EQ(s.text(9, 2, 78), blanks(78));
    // Ratings end in column 14.
    EXPECT_EQ(s.text(10, 12, 4), " 15 ");
    EXPECT_EQ(s.text(21, 11, 5), " 800 ");
    // Plain sizes end in one column, so " 14 " is read from 39 and " 8 " from 40, both ending in
    // 41. A size such as 1/0 starts where the two-digit ones do and runs one column further. The
    // aluminum sizes follow the same pattern, with plain sizes ending in 65.
    EXPECT_EQ(s.text(10, 39, 4), " 14 ");
    EXPECT_EQ(s.text(15, 40, 3), " 8 ");
    EXPECT_EQ(s.text(21, 39, 5), " 1/0 ");
    EXPECT_EQ(s.text(11, 63, 4), " 10 ");
    EXPECT_EQ(s.text(12, 64, 3), " 8 ");
    EXPECT_EQ(s.text(19, 63, 5), " 1/0 ");
}

// A range too long for its column goes on in the next row: "Over 3/0 thru" in row 15 is completed
// by "350 mcm" in row 16.
TEST(ElectrodeConductorTable, RangesOverTwoRows) {
    Session s(monoPreset);
    s.run(table(showElectrodeConductors));
    EXPECT_EQ(s.text(2, 17, 46), " GROUNDING ELECTRODE CONDUCTOR FOR AC SYSTEMS ");
    EXPECT_EQ(s.text(24, 29, 24), " Press any key for menu ");
    EXPECT_EQ(s.text(8, 25, 11), "Aluminum or");
    EXPECT_EQ(s.text(9, 68, 11), "Copper Clad");
    EXPECT_EQ(s.text(10, 69, 8), "Aluminum");
    EXPECT_EQ(s.text(15, 2, 15), " Over 3/0 thru ");
    EXPECT_EQ(s.text(15, 24, 14), " Over 250 mcm ");
    EXPECT_EQ(s.text(16, 2, 10), "  350 mcm ");
    EXPECT_EQ(s.text(16, 25, 14), " thru 500 mcm ");
    // The second row of a range carries only the rest of the range texts; from column 39 to the
    // frame it must be empty.
    EXPECT_EQ(s.text(16, 39, 41), blanks(41));
    EXPECT_EQ(s.text(20, 3, 14), " thru 1100 mcm");
    EXPECT_EQ(s.text(19, 52, 5), " 2/0 ");
    EXPECT_EQ(s.text(21, 71, 9), " 250 mcm ");
}

TEST(KilowattTable, DecimalPointAndRightAlignedColumns) {
    Session s(monoPreset);
    s.run(table(showKilowattToAmpereTable));
    EXPECT_EQ(s.text(2, 31, 20), " KW TO AMPERE TABLE ");
    EXPECT_EQ(s.text(2, 63, 13), " Page 1 of 2 ");
    EXPECT_EQ(s.text(24, 18, 45), " Press ESC To Quit            PgDn To Scroll ");
    EXPECT_EQ(s.text(6, 34, 12), "Single Phase");
    EXPECT_EQ(s.text(7, 2, 78), std::string(78, '_'));
    EXPECT_EQ(s.text(9, 2, 78), std::string(78, '-'));
    // kW figures: the point in column 7, whole numbers ending in column 6.
    const std::vector<std::pair<int, std::string>> kw = {{11, "    .5 "}, {12, "    .75"}, {13, "   1   "},
                                                         {17, "   7.5 "}, {18, "  10   "}, {21, " 100   "}};
    for (const auto& [row, cells] : kw) EXPECT_EQ(s.text(row, 3, 7), cells) << row;
    // The ampere figures are right-aligned: "  4.2 " read from column 19 and " 208.4 " read from
    // 18 both end in column 23. The other columns end in 40, 57 and 74, 17 apart.
    EXPECT_EQ(s.text(11, 19, 6), "  4.2 ");
    EXPECT_EQ(s.text(19, 18, 7), " 208.4 ");
    EXPECT_EQ(s.text(21, 35, 7), " 480.8 ");
    EXPECT_EQ(s.text(21, 52, 7), " 416.7 ");
    EXPECT_EQ(s.text(21, 69, 7), " 361.1 ");
    EXPECT_EQ(s.text(10, 2, 78), blanks(78));

    Session p2(monoPreset);
    p2.press(key::pgDn).run(table(showKilowattToAmpereTable));
    EXPECT_EQ(p2.text(2, 63, 13), " Page 2 of 2 ");
    EXPECT_EQ(p2.text(6, 34, 13), " Three Phase ");
    EXPECT_EQ(p2.text(5, 25, 31), "Ampere Ratings, Resistive Loads");
    // The pieces add up to 78 columns (8+2+15+4+16+4+16+4+9), so the whole heading row is
    // compared, gaps included.
    EXPECT_EQ(p2.text(8, 2, 78),
              blanks(8) + "KW" + blanks(15) + "208v" + blanks(16) + "240v" + blanks(16) + "480v" + blanks(9));
    // On this page the kW figures are left-aligned from column 10, with no decimal point to line
    // up as on page 1.
    EXPECT_EQ(p2.text(11, 9, 3), " 1 ");
    EXPECT_EQ(p2.text(20, 9, 5), " 100 ");
    EXPECT_EQ(p2.text(20, 24, 7), " 278.0 ");
    EXPECT_EQ(p2.text(20, 44, 7), " 240.9 ");
    EXPECT_EQ(p2.text(20, 64, 7), " 120.5 ");
    // Page 1 has its 100 kW figures in row 21 while this page ends in row 20, so paging forward
    // must clear the row and leave nothing of page 1 behind.
    EXPECT_EQ(p2.text(21, 2, 78), blanks(78));
    EXPECT_EQ(p2.text(24, 18, 45), " Press ESC To Quit            PgUp To Scroll ");
}

TEST(KilowattTable, Paging) {
    const Screen page1 = screenAfter(table(showKilowattToAmpereTable), {});
    const Screen page2 = screenAfter(table(showKilowattToAmpereTable), {key::pgDn});
    // If the two pages were equal, the cases below couldn't tell a page turn from an ignored key.
    ASSERT_NE(page1.cells(), page2.cells());
    struct Case {
        const char* name;
        std::vector<Key> keys;
        // A reference, not a copy: it must be bound to a screen that outlives the list, such as
        // the locals above, and not to a temporary.
        const Screen& expected;
    };
    // The two capital letters page because PgDn and PgUp carry the codes 81 and 73, which are also
    // the character codes of 'Q' and 'I', and the page turn goes by the code alone.
    const std::vector<Case> cases = {
        {"PgUp on page 1 is ignored", {key::pgUp}, page1},
        {"other keys are ignored", {ordinaryKey('x'), key::down, key::enter}, page1},
        {"PgDn on page 2 is ignored", {key::pgDn, key::pgDn}, page2},
        {"back to page 1 as first drawn", {key::pgDn, key::pgUp}, page1},
        {"there and back twice", {key::pgDn, key::pgUp, key::pgDn, key::pgUp}, page1},
        {"capital Q pages forward", {ordinaryKey('Q')}, page2},
        {"capital I pages back", {ordinaryKey('Q'), ordinaryKey('I')}, page1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session waiting(monoPreset);
        // None of the keys may end the call, so it has to be still waiting when they run out.
        EXPECT_FALSE(waiting.press(c.keys).run(table(showKilowattToAmpereTable)));
        EXPECT_EQ(waiting.ui.screen.cells(), c.expected.cells());
        // Esc then leaves at once, the page still on screen, with every key consumed.
        Session leaving(monoPreset);
        EXPECT_TRUE(leaving.press(c.keys).press(key::esc).run(table(showKilowattToAmpereTable)));
        EXPECT_EQ(leaving.pending(), 0);
        EXPECT_EQ(leaving.ui.screen.cells(), c.expected.cells());
    }
}

TEST(TransformerTable, FiguresEndInTheirColumns) {
    // digit is the page number expected in the title, lastRow the last row with figures, and ends
    // the column in which each ampere column has its last digit.
    struct Page {
        std::vector<Key> keys;
        char digit;
        int lastRow;
        std::vector<int> ends;
    };
    // The column ends differ from page to page, so each page lists its own. Page 2 is shorter,
    // with 12 rows of figures (9 to 20) against 14 on the others.
    const std::vector<Page> pages = {
        {{}, '1', 22, {15, 26, 36, 45, 55, 66, 77}},
        {{key::pgDn}, '2', 20, {15, 25, 35, 46, 57, 68, 78}},
        {{key::pgDn, key::pgDn}, '3', 22, {16, 26, 36, 45, 55, 65, 75}},
        {{key::pgDn, key::pgDn, key::pgDn}, '4', 22, {15, 24, 34, 44, 54, 64, 74}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.digit);
        Session s(monoPreset);
        s.press(p.keys).run(table(showTransformerAmpereTable));
        EXPECT_EQ(s.text(2, 27, 27), " TRANSFORMER KVA - AMPERES ");
        EXPECT_EQ(s.text(2, 63, 13), std::string(" Page ") + p.digit + " of 4 ");
        EXPECT_EQ(s.text(24, 12, 57), " Press ESC For Menu         Page Up, Page Down To Scroll ");
        // Pages 1 and 2 are single phase, 3 and 4 three phase. "Three Phase" is one letter
        // shorter, so the blank after it pads the text to the same 33 columns and shows that no
        // letter of the longer heading is left over.
        EXPECT_EQ(s.text(5, 24, 33),
                  p.digit <= '2' ? "Line Ampere Ratings, Single Phase" : "Line Ampere Ratings, Three Phase ");
        EXPECT_EQ(s.text(7, 2, 4), " KVA");
        EXPECT_EQ(s.text(8, 2, 78), std::string(78, '-'));
        for (int r = 9; r <= p.lastRow; ++r) {
            EXPECT_NE(s.ch(r, 3), ' ') << r;
            // Every figure has two decimals and ends in its column.
            for (int end : p.ends) {
                // With two decimals the point is two columns before the end. On page 3 the first
                // column ends in 16, so 25.01 has its point in 14, its decimals in 15 and 16 and a
                // blank in 17.
                EXPECT_EQ(s.ch(r, end - 2), '.') << "row " << r << " end " << end;
                EXPECT_NE(s.ch(r, end), ' ') << "row " << r << " end " << end;
                EXPECT_EQ(s.ch(r, end + 1), ' ') << "row " << r << " end " << end;
            }
        }
        // Does work for page 2 alone, where rows 21 and 22 must have been cleared of the figures
        // page 1 shows there. For the other pages lastRow is 22 and the loop doesn't run.
        for (int r = p.lastRow + 1; r <= 22; ++r) EXPECT_EQ(s.text(r, 2, 78), blanks(78)) << r;
        for (int r : {4, 6}) EXPECT_EQ(s.text(r, 2, 78), blanks(78)) << r;
    }
    Session page3(monoPreset);
    page3.press({key::pgDn, key::pgDn}).run(table(showTransformerAmpereTable));
    EXPECT_EQ(page3.text(10, 11, 7), " 25.01 ");
    EXPECT_EQ(page3.text(22, 2, 5), " 2000");
}

TEST(TransformerTable, Paging) {
    // The blank screen at index 0 is a filler, so that page[n] is page n and the expected numbers
    // below serve directly as indexes.
    std::vector<Screen> page = {Screen{}};
    const std::vector<std::vector<Key>> toPage = {
        {}, {key::pgDn}, {key::pgDn, key::pgDn}, {key::pgDn, key::pgDn, key::pgDn}};
    for (const std::vector<Key>& keys : toPage) page.push_back(screenAfter(table(showTransformerAmpereTable), keys));
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int expected;
    };
    const std::vector<Case> cases = {
        {"PgUp on page 1 is ignored", {key::pgUp}, 1},
        {"PgDn on page 4 is ignored", {key::pgDn, key::pgDn, key::pgDn, key::pgDn}, 4},
        {"other keys are ignored", {ordinaryKey('x'), key::home, key::space}, 1},
        {"back one page", {key::pgDn, key::pgDn, key::pgUp}, 2},
        {"back to page 1 as first drawn", {key::pgDn, key::pgDn, key::pgDn, key::pgUp, key::pgUp, key::pgUp}, 1},
        {"capital Q and I page like PgDn and PgUp", {ordinaryKey('Q'), ordinaryKey('Q'), ordinaryKey('I')}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session waiting(monoPreset);
        EXPECT_FALSE(waiting.press(c.keys).run(table(showTransformerAmpereTable)));
        EXPECT_EQ(waiting.ui.screen.cells(), page[std::size_t(c.expected)].cells());
        Session leaving(monoPreset);
        EXPECT_TRUE(leaving.press(c.keys).press(key::esc).run(table(showTransformerAmpereTable)));
        EXPECT_EQ(leaving.pending(), 0);
        EXPECT_EQ(leaving.ui.screen.cells(), page[std::size_t(c.expected)].cells());
    }
}

TEST(UndergroundCover, TableColumns) {
    Session s(monoPreset);
    s.run(table(showUndergroundCover));
    EXPECT_EQ(s.ch(1, 1), glyph::doubleTopLeft);
    EXPECT_EQ(s.ch(2, 1), glyph::doubleVertical);
    // The framed heading has a tee in this place, where its rule meets the frame. This page has no
    // such rule, so it must put the plain frame side back.
    EXPECT_EQ(s.ch(3, 1), glyph::doubleVertical);
    for (int r = 2; r <= 11; ++r)
        for (int bar : {13, 26, 36, 49, 63}) EXPECT_EQ(s.ch(r, bar), '|') << "row " << r << " column " << bar;
    // Eleven blanks from column 2 put the first bar in column 13, and the other pieces lead to the
    // bars in 26, 36, 49 and 63 checked above.
    EXPECT_EQ(s.text(2, 2, 78), blanks(11) + "|" + blanks(12) + "|" + blanks(9) + "|" + " Rigid      |" + blanks(13) +
                                    "| Ccts for Ctrl. ");
    EXPECT_EQ(s.text(8, 51, 13), "Prot. & Max.|");
    EXPECT_EQ(s.text(11, 2, 78), " For Help  | Conductors | Conduit | Raceways   | Of 20 Amps  | Raceway" + blanks(8));
    EXPECT_EQ(s.text(12, 2, 78), " " + std::string(76, '-') + " ");
    EXPECT_EQ(s.text(13, 2, 78), "    1" + blanks(11) + "24\"" + blanks(9) + "6\"" + blanks(9) + "18\"" + blanks(10) +
                                     "12\"" + blanks(12) + "6\"" + blanks(9));
    EXPECT_EQ(s.text(15, 17, 6), " 0 *  ");
    EXPECT_EQ(s.text(15, 29, 3), " 0 ");
    EXPECT_EQ(s.text(15, 53, 5), " 0 * ");
    // Location 4's two-option cells start two columns early.
    EXPECT_EQ(s.text(16, 51, 10), " 6@ or 4# ");
    EXPECT_EQ(s.text(16, 66, 10), " 6@ or 4# ");
    EXPECT_EQ(s.text(20, 17, 6), " 2\" * ");
    EXPECT_EQ(s.text(20, 68, 6), " 2\" * ");
    EXPECT_EQ(s.text(21, 2, 78), blanks(78));
    // Explains the marks used in the cells, so *, @ and # must mean the same here as in the rows
    // above.
    EXPECT_EQ(s.text(22, 5, 71), " * (in raceway only.)         @ (direct burial)         # (in raceway) ");
    EXPECT_EQ(s.text(23, 1, 80),
              glyph::doubleLeftTee + std::string(78, glyph::doubleHorizontal) + glyph::doubleRightTee);
    EXPECT_EQ(s.text(24, 17, 47), " Press ESC For Menu         Space Bar For Help ");
}

TEST(UndergroundCover, HelpPage) {
    Session s(monoPreset);
    s.press(key::space).run(table(showUndergroundCover));
    // The table has its column bars in this row, so a blank row shows that the help page has
    // cleared them.
    EXPECT_EQ(s.text(2, 2, 78), blanks(78));
    EXPECT_EQ(s.text(3, 1, 2), std::string(1, glyph::doubleVertical) + " ");
    EXPECT_EQ(s.text(4, 3, 11), "Location #:");
    EXPECT_EQ(s.text(4, 20, 37), "Location Of Wiring Method or Circuit:");
    EXPECT_EQ(s.text(5, 2, 78), std::string(78, '-'));
    // The number is in column 12 and the text starts in column 20. Where an entry takes more than
    // one row, as in rows 11 and 12, the text goes on from column 20 with the number column left
    // blank.
    EXPECT_EQ(s.text(7, 11, 44), " 1 ..... All locations not specified below. ");
    EXPECT_EQ(s.text(11, 11, 9), blanks(9));
    EXPECT_EQ(s.text(12, 19, 57), " less than 6 inches beyond the underground installation. ");
    EXPECT_EQ(s.text(19, 12, 9), "8 ..... I");
    EXPECT_EQ(s.text(23, 1, 80),
              glyph::doubleLeftTee + std::string(78, glyph::doubleHorizontal) + glyph::doubleRightTee);
    EXPECT_EQ(s.text(24, 28, 25), " Press Any Key To Return ");
}

TEST(UndergroundCover, KeysAndHelpRoundTrips) {
    const Screen cover = screenAfter(table(showUndergroundCover), {});
    const Screen help = screenAfter(table(showUndergroundCover), {key::space});
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const Screen& expected;
    };
    // On the help page any key, space included, goes back to the table. The long case therefore
    // alternates: space opens help, PgDn closes it, space opens, space closes, space opens, q
    // closes, and the table is left showing.
    const std::vector<Case> cases = {
        {"other keys are ignored on the table", {key::pgUp, key::pgDn, ordinaryKey('h'), key::enter}, cover},
        {"any key on the help page returns", {key::space, ordinaryKey('a')}, cover},
        {"a two-byte key returns from help", {key::space, key::f1}, cover},
        {"Esc on the help page only returns", {key::space, key::esc}, cover},
        {"help again", {key::space, key::esc, key::space}, help},
        {"many round trips", {key::space, key::pgDn, key::space, key::space, key::space, ordinaryKey('q')}, cover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session waiting(monoPreset);
        EXPECT_FALSE(waiting.press(c.keys).run(table(showUndergroundCover)));
        EXPECT_EQ(waiting.ui.screen.cells(), c.expected.cells());
    }
    Session leaving(monoPreset);
    // The first Esc only closes the help page, and 'x' closes it the second time. The Esc pressed
    // next finds the table and ends the call, leaving 'z' unread.
    leaving.press({key::space, key::esc, key::space, ordinaryKey('x')});
    EXPECT_TRUE(leaving.press({key::esc, ordinaryKey('z')}).run(table(showUndergroundCover)));
    EXPECT_EQ(leaving.pending(), 1);
    EXPECT_EQ(leaving.ui.screen.cells(), cover.cells());
}

// Without showReferenceTable no heading is drawn first, yet the screen must come out the same, so
// this page has to draw all of itself, frame included.
TEST(UndergroundCover, CallableOnItsOwn) {
    Session s(monoPreset);
    EXPECT_TRUE(s.press(key::esc).run([](Ui& ui) { showUndergroundCover(ui); }));
    EXPECT_EQ(s.ui.screen.cells(), screenAfter(table(showUndergroundCover), {}).cells());
}
