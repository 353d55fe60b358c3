// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pipewire/conduit_selector.h"
#include "support/session.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

using Quantities = std::vector<std::pair<int, int>>;  // (field, quantity)

// Fields count from 1 and the quantities from 0, hence the - 1. If a field is named twice, the
// later quantity replaces the earlier one.
ConduitInput inputOf(const Quantities& qs) {
    ConduitInput in;
    for (auto [field, q] : qs) in.quantities[size_t(field - 1)] = q;
    return in;
}

// Fills the given boxes (in field order) from field 1 by moving down, leaving the cursor in
// the last box filled.
Session& fill(Session& s, const Quantities& qs) {
    // at follows the cursor, so each box costs just the Downs from the previous one: {3, 9}, {20,
    // 4} gives two Downs, "9", seventeen Downs, "4". A field lower than the one before would get
    // no Down, and its digits would land in the current box.
    int at = 1;
    for (auto [field, q] : qs) {
        for (; at < field; ++at) s.press(key::down);
        s.type(std::to_string(q));
    }
    return s;
}

// True when Esc ended the selector, false when the queued keys ran out with a screen still open.
bool runGrid(Session& s) { return s.run(runConduitSelector); }

}  // namespace

TEST(ConduitSelector, GridFieldsPlacesAndSizes) {
    struct Case {
        int field;
        // The place is the insulation column and the row within it, both from 0. With fifteen
        // boxes to a column, field 86 is at 85 / 15 = 5 and 85 % 15 = 10.
        GridPlace place;
        // The first four columns hold sizes 1 to 15 and the last four sizes 16 to 30, so field 86
        // in column 5, row 10 has size 16 + 10 = 26.
        int sizeIndex;
        // Boxes start at row 6, column 10 and lie eight columns apart: column 5, row 10 gives (16,
        // 50). The size labels stand at the left edge, column 2, for the first half and at the
        // right edge, column 74, for the second.
        ScreenPos box, label;
        const char* insulation;
        bool notAvailable;
    };
    const Case cases[] = {
        {1, {0, 0}, 1, {6, 10}, {6, 2}, "TW, THW      ", false},
        {4, {0, 3}, 4, {9, 10}, {9, 2}, "TW, THW      ", false},
        {15, {0, 14}, 15, {20, 10}, {20, 2}, "TW, THW      ", false},
        {16, {1, 0}, 1, {6, 18}, {6, 2}, "THWN, THHN   ", false},
        {19, {1, 3}, 4, {9, 18}, {9, 2}, "THWN, THHN   ", false},
        {31, {2, 0}, 1, {6, 26}, {6, 2}, "RHW, RHN, USE", false},
        {46, {3, 0}, 1, {6, 34}, {6, 2}, "XHHW         ", true},
        {47, {3, 1}, 2, {7, 34}, {7, 2}, "XHHW         ", true},
        {48, {3, 2}, 3, {8, 34}, {8, 2}, "XHHW         ", false},
        {60, {3, 14}, 15, {20, 34}, {20, 2}, "XHHW         ", false},
        {61, {4, 0}, 16, {6, 42}, {6, 74}, "TW, THW      ", false},
        {86, {5, 10}, 26, {16, 50}, {16, 74}, "THWN, THHN   ", false},
        {87, {5, 11}, 27, {17, 50}, {17, 74}, "THWN, THHN   ", true},
        {90, {5, 14}, 30, {20, 50}, {20, 74}, "THWN, THHN   ", true},
        {91, {6, 0}, 16, {6, 58}, {6, 74}, "RHW, RHN, USE", false},
        {120, {7, 14}, 30, {20, 66}, {20, 74}, "XHHW         ", false},
    };
    const Form form = conduitSelectorForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(gridPlaceOf(c.field), c.place);
        EXPECT_EQ(gridField(c.place), c.field);
        EXPECT_EQ(gridWireSizeIndex(c.field), c.sizeIndex);
        EXPECT_EQ(gridBoxPosition(c.field), c.box);
        EXPECT_EQ(gridSizeLabelPosition(c.field), c.label);
        EXPECT_EQ(gridInsulationName(c.place.group), c.insulation);
        EXPECT_EQ(gridNotAvailable(c.field), c.notAvailable);
        const FormField& f = form.field(c.field);
        EXPECT_EQ(f.text, c.notAvailable ? " *" : "");
        // A box that is not available holds its mark as its only choice. The mark is no digit, so
        // such a box has type any, while the others take digits.
        EXPECT_EQ(f.choices, c.notAvailable ? " *\\" : "");
        EXPECT_EQ(f.type, c.notAvailable ? FieldType::any : FieldType::digits);
    }
    std::vector<int> notAvailable;
    for (int f = 1; f <= gridFieldCount; ++f) {
        // Checked for the whole grid, since the table above only samples it: both conversions must
        // undo each other.
        EXPECT_EQ(gridField(gridPlaceOf(f)), f);
        if (gridNotAvailable(f)) notAvailable.push_back(f);
    }
    // These are the two smallest XHHW sizes and the four largest THWN, THHN sizes.
    EXPECT_EQ(notAvailable, (std::vector<int>{46, 47, 87, 88, 89, 90}));
    EXPECT_EQ(form.fields().size(), size_t(gridFieldCount));
    // A Tab step of one column length keeps the cursor on the same row while the insulation
    // changes.
    EXPECT_EQ(form.desc().tabStep, 15);
}

TEST(ConduitSelector, FillRulesAndTheirBoundaries) {
    struct Case {
        const char* name;
        Quantities boxes;
        int n;
        // The picture has two places before the point, so a total below 10 starts with a blank.
        const char* total;  // "##.####"
        const char* size;   // "" when too large
        const char* fill;   // "##.##"
    };
    // The allowance is 53 % of the pipe's area for one conductor, 31 % for two and 40 % from three
    // on. The 5 inch pipe shows it: 8.0000 at 40.00 % means an area of 20, so two 2000 kcmil
    // conductors (5.8026) stay below its 6.2, while three (8.7039) pass its 8.0 and need 6 inch.
    const Case cases[] = {
        {"three 12 AWG THW", {{4, 3}}, 3, " 0.0756", "1/2", "25.20"},
        {"one conductor at 53 %", {{75, 1}}, 1, " 2.9013", "3", "39.31"},
        {"53 % just holds 1 AWG THWN in 1/2 inch", {{26, 1}}, 1, " 0.1590", "1/2", "53.00"},
        {"two conductors at 31 %", {{12, 2}}, 2, " 0.4734", "1 1/2", "23.21"},
        {"two boxes make two conductors, a hair over 1 1/4", {{52, 1}, {76, 1}}, 2, " 0.4651", "1 1/2", "22.80"},
        {"a hair under the 3 inch allowance", {{28, 1}, {118, 1}}, 2, " 2.2877", "3", "31.00"},
        {"two 2000 kcmil", {{75, 2}}, 2, " 5.8026", "5", "29.01"},
        {"three 2000 kcmil at 40 %", {{75, 3}}, 3, " 8.7039", "6", "30.13"},
        {"four 2000 kcmil pass the 11.56 limit", {{75, 4}}, 4, "11.6052", "", ""},
        {"exactly the 5 inch allowance", {{52, 128}}, 128, " 8.0000", "5", "40.00"},
        // 450 x 0.0088 is one step above 9.9 x 0.4 in single precision
        {"single precision decides 3 1/2 against 4", {{1, 450}}, 450, " 3.9600", "4", "31.13"},
        {"under the limit, over the 6 inch allowance", {{50, 535}}, 535, "11.5560", "", ""},
        {"both halves of the grid", {{61, 3}, {91, 3}, {106, 1}}, 7, " 3.3288", "3 1/2", "33.62"},
        {"999 in one box", {{16, 999}}, 999, " 6.1938", "5", "30.97"},
        // a multiply-add fused into one rounding gives 39.78
        {"one rounding per operation", {{21, 100}, {23, 50}}, 150, " 7.9550", "5", "39.77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConduitResult r = computeConduit(inputOf(c.boxes));
        // This holds because the cases name each box once, with a quantity above zero and no box
        // that is not available; other boxes would make no entry.
        EXPECT_EQ(r.entries.size(), c.boxes.size());
        EXPECT_EQ(r.conductorCount, c.n);
        EXPECT_EQ(formatPicture("##.####", r.totalArea), c.total);
        // An empty size text stands for a total that no pipe holds. The assertion also guards the
        // dereference of tradeSize below.
        ASSERT_EQ(r.tradeSize.has_value(), *c.size != 0);
        if (!r.tradeSize) continue;
        EXPECT_EQ(tradeSizeLabel(*r.tradeSize), c.size);
        EXPECT_EQ(formatPicture("##.##", r.percentFill), c.fill);
    }
}

TEST(ConduitSelector, EntriesCountAndTheSixBoxesThatNeverCount) {
    // Every box that can count, filled to the top: more conductors than 16 bits hold.
    ConduitInput full;
    // This fills the six not-available boxes too, so the counts below prove that computeConduit
    // itself leaves them out, not just the form.
    full.quantities.fill(999);
    const ConduitResult r = computeConduit(full);
    EXPECT_EQ(r.entries.size(), 114u);
    // 114 x 999 = 113886, above the 65535 that an unsigned 16-bit count can reach.
    EXPECT_EQ(r.conductorCount, 114 * 999);
    EXPECT_FALSE(r.tradeSize);
    EXPECT_EQ(r.entries.front().field, 1);
    // Up to field 45 the index is the field less one; with two boxes skipped, index 45 falls on
    // field 48.
    EXPECT_EQ(r.entries[45].field, 48);  // 46 and 47 are left out
    EXPECT_EQ(r.entries.back().field, 120);
    for (const ConduitEntry& e : r.entries) EXPECT_GT(e.area, 0) << e.field;

    // Quantities in not-available boxes alone are no calculation, never a 1/2 inch pipe.
    const ConduitResult none = computeConduit(inputOf({{46, 5}, {87, 3}, {90, 1}}));
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.conductorCount, 0);
    // A missing trade size therefore has two meanings, too large or nothing to calculate. The
    // entries or the conductor count tell them apart.
    EXPECT_FALSE(none.tradeSize);
}

TEST(ConduitSelector, ParseTakesQuantitiesAboveZero) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> texts;
        Quantities expected;  // empty: refused
    };
    // Leading zeros do not matter ("040" is 40), a zero counts as no entry, and a digit in a box
    // that is not available is ignored like the mark.
    const Case cases[] = {
        {"empty grid", {}, {}},
        {"zeros only", {{4, "0"}, {19, "000"}}, {}},
        {"not-available boxes, whatever their text", {{46, " *"}, {47, "7"}, {88, "12"}}, {}},
        {"quantities in field order", {{120, "1"}, {4, "3"}, {19, "0"}, {61, "040"}}, {{4, 3}, {61, 40}, {120, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form = conduitSelectorForm();
        // Setting the text directly bypasses the checks made while typing, which is how a 7 gets
        // into box 47.
        for (auto [field, text] : c.texts) { form.field(field).text = text; }
        const auto in = parseConduit(form);
        // A grid without any usable quantity gives no input at all, rather than an input full of
        // zeros.
        ASSERT_EQ(in.has_value(), !c.expected.empty());
        // The whole array is compared, so a quantity put into a box not named in the case fails as
        // well.
        if (in) { EXPECT_EQ(in->quantities, inputOf(c.expected).quantities); }
    }
}

TEST(ConduitSelector, ResultTexts) {
    const ConduitResult listed = computeConduit(inputOf({{3, 9}, {20, 4}, {50, 2}, {75, 999}}));
    // Up to eight entries use fixed pictures with four decimals. 999 x 2.9013 = 2898.3987 has more
    // places before the point than the picture allows, so it is printed in full with a % in front.
    EXPECT_EQ(conduitEntryLines(listed),
              (std::vector<std::string>{
                  "       9           14         TW, THW            0.0206         0.1854",
                  "       4           10         THWN, THHN         0.0184         0.0736",
                  "       2           10         XHHW               0.0216         0.0432",
                  "     999         2000         TW, THW            2.9013        %2898.3987",
              }));

    Quantities nine;
    // Box 4 gets 3 so that one line shows an area and a total that differ.
    for (int f = 1; f <= 9; ++f) nine.push_back({f, f == 4 ? 3 : 1});
    // The ninth entry becomes the last box of the grid with the largest quantity, which brings a
    // four-digit total into the list.
    nine.back() = {120, 999};
    // Nine entries switch to the layout of the scrolled list, where numbers are printed without a
    // picture: no zero before the point, and seven significant digits, so 999 x 2.6591 = 2656.4409
    // becomes 2656.441.
    const std::vector<std::string> scrolled = conduitEntryLines(computeConduit(inputOf(nine)));
    ASSERT_EQ(scrolled.size(), 9u);
    EXPECT_EQ(scrolled[0], "       1          18         TW, THW             .0088          .0088");
    EXPECT_EQ(scrolled[3], "       3          12         TW, THW             .0252          .0756");
    EXPECT_EQ(scrolled[8], "     999        2000         XHHW               2.6591       2656.441");

    struct Line {
        int row, col;
        std::string text;
    };
    auto summary = [](const Quantities& qs) {
        std::vector<Line> out;
        for (const PlacedText& t : conduitSummary(computeConduit(inputOf(qs)))) out.push_back({t.row, t.col, t.text});
        return out;
    };
    const std::vector<Line> fits = summary({{61, 3}, {91, 3}, {106, 1}});
    ASSERT_EQ(fits.size(), 4u);
    // 3.3288 / 9.90 = 33.62 %, below the 40 % allowed for seven conductors. Row 20 gets no text.
    const Line expectedFits[] = {
        {17, 10, "Total Conductor Cross Sectional Area       =  3.3288 (Sq.in)"},
        {18, 10, "Total 3 1/2 Inch Conduit Cross Sectional Area =  9.90 (Sq.in)"},
        {19, 10, "Percent Conduit Fill For This Calculation  = 33.62 %"},
        {21, 20, "REQUIRED TRADE SIZE CONDUIT = 3 1/2 Inch"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fits[i].row, expectedFits[i].row);
        EXPECT_EQ(fits[i].col, expectedFits[i].col);
        EXPECT_EQ(fits[i].text, expectedFits[i].text);
    }
    const std::vector<Line> tooLarge = summary({{75, 4}});
    // When no pipe is large enough, the lines for pipe area, fill and trade size are left out, and
    // the message takes the row of the fill.
    ASSERT_EQ(tooLarge.size(), 2u);
    EXPECT_EQ(tooLarge[0].text, "Total Conductor Cross Sectional Area       = 11.6052 (Sq.in)");
    EXPECT_EQ(tooLarge[1].row, 19);
    EXPECT_EQ(tooLarge[1].col, 10);
    EXPECT_EQ(tooLarge[1].text, "Total Conductor Cross Sectional Area Too Large For 1 Conduit.");
}

TEST(ConduitSelector, GridScreen) {
    Session s;
    EXPECT_FALSE(runGrid(s));
    EXPECT_TRUE(matchesGolden("conduit_grid", s.shown()));
    EXPECT_EQ(s.text(1, 32, 18), " CONDUIT SELECTOR ");
    // 0x0F is the bright attribute and 0x07 the normal one; of the size labels just the one for
    // the current box is bright.
    EXPECT_EQ(s.shown().at(1, 33).attr, 0x0F);
    EXPECT_EQ(s.shown().at(6, 2).attr, 0x0F);  // the label of field 1
    EXPECT_EQ(s.shown().at(7, 2).attr, 0x07);
    EXPECT_EQ(s.shown().row(), 6);
    EXPECT_EQ(s.shown().col(), 10);
    EXPECT_TRUE(s.shown().cursorVisible());
}

TEST(ConduitSelector, CursorAndSizeLabelMoveTogether) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int field;
    };
    const Key down = key::down, up = key::up, tab = key::tab, back = key::shiftTab;
    const std::vector<Key> to15(14, down);
    // Three Tabs lead from field 1 over 16 and 31 to 46, and fourteen Downs from there to 60. On
    // the way the cursor leaves boxes 46 and 47, which accept their untouched mark.
    std::vector<Key> to60(3, tab);
    to60.insert(to60.end(), 14, down);
    // Seven Tabs reach 1 + 7 x 15 = 106, the top of the last column, and four Downs reach 110.
    std::vector<Key> to110(7, tab);
    to110.insert(to110.end(), 4, down);
    // ks is taken by value, so the shared key lists stay as they are for the later cases.
    auto then = [](std::vector<Key> ks, std::initializer_list<Key> more) {
        ks.insert(ks.end(), more);
        return ks;
    };
    // Tab adds 15 and Shift+Tab takes 15 away, without a move if that leaves 1 to 120: from 110 it
    // would be 125. Down, Up and Enter go by one and wrap at both ends.
    const Case cases[] = {
        {"Tab moves to the same size in the next insulation", {down, down, down, tab}, 19},
        {"Shift+Tab before the first column stays", {down, down, down, back}, 4},
        {"Shift+Tab moves back a column", {down, down, down, tab, back}, 4},
        {"Down from 4/0 goes to 18 AWG of the next column", then(to15, {down}), 16},
        {"Tab from the AWG half to the kcmil half", then(to60, {tab}), 75},
        {"Tab and Down to field 110", to110, 110},
        {"Tab past the last column stays", then(to110, {tab}), 110},
        {"Up from field 1 wraps to 120", {up}, 120},
        {"Enter on 120 wraps to field 1", {up, key::enter}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        for (Key k : c.keys) s.press(k);
        runGrid(s);
        const ScreenPos box = gridBoxPosition(c.field);
        EXPECT_EQ(s.shown().row(), box.row);
        EXPECT_EQ(s.shown().col(), box.col);
        const ScreenPos lit = gridSizeLabelPosition(c.field);
        // Both label columns are searched in full, so a label left bright after the cursor has
        // moved on is found too.
        for (int col : {2, 74})
            for (int row = 6; row <= 20; ++row) {
                const bool bright = row == lit.row && col == lit.col;
                for (int i = 0; i < 4; ++i) ASSERT_EQ(s.shown().at(row, col + i).attr, bright ? 0x0F : 0x07) << row;
            }
    }
    // In colour the label keeps the blue background.
    Session s;
    s.ui.scheme = colourPreset;
    // Four Tabs end on field 61, the first box of the second half, so the bright label changes
    // from the left edge to the right one.
    s.press({key::tab, key::tab, key::tab, key::tab});
    runGrid(s);
    EXPECT_EQ(s.shown().at(6, 74).attr, 0x1F);
    EXPECT_EQ(s.shown().at(6, 2).attr, 0x17);
}

TEST(ConduitSelector, NotAvailableBoxesTakeOnlyTheirMark) {
    struct Case {
        const char* name;
        std::vector<Key> edit;  // in box 46, which holds " *"
        int beeps;
        int field;  // where the cursor ends
    };
    const Key star = ordinaryKey('*'), one = ordinaryKey('1');
    // The box accepts exactly " *" or nothing. " *1" and a bare "*" are refused when the cursor
    // tries to leave: one beep, and it stays on 46.
    const Case cases[] = {
        {"the mark as it is", {key::enter}, 0, 47},
        {"a digit after the mark", {one, key::enter}, 1, 46},
        {"the mark alone without its blank", {key::home, key::del, key::down}, 1, 46},
        {"emptied", {key::home, key::ctrlEnd, key::enter}, 0, 47},
        {"retyped", {key::backspace, star, key::up}, 0, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Three Tabs of 15 lead from field 1 to box 46.
        s.press({key::tab, key::tab, key::tab});
        for (Key k : c.edit) s.press(k);
        runGrid(s);
        EXPECT_EQ(s.beeps(), c.beeps);
        // The row is enough to tell the outcomes apart: boxes 45, 46 and 47 lie on rows 20, 6 and
        // 7.
        EXPECT_EQ(s.shown().row(), gridBoxPosition(c.field).row);
    }
}

TEST(ConduitSelector, ListedResultScreen) {
    Session s;
    fill(s, {{3, 9}, {20, 4}, {50, 2}, {64, 1}}).press(key::f2);
    // The keys end after F2, so the run stops with the result screen still showing.
    EXPECT_FALSE(runGrid(s));
    EXPECT_TRUE(matchesGolden("conduit_result_listed", s.shown()));
    EXPECT_EQ(s.beeps(), 0);
}

TEST(ConduitSelector, ScrolledResultScreen) {
    Quantities many;
    // Twelve entries with quantities 2 to 13: no two lines are alike, so a list scrolled by the
    // wrong amount cannot match.
    for (int f = 100; f <= 111; ++f) many.push_back({f, f - 98});
    Session s;
    fill(s, {{6, 4}, {9, 3}, {22, 6}, {24, 2}, {37, 5}, {52, 3}, {55, 1}, {63, 1}, {70, 2}, {95, 1}}).press(key::f2);
    EXPECT_FALSE(runGrid(s));
    EXPECT_TRUE(matchesGolden("conduit_result_scrolled", s.shown()));
    EXPECT_EQ(s.beeps(), 0);

    const std::vector<std::string> lines = conduitEntryLines(computeConduit(inputOf(many)));
    struct Case {
        const char* name;
        std::vector<Key> keys;
        size_t first;  // line shown on row 7, from 0
    };
    // Eight of the twelve lines are visible, so the first one runs from 0 to 12 - 8 = 4, and Down
    // and Up stop at these limits. A capital P has the value 0x50, the scan code of Down on a PC
    // keyboard, and moves the list likewise.
    const Case cases[] = {
        {"End shows the last eight", {key::end}, 4},
        {"Down moves one line", {key::down}, 1},
        {"Down stops at the last page", {key::end, key::down}, 4},
        {"Up stops at the first line", {key::up}, 0},
        {"Up after End", {key::end, key::up}, 3},
        {"Home goes back to the top", {key::end, key::home}, 0},
        {"a capital P is Down", {ordinaryKey('P')}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session t;
        fill(t, many).press(key::f2);
        for (Key k : c.keys) t.press(k);
        runGrid(t);
        for (size_t i = 0; i < 8; ++i) {
            std::string want = lines[c.first + i];
            // The line is padded to the full width inside the frame, so remains of a line shown
            // there before would be noticed.
            want.resize(78, ' ');
            EXPECT_EQ(t.text(7 + int(i), 2, 78), want) << i;
        }
    }
}

TEST(ConduitSelector, NineEntriesScrollEightAreListed) {
    struct Case {
        int entries;
        const char* first;  // row 7 from column 2
        const char* hint;   // row 24 from column 8
    };
    // The eight lines of rows 7 to 14 are the limit. With one entry more the number layout changes
    // and the hint offers the scrolling keys, whose arrows are the characters 0x18 and 0x19.
    const Case cases[] = {
        {8, "       1           18         TW, THW            0.0088         0.0088", "                     Press"},
        {9, "       1          18         TW, THW             .0088          .0088 ",
         "\x18,  \x19,  Home,  End  To Vie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Quantities qs;
        for (int f = 1; f <= c.entries; ++f) qs.push_back({f, 1});
        Session s;
        fill(s, qs).press(key::f2);
        runGrid(s);
        EXPECT_EQ(s.text(7, 2, 70), c.first);
        EXPECT_EQ(s.text(24, 8, 26), c.hint);
        // The rule below the list stays on row 15 in both layouts.
        EXPECT_EQ(s.text(15, 2, 1), "\xC4");
    }
}

TEST(ConduitSelector, TooLargeBeepsAndKeepsTheList) {
    Session s;
    fill(s, {{75, 3}, {120, 2}}).press(key::f2);
    runGrid(s);
    // The total is 3 x 2.9013 + 2 x 2.6591 = 14.0221, more than 40 % of the largest pipe.
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.text(7, 2, 70), "       3         2000         TW, THW            2.9013         8.7039");
    EXPECT_EQ(s.text(17, 10, 60), "Total Conductor Cross Sectional Area       = 14.0221 (Sq.in)");
    // Rows 18 and 21 would hold the pipe area and the trade size; they must be blank when there is
    // no pipe.
    EXPECT_EQ(s.text(18, 2, 78), std::string(78, ' '));
    EXPECT_EQ(s.text(19, 10, 61), "Total Conductor Cross Sectional Area Too Large For 1 Conduit.");
    EXPECT_EQ(s.text(21, 2, 78), std::string(78, ' '));
}

TEST(ConduitSelector, GridComesBackAfterEachResultScreen) {
    struct Case {
        const char* name;
        Quantities boxes;
        std::vector<Key> leave;  // keys that end the result screen
    };
    Quantities many;
    // Eleven entries force the scrolled list, which takes other keys for paging and is left here
    // with Esc.
    for (int f = 30; f <= 40; ++f) many.push_back({f, 1});
    const Case cases[] = {
        {"listed, any key", {{4, 3}, {19, 12}}, {ordinaryKey('x')}},
        {"listed, Esc", {{61, 1}}, {key::esc}},
        {"scrolled after paging", many, {key::end, key::up, key::esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference session enters the same quantities but never presses F2, so what the
        // result screen leaves behind shows up as a difference.
        Session before;
        fill(before, c.boxes);
        runGrid(before);
        Session after;
        fill(after, c.boxes).press(key::f2);
        // Esc on the result screen ends just that screen; the grid must be back, with cursor and
        // quantities as before.
        for (Key k : c.leave) after.press(k);
        runGrid(after);
        EXPECT_EQ(after.shown().cells(), before.shown().cells());
        EXPECT_EQ(after.shown().row(), before.shown().row());
        EXPECT_EQ(after.shown().col(), before.shown().col());
        EXPECT_TRUE(after.shown().cursorVisible());
    }

    // A second calculation after changing a quantity: 3 becomes 30 in box 4.
    Session s;
    // Enter closes the result screen, and the cursor returns to the end of the 3 in box 4. The
    // typed 0 makes it 30, and 30 x 0.0252 = 0.7560.
    fill(s, {{4, 3}}).press({key::f2, key::enter}).type("0").press(key::f2);
    runGrid(s);
    EXPECT_EQ(s.text(7, 2, 70), "      30           12         TW, THW            0.0252         0.7560");
    EXPECT_EQ(s.text(21, 20, 40), "REQUIRED TRADE SIZE CONDUIT = 1 1/2 Inch");
}

TEST(ConduitSelector, F2OnAnEmptyGridDoesNothingThenOrLater) {
    Session plain;
    plain.press({key::down, key::tab});
    runGrid(plain);

    Session s;
    // The keys after F2 are those of the plain session. If F2 opened a screen or took effect
    // later, Down or Tab would be lost to it and the screens would differ.
    s.press({key::f2, key::down, key::tab});
    runGrid(s);
    EXPECT_EQ(s.shown().cells(), plain.shown().cells());
    EXPECT_EQ(s.shown().row(), plain.shown().row());
    EXPECT_EQ(s.beeps(), 0);

    // zeros are no quantities either
    Session zeros;
    // fill leaves the cursor in box 2, row 7. Since F2 opens nothing, Enter moves on to box 3, row
    // 8; a result screen would have used up the Enter.
    fill(zeros, {{1, 0}, {2, 0}}).press({key::f2, key::enter});
    runGrid(zeros);
    EXPECT_EQ(zeros.text(1, 32, 18), " CONDUIT SELECTOR ");
    EXPECT_EQ(zeros.shown().row(), 8);
}

TEST(ConduitSelector, EscReturnsWithTheWindowClosed) {
    Session s;
    // Enter closes the result screen, and the Esc after it ends the selector itself.
    fill(s, {{4, 3}}).press({key::f2, key::enter, key::esc});
    EXPECT_TRUE(runGrid(s));
    EXPECT_TRUE(s.ui.windows.open.empty());
    // No key is left over, so the selector returned on the last one and not before.
    EXPECT_EQ(s.console.pending(), 0);
}

namespace {

// Fills the given boxes by clicking each and typing, as a user with a mouse does.
Session& fillByClicks(Session& s, const Quantities& qs) {
    // Each box is clicked directly, so the order is free, unlike in fill. The digits are added at
    // the end of the text already there, so the boxes should be empty.
    for (auto [field, q] : qs) {
        const ScreenPos box = gridBoxPosition(field);
        s.press(clickAt(box.row, box.col + 1)).type(std::to_string(q));
    }
    return s;
}

// The grid's hint: "F2 = Calculate" from column 57, "ESC = Abort" from 41.
constexpr Key clickCalculate = clickAt(24, 62);
// Column 41 is the first character of the hint text, so this also tests the left edge of the area
// that can be clicked.
constexpr Key clickAbort = clickAt(24, 41);

}  // namespace

TEST(ConduitSelectorPointer, AClickedBoxTakesTheCursorAndTheSizeLabel) {
    for (const int field : {19, 86, 120, 1, 47, 60}) {
        SCOPED_TRACE(field);
        Session s;
        const ScreenPos box = gridBoxPosition(field);
        // Down first moves the cursor to box 2, so that the click on field 1 has something to
        // change as well.
        s.press({key::down, clickAt(box.row, box.col + 3)});
        runGrid(s);
        EXPECT_EQ(s.shown().row(), box.row);
        // The cursor goes to the end of the text and not to the clicked column: column 0 of an
        // empty box, although the click was three columns in.
        EXPECT_EQ(s.shown().col(), box.col + (field == 47 ? 2 : 0));  // the end of " *"
        const ScreenPos lit = gridSizeLabelPosition(field);
        for (int col : {2, 74})
            for (int row = 6; row <= 20; ++row)
                ASSERT_EQ(s.shown().at(row, col).attr, row == lit.row && col == lit.col ? 0x0F : 0x07) << row;
    }
}

// By pointer alone: boxes clicked and typed, F2 and Esc clicked in the hint, the result
// screen left with a click; the screens are those of the keys.
TEST(ConduitSelectorPointer, ResultScreensByPointerMatchTheGoldens) {
    Session listed;
    // The quantities are those of ListedResultScreen, so both ways of entry must match the same
    // golden screen.
    fillByClicks(listed, {{3, 9}, {20, 4}, {50, 2}, {64, 1}}).press(clickCalculate);
    EXPECT_FALSE(runGrid(listed));
    EXPECT_TRUE(matchesGolden("conduit_result_listed", listed.shown()));

    Session scrolled;
    fillByClicks(scrolled, {{6, 4}, {9, 3}, {22, 6}, {24, 2}, {37, 5}, {52, 3}, {55, 1}, {63, 1}, {70, 2}, {95, 1}})
        .press(clickCalculate);
    EXPECT_FALSE(runGrid(scrolled));
    EXPECT_TRUE(matchesGolden("conduit_result_scrolled", scrolled.shown()));

    Session back;
    // The click in the middle of the screen closes the result list, as any key does when it does
    // not scroll. Only then does the click on the hint reach the grid and end it.
    fillByClicks(back, {{4, 3}}).press({clickCalculate, clickAt(12, 40), clickAbort});
    EXPECT_TRUE(runGrid(back));
    EXPECT_EQ(back.pending(), 0);
    EXPECT_TRUE(back.ui.windows.open.empty());
}

TEST(ConduitSelectorPointer, TheWheelScrollsTheResultListAsUpAndDown) {
    // The pointer is over the list, at row 10.
    const Key wheelUp = pointerKey({10, 20, PointerButton::wheelUp});
    const Key wheelDown = pointerKey({10, 20, PointerButton::wheelDown});
    Quantities many;
    for (int f = 100; f <= 111; ++f) many.push_back({f, f - 98});
    const std::vector<std::string> lines = conduitEntryLines(computeConduit(inputOf(many)));
    // The wheel moves one line a step and stops at the same limits, 0 and 4. A click inside the
    // scrolled list changes nothing, while clicks on the words of the hint act as their keys: Home
    // starts in column 16 and End in column 23.
    struct Case {
        std::vector<Key> keys;
        size_t first;
    } cases[] = {
        {{wheelDown}, 1},           {{wheelDown, wheelDown, wheelUp}, 1},      {{wheelUp}, 0},
        {{key::end, wheelDown}, 4}, {{key::end, wheelUp, clickAt(10, 20)}, 3},  // a click is no key of the list
        {{clickAt(24, 16)}, 0},                                                 // Home in the hint
        {{clickAt(24, 23)}, 4},                                                 // End
    };
    for (const Case& c : cases) {
        Session t;
        fill(t, many).press(key::f2).press(c.keys);
        // False also for the case with a click in the list: the click must not leave the selector.
        EXPECT_FALSE(runGrid(t));
        for (size_t i = 0; i < 8; ++i) {
            std::string want = lines[c.first + i];
            want.resize(78, ' ');
            EXPECT_EQ(t.text(7 + int(i), 2, 78), want) << c.first << " row " << i;
        }
    }
}
