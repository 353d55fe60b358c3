#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/glyph.h"
#include "console/headless_console.h"
#include "reference/ampere_tables.h"
#include "reference/device_box_table.h"
#include "reference/pull_box_table.h"
#include "reference/reference_tables.h"
#include "reference/underground_cover.h"
#include "support/golden.h"
#include "ui/ui.h"

using namespace ampworks;
using ampworks::test::matchesGolden;
using ampworks::test::rowText;

namespace {

constexpr Key esc = ordinaryKey(keys::esc);
constexpr Key space = ordinaryKey(keys::space);
constexpr Key pgUp = extendedKey(keys::pgUp);
constexpr Key pgDn = extendedKey(keys::pgDn);

// One program state around a headless console, as the shell leaves it before a call.
struct Session {
    explicit Session(const ColourScheme& scheme = monoPreset) {
        ui.scheme = scheme;
        ui.textColour();
        ui.screen.clear();
    }
    HeadlessConsole console;
    Ui ui{console};

    // Runs the screen on the keys; true if it returned, false if it was still waiting
    // for a key when the script ran out (its screen is then the page on view).
    bool run(const std::function<void(Ui&)>& screen, const std::vector<Key>& keys) {
        for (Key k : keys) console.key(k);
        try {
            screen(ui);
            return true;
        } catch (const InputClosed&) { return false; }
    }
    std::string text(int row, int first, int last) const { return rowText(ui.screen, row, first, last); }
    char at(int row, int col) const { return char(ui.screen.at(row, col).ch); }
};

std::function<void(Ui&)> table(std::string code) {
    return [code](Ui& ui) { showReferenceTable(ui, code); };
}
const std::function<void(Ui&)> deviceBoxes = [](Ui& ui) { showDeviceBoxTable(ui); };
const std::function<void(Ui&)> pullBoxes = [](Ui& ui) { showPullBoxTable(ui); };

Screen screenAfter(const std::function<void(Ui&)>& screen, const std::vector<Key>& keys) {
    Session s;
    s.run(screen, keys);
    return s.ui.screen;
}

std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

struct PageCase {
    const char* golden;
    std::function<void(Ui&)> screen;
    std::vector<Key> keys;  // leads to the page and leaves the screen waiting there
};

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = {
        {"reference_device_box", deviceBoxes, {}},
        {"reference_pull_box", pullBoxes, {}},
        {"reference_fuse_breaker", table("43"), {}},
        {"reference_equipment_grounding", table("45"), {}},
        {"reference_electrode_conductor", table("46"), {}},
        {"reference_kw_page1", table("48"), {}},
        {"reference_kw_page2", table("48"), {pgDn}},
        {"reference_transformer_page1", table("49"), {}},
        {"reference_transformer_page2", table("49"), {pgDn}},
        {"reference_transformer_page3", table("49"), {pgDn, pgDn}},
        {"reference_transformer_page4", table("49"), {pgDn, pgDn, pgDn}},
        {"reference_cover", table("411"), {}},
        {"reference_cover_help", table("411"), {space}},
    };
    return cases;
}

}  // namespace

TEST(ReferenceScreens, EveryPageMatchesItsGolden) {
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.golden);
        Session s;
        EXPECT_FALSE(s.run(c.screen, c.keys));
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
    const std::vector<Title> titles = {{30, 50}, {26, 55}, {26, 54}, {20, 61}, {18, 61}, {32, 49}, {32, 49},
                                       {28, 52}, {28, 52}, {28, 52}, {28, 52}, {0, 0},   {0, 0}};
    ASSERT_EQ(titles.size(), pageCases().size());
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const PageCase& c = pageCases()[i];
            SCOPED_TRACE(std::string(c.golden) + (scheme == colourPreset ? " colour" : " mono"));
            Session s(scheme);
            s.run(c.screen, c.keys);
            int wrong = 0;
            for (int r = 1; r <= screenRows; ++r)
                for (int col = 1; col <= screenCols; ++col) {
                    const bool title = r == 2 && col >= titles[i].first && col <= titles[i].last;
                    const std::uint8_t want = makeAttr(title ? 15 : scheme.textFore, scheme.textBack);
                    if (s.ui.screen.at(r, col).attr != want && wrong++ < 3)
                        ADD_FAILURE() << "attribute at row " << r << " column " << col;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(ReferenceScreens, ColourPresetGoldens) {
    Session fuses(colourPreset);
    fuses.run(table("43"), {});
    EXPECT_TRUE(matchesGolden("reference_fuse_breaker_colour", fuses.ui.screen));
    Session cover(colourPreset);
    cover.run(table("411"), {});
    EXPECT_TRUE(matchesGolden("reference_cover_colour", cover.ui.screen));
}

TEST(ReferenceScreens, SinglePageTablesConsumeExactlyOneKey) {
    const std::vector<std::function<void(Ui&)>> screens = {deviceBoxes, pullBoxes, table("43"), table("45"),
                                                           table("46")};
    for (Key first : {ordinaryKey('x'), esc, extendedKey(keys::f1), pgDn, extendedKey(keys::up)}) {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "screen " << i << " key " << first.code);
            Session s;
            EXPECT_TRUE(s.run(screens[i], {first, ordinaryKey('z')}));
            EXPECT_EQ(s.console.keysRead(), 1);
            EXPECT_EQ(s.console.pending(), 1);
            // The table stays on screen for the caller.
            EXPECT_EQ(s.ui.screen.cells(), screenAfter(screens[i], {}).cells());
        }
    }
}

TEST(ReferenceScreens, UnknownCodeLeavesOnlyTheFramedHeading) {
    for (const char* code : {"44", "47", "410", "4", "043", "43 ", ""}) {
        SCOPED_TRACE(code);
        Session s;
        EXPECT_TRUE(s.run(table(code), {ordinaryKey('z')}));
        EXPECT_EQ(s.console.keysRead(), 0);
        EXPECT_TRUE(matchesGolden("reference_unknown_code", s.ui.screen));
    }
    Session s;
    s.run(table("44"), {});
    EXPECT_EQ(s.text(2, 29, 52), " QUICK REFERENCE TABLES ");
    EXPECT_EQ(s.ui.screen.at(2, 30).attr, makeAttr(15, 0));
    EXPECT_EQ(s.text(24, 2, 79), blanks(78));
    for (int r = 4; r <= 22; ++r) EXPECT_EQ(s.text(r, 2, 79), blanks(78)) << r;
    EXPECT_EQ(s.at(3, 1), glyph::doubleLeftTee);
    EXPECT_EQ(s.at(23, 80), glyph::doubleRightTee);
}

TEST(DeviceBoxTable, ColumnsAndBlankRows) {
    Session s;
    s.run(deviceBoxes, {});
    EXPECT_EQ(s.text(2, 29, 51), " DEVICE BOX CAPACITIES ");
    EXPECT_EQ(s.text(24, 28, 52), " Press any key to Return ");
    EXPECT_EQ(s.text(5, 31, 35), "Cubic");
    EXPECT_EQ(s.text(5, 72, 76), "Cubic");
    EXPECT_EQ(s.text(6, 4, 25), "Metal Device Box Type:");
    EXPECT_EQ(s.text(6, 45, 66), "Metal Device Box Type:");
    EXPECT_EQ(s.text(6, 31, 36), "Inches");
    EXPECT_EQ(s.text(6, 72, 77), "Inches");
    EXPECT_EQ(s.text(7, 3, 37), " " + std::string(33, '-') + " ");
    EXPECT_EQ(s.text(7, 44, 78), " " + std::string(33, '-') + " ");
    // Capacities end in columns 34 and 77; the one three-character figure starts a column later.
    EXPECT_EQ(s.text(9, 30, 35), " 12.5 ");
    EXPECT_EQ(s.text(18, 31, 35), " 7.5 ");
    EXPECT_EQ(s.text(18, 4, 23), "3 x 2 x 1 1/2 Device");
    EXPECT_EQ(s.text(17, 45, 70), "FS 1 3/4 single cover/gang");
    EXPECT_EQ(s.text(20, 73, 78), " 24.0 ");
    EXPECT_EQ(s.text(12, 73, 78), " 10.3 ");
    for (int r : {4, 8, 21, 22}) EXPECT_EQ(s.text(r, 2, 79), blanks(78)) << r;
}

TEST(PullBoxTable, VolumesAreTheProductsOfTheirSizes) {
    Session s;
    s.run(pullBoxes, {});
    EXPECT_EQ(s.text(2, 25, 56), " STANDARD PULL & JUNCTION BOXES ");
    EXPECT_EQ(s.text(24, 28, 52), " Press Any Key To Return ");
    EXPECT_EQ(s.text(5, 5, 12), "Box size");
    EXPECT_EQ(s.text(5, 19, 34), "Volume (Cu. In.)");
    EXPECT_EQ(s.text(5, 60, 75), "Volume (Cu. In.)");
    EXPECT_EQ(s.text(6, 4, 35), " " + std::string(30, '-') + " ");
    EXPECT_EQ(s.text(6, 45, 76), " " + std::string(30, '-') + " ");
    EXPECT_EQ(s.text(7, 5, 6), " 4");
    EXPECT_EQ(s.text(17, 5, 6), "10");
    auto number = [&](int row, int col) { return std::stoi(s.text(row, col, col + 5)); };
    int boxes = 0;
    for (int r = 7; r <= 21; ++r)
        for (auto [sizeCol, volumeCol] : {std::pair{5, 25}, std::pair{46, 65}}) {
            int a = 0, b = 0, c = 0;
            ASSERT_EQ(std::sscanf(s.text(r, sizeCol, sizeCol + 11).c_str(), "%d x %d x %d", &a, &b, &c), 3) << r;
            EXPECT_NE(s.at(r, volumeCol), ' ') << r;
            EXPECT_EQ(s.at(r, volumeCol - 1), ' ') << r;
            EXPECT_EQ(number(r, volumeCol), a * b * c) << "row " << r << " column " << volumeCol;
            ++boxes;
        }
    EXPECT_EQ(boxes, 30);
    for (int r : {4, 22}) EXPECT_EQ(s.text(r, 2, 79), blanks(78)) << r;
}

TEST(FuseBreakerTable, CellsAndHint) {
    Session s;
    s.run(table("43"), {});
    EXPECT_EQ(s.text(2, 25, 55), " STANDARD FUSE & BREAKER SIZES ");
    EXPECT_EQ(s.text(24, 29, 52), " Press Any Key For Menu ");
    EXPECT_EQ(s.text(6, 13, 16), "1  *");
    EXPECT_EQ(s.text(12, 13, 16), "10 *");
    EXPECT_EQ(s.text(10, 52, 58), " 601 * ");
    EXPECT_EQ(s.text(18, 62, 67), " 6000 ");
    EXPECT_EQ(s.text(14, 12, 15), " 15 ");
    EXPECT_EQ(s.text(21, 13, 32), "*  Fuse Rating Only.");
    for (int r : {4, 5, 7, 9, 11, 13, 15, 17, 19, 20, 22}) EXPECT_EQ(s.text(r, 2, 79), blanks(78)) << r;
}

TEST(EquipmentGroundingTable, Columns) {
    Session s;
    s.run(table("45"), {});
    EXPECT_EQ(s.text(2, 19, 62), " MINIMUM SIZE EQUIPMENT GROUNDING CONDUCTOR ");
    EXPECT_EQ(s.text(24, 29, 52), " Press any key for menu ");
    EXPECT_EQ(s.text(5, 50, 53), "Size");
    EXPECT_EQ(s.text(6, 34, 70), " " + std::string(35, '-') + " ");
    EXPECT_EQ(s.text(7, 35, 47), "Copper Wire #");
    EXPECT_EQ(s.text(7, 58, 69), "Alum. Wire #");
    EXPECT_EQ(s.text(8, 2, 79), std::string(78, '-'));
    EXPECT_EQ(s.text(9, 2, 79), blanks(78));
    // Ratings end in column 14.
    EXPECT_EQ(s.text(10, 12, 15), " 15 ");
    EXPECT_EQ(s.text(21, 11, 15), " 800 ");
    EXPECT_EQ(s.text(10, 39, 42), " 14 ");
    EXPECT_EQ(s.text(15, 40, 42), " 8 ");
    EXPECT_EQ(s.text(21, 39, 43), " 1/0 ");
    EXPECT_EQ(s.text(11, 63, 66), " 10 ");
    EXPECT_EQ(s.text(12, 64, 66), " 8 ");
    EXPECT_EQ(s.text(19, 63, 67), " 1/0 ");
}

TEST(ElectrodeConductorTable, RangesOverTwoRows) {
    Session s;
    s.run(table("46"), {});
    EXPECT_EQ(s.text(2, 17, 62), " GROUNDING ELECTRODE CONDUCTOR FOR AC SYSTEMS ");
    EXPECT_EQ(s.text(24, 29, 52), " Press any key for menu ");
    EXPECT_EQ(s.text(8, 25, 35), "Aluminum or");
    EXPECT_EQ(s.text(9, 68, 78), "Copper Clad");
    EXPECT_EQ(s.text(10, 69, 76), "Aluminum");
    EXPECT_EQ(s.text(15, 2, 16), " Over 3/0 thru ");
    EXPECT_EQ(s.text(15, 24, 37), " Over 250 mcm ");
    EXPECT_EQ(s.text(16, 2, 11), "  350 mcm ");
    EXPECT_EQ(s.text(16, 25, 38), " thru 500 mcm ");
    EXPECT_EQ(s.text(16, 39, 79), blanks(41));
    EXPECT_EQ(s.text(20, 3, 16), " thru 1100 mcm");
    EXPECT_EQ(s.text(19, 52, 56), " 2/0 ");
    EXPECT_EQ(s.text(21, 71, 79), " 250 mcm ");
}

TEST(KilowattTable, DecimalPointAndRightAlignedColumns) {
    Session s;
    s.run(table("48"), {});
    EXPECT_EQ(s.text(2, 31, 50), " KW TO AMPERE TABLE ");
    EXPECT_EQ(s.text(2, 63, 75), " Page 1 of 2 ");
    EXPECT_EQ(s.text(24, 18, 62), " Press ESC To Quit            PgDn To Scroll ");
    EXPECT_EQ(s.text(6, 34, 45), "Single Phase");
    EXPECT_EQ(s.text(7, 2, 79), std::string(78, '_'));
    EXPECT_EQ(s.text(9, 2, 79), std::string(78, '-'));
    // kW figures: the point in column 7, whole numbers ending in column 6.
    const std::vector<std::pair<int, std::string>> kw = {{11, "    .5 "}, {12, "    .75"}, {13, "   1   "},
                                                         {17, "   7.5 "}, {18, "  10   "}, {21, " 100   "}};
    for (const auto& [row, cells] : kw) EXPECT_EQ(s.text(row, 3, 9), cells) << row;
    EXPECT_EQ(s.text(11, 19, 24), "  4.2 ");
    EXPECT_EQ(s.text(19, 18, 24), " 208.4 ");
    EXPECT_EQ(s.text(21, 35, 41), " 480.8 ");
    EXPECT_EQ(s.text(21, 52, 58), " 416.7 ");
    EXPECT_EQ(s.text(21, 69, 75), " 361.1 ");
    EXPECT_EQ(s.text(10, 2, 79), blanks(78));

    Session p2;
    p2.run(table("48"), {pgDn});
    EXPECT_EQ(p2.text(2, 63, 75), " Page 2 of 2 ");
    EXPECT_EQ(p2.text(6, 34, 46), " Three Phase ");
    EXPECT_EQ(p2.text(5, 25, 55), "Ampere Ratings, Resistive Loads");
    EXPECT_EQ(p2.text(8, 2, 79),
              blanks(8) + "KW" + blanks(15) + "208v" + blanks(16) + "240v" + blanks(16) + "480v" + blanks(9));
    EXPECT_EQ(p2.text(11, 9, 11), " 1 ");
    EXPECT_EQ(p2.text(20, 9, 13), " 100 ");
    EXPECT_EQ(p2.text(20, 24, 30), " 278.0 ");
    EXPECT_EQ(p2.text(20, 44, 50), " 240.9 ");
    EXPECT_EQ(p2.text(20, 64, 70), " 120.5 ");
    EXPECT_EQ(p2.text(21, 2, 79), blanks(78));
    EXPECT_EQ(p2.text(24, 18, 62), " Press ESC To Quit            PgUp To Scroll ");
}

TEST(KilowattTable, Paging) {
    const Screen page1 = screenAfter(table("48"), {});
    const Screen page2 = screenAfter(table("48"), {pgDn});
    ASSERT_NE(page1.cells(), page2.cells());
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const Screen& expected;
    };
    const std::vector<Case> cases = {
        {"PgUp on page 1 is ignored", {pgUp}, page1},
        {"other keys are ignored", {ordinaryKey('x'), extendedKey(keys::down), ordinaryKey(13)}, page1},
        {"PgDn on page 2 is ignored", {pgDn, pgDn}, page2},
        {"back to page 1 as first drawn", {pgDn, pgUp}, page1},
        {"there and back twice", {pgDn, pgUp, pgDn, pgUp}, page1},
        {"capital Q pages forward", {ordinaryKey('Q')}, page2},
        {"capital I pages back", {ordinaryKey('Q'), ordinaryKey('I')}, page1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session waiting;
        EXPECT_FALSE(waiting.run(table("48"), c.keys));
        EXPECT_EQ(waiting.ui.screen.cells(), c.expected.cells());
        // Esc then leaves at once, the page still on screen, with every key consumed.
        Session leaving;
        for (Key k : c.keys) leaving.console.key(k);
        EXPECT_TRUE(leaving.run(table("48"), {esc}));
        EXPECT_EQ(leaving.console.pending(), 0);
        EXPECT_EQ(leaving.ui.screen.cells(), c.expected.cells());
    }
}

TEST(TransformerTable, FiguresEndInTheirColumns) {
    struct Page {
        std::vector<Key> keys;
        char digit;
        int lastRow;
        std::vector<int> ends;
    };
    const std::vector<Page> pages = {
        {{}, '1', 22, {15, 26, 36, 45, 55, 66, 77}},
        {{pgDn}, '2', 20, {15, 25, 35, 46, 57, 68, 78}},
        {{pgDn, pgDn}, '3', 22, {16, 26, 36, 45, 55, 65, 75}},
        {{pgDn, pgDn, pgDn}, '4', 22, {15, 24, 34, 44, 54, 64, 74}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.digit);
        Session s;
        s.run(table("49"), p.keys);
        EXPECT_EQ(s.text(2, 27, 53), " TRANSFORMER KVA - AMPERES ");
        EXPECT_EQ(s.text(2, 63, 75), std::string(" Page ") + p.digit + " of 4 ");
        EXPECT_EQ(s.text(24, 12, 68), " Press ESC For Menu         Page Up, Page Down To Scroll ");
        EXPECT_EQ(s.text(5, 24, 56),
                  p.digit <= '2' ? "Line Ampere Ratings, Single Phase" : "Line Ampere Ratings, Three Phase ");
        EXPECT_EQ(s.text(7, 2, 5), " KVA");
        EXPECT_EQ(s.text(8, 2, 79), std::string(78, '-'));
        for (int r = 9; r <= p.lastRow; ++r) {
            EXPECT_NE(s.at(r, 3), ' ') << r;
            // Every figure has two decimals and ends in its column.
            for (int end : p.ends) {
                EXPECT_EQ(s.at(r, end - 2), '.') << "row " << r << " end " << end;
                EXPECT_NE(s.at(r, end), ' ') << "row " << r << " end " << end;
                EXPECT_EQ(s.at(r, end + 1), ' ') << "row " << r << " end " << end;
            }
        }
        for (int r = p.lastRow + 1; r <= 22; ++r) EXPECT_EQ(s.text(r, 2, 79), blanks(78)) << r;
        for (int r : {4, 6}) EXPECT_EQ(s.text(r, 2, 79), blanks(78)) << r;
    }
    Session page3;
    page3.run(table("49"), {pgDn, pgDn});
    EXPECT_EQ(page3.text(10, 11, 17), " 25.01 ");
    EXPECT_EQ(page3.text(22, 2, 6), " 2000");
}

TEST(TransformerTable, Paging) {
    std::vector<Screen> page = {Screen{}};
    const std::vector<std::vector<Key>> toPage = {{}, {pgDn}, {pgDn, pgDn}, {pgDn, pgDn, pgDn}};
    for (const std::vector<Key>& keys : toPage) page.push_back(screenAfter(table("49"), keys));
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int expected;
    };
    const std::vector<Case> cases = {
        {"PgUp on page 1 is ignored", {pgUp}, 1},
        {"PgDn on page 4 is ignored", {pgDn, pgDn, pgDn, pgDn}, 4},
        {"other keys are ignored", {ordinaryKey('x'), extendedKey(keys::home), space}, 1},
        {"back one page", {pgDn, pgDn, pgUp}, 2},
        {"back to page 1 as first drawn", {pgDn, pgDn, pgDn, pgUp, pgUp, pgUp}, 1},
        {"capital Q and I page like PgDn and PgUp", {ordinaryKey('Q'), ordinaryKey('Q'), ordinaryKey('I')}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session waiting;
        EXPECT_FALSE(waiting.run(table("49"), c.keys));
        EXPECT_EQ(waiting.ui.screen.cells(), page[std::size_t(c.expected)].cells());
        Session leaving;
        for (Key k : c.keys) leaving.console.key(k);
        EXPECT_TRUE(leaving.run(table("49"), {esc}));
        EXPECT_EQ(leaving.console.pending(), 0);
        EXPECT_EQ(leaving.ui.screen.cells(), page[std::size_t(c.expected)].cells());
    }
}

TEST(UndergroundCover, TableColumns) {
    Session s;
    s.run(table("411"), {});
    EXPECT_EQ(s.at(1, 1), glyph::doubleTopLeft);
    EXPECT_EQ(s.at(2, 1), glyph::doubleVertical);
    EXPECT_EQ(s.at(3, 1), glyph::doubleVertical);
    for (int r = 2; r <= 11; ++r)
        for (int bar : {13, 26, 36, 49, 63}) EXPECT_EQ(s.at(r, bar), '|') << "row " << r << " column " << bar;
    EXPECT_EQ(s.text(2, 2, 79), blanks(11) + "|" + blanks(12) + "|" + blanks(9) + "|" + " Rigid      |" + blanks(13) +
                                    "| Ccts for Ctrl. ");
    EXPECT_EQ(s.text(8, 51, 63), "Prot. & Max.|");
    EXPECT_EQ(s.text(11, 2, 79), " For Help  | Conductors | Conduit | Raceways   | Of 20 Amps  | Raceway" + blanks(8));
    EXPECT_EQ(s.text(12, 2, 79), " " + std::string(76, '-') + " ");
    EXPECT_EQ(s.text(13, 2, 79), "    1" + blanks(11) + "24\"" + blanks(9) + "6\"" + blanks(9) + "18\"" + blanks(10) +
                                     "12\"" + blanks(12) + "6\"" + blanks(9));
    EXPECT_EQ(s.text(15, 17, 22), " 0 *  ");
    EXPECT_EQ(s.text(15, 29, 31), " 0 ");
    EXPECT_EQ(s.text(15, 53, 57), " 0 * ");
    // Location 4's two-option cells start two columns early.
    EXPECT_EQ(s.text(16, 51, 60), " 6@ or 4# ");
    EXPECT_EQ(s.text(16, 66, 75), " 6@ or 4# ");
    EXPECT_EQ(s.text(20, 17, 22), " 2\" * ");
    EXPECT_EQ(s.text(20, 68, 73), " 2\" * ");
    EXPECT_EQ(s.text(21, 2, 79), blanks(78));
    EXPECT_EQ(s.text(22, 5, 75), " * (in raceway only.)         @ (direct burial)         # (in raceway) ");
    EXPECT_EQ(s.text(23, 1, 80),
              glyph::doubleLeftTee + std::string(78, glyph::doubleHorizontal) + glyph::doubleRightTee);
    EXPECT_EQ(s.text(24, 17, 63), " Press ESC For Menu         Space Bar For Help ");
}

TEST(UndergroundCover, HelpPage) {
    Session s;
    s.run(table("411"), {space});
    EXPECT_EQ(s.text(2, 2, 79), blanks(78));
    EXPECT_EQ(s.text(3, 1, 2), std::string(1, glyph::doubleVertical) + " ");
    EXPECT_EQ(s.text(4, 3, 13), "Location #:");
    EXPECT_EQ(s.text(4, 20, 56), "Location Of Wiring Method or Circuit:");
    EXPECT_EQ(s.text(5, 2, 79), std::string(78, '-'));
    EXPECT_EQ(s.text(7, 11, 54), " 1 ..... All locations not specified below. ");
    EXPECT_EQ(s.text(11, 11, 19), blanks(9));
    EXPECT_EQ(s.text(12, 19, 75), " less than 6 inches beyond the underground installation. ");
    EXPECT_EQ(s.text(19, 12, 20), "8 ..... I");
    EXPECT_EQ(s.text(23, 1, 80),
              glyph::doubleLeftTee + std::string(78, glyph::doubleHorizontal) + glyph::doubleRightTee);
    EXPECT_EQ(s.text(24, 28, 52), " Press Any Key To Return ");
}

TEST(UndergroundCover, KeysAndHelpRoundTrips) {
    const Screen cover = screenAfter(table("411"), {});
    const Screen help = screenAfter(table("411"), {space});
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const Screen& expected;
    };
    const std::vector<Case> cases = {
        {"other keys are ignored on the table", {pgUp, pgDn, ordinaryKey('h'), ordinaryKey(13)}, cover},
        {"any key on the help page returns", {space, ordinaryKey('a')}, cover},
        {"a two-byte key returns from help", {space, extendedKey(keys::f1)}, cover},
        {"Esc on the help page only returns", {space, esc}, cover},
        {"help again", {space, esc, space}, help},
        {"many round trips", {space, pgDn, space, space, space, ordinaryKey('q')}, cover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session waiting;
        EXPECT_FALSE(waiting.run(table("411"), c.keys));
        EXPECT_EQ(waiting.ui.screen.cells(), c.expected.cells());
    }
    Session leaving;
    for (Key k : {space, esc, space, ordinaryKey('x')}) leaving.console.key(k);
    EXPECT_TRUE(leaving.run(table("411"), {esc, ordinaryKey('z')}));
    EXPECT_EQ(leaving.console.pending(), 1);
    EXPECT_EQ(leaving.ui.screen.cells(), cover.cells());
}

TEST(UndergroundCover, CallableOnItsOwn) {
    Session s;
    EXPECT_TRUE(s.run([](Ui& ui) { showUndergroundCover(ui); }, {esc}));
    EXPECT_EQ(s.ui.screen.cells(), screenAfter(table("411"), {}).cells());
}
