// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "general/box_fill.h"
#include "general/general_calc.h"
#include "support/session.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Quantities # 18 to # 6, straps, then the five answers as 0/1.
BoxFillInput input(std::array<float, 7> q, float straps, int hickeys, int clamps, int studs, int grounding,
                   int isolated) {
    // The braces fill BoxFillInput by position, so the order here has to follow the order of its
    // members.
    return {q, straps, hickeys, clamps, studs, grounding, isolated};
}

// Going through runGeneralCalc gives the screen tests the menu's route into the calculator, in a
// function that takes just the Ui, as Session::run is handed it.
void runBoxFillFromMenu(Ui& ui) { runGeneralCalc(ui, runBoxFill); }

}  // namespace

// Checks the arithmetic without a screen. The figures are compared as printed text, so rounding,
// padding and the overflow mark are covered as well.
TEST(BoxFill, WorkedExamples) {
    struct Case {
        const char* name;
        BoxFillInput in;
        float largest;
        const char* figures[5];  // conductors, straps, fittings, grounding, minimum
    };
    // The first row traces as 2 x 2.00 for the #14 plus 4 x 2.25 for the #12, 13.00 in all. The
    // largest size present, 2.25, then sets the allowances: twice for the strap, once for the
    // clamps, once for grounding. 13.00 + 4.50 + 2.25 + 2.25 makes 22.00. Grounding and isolated
    // grounding add one allowance each, which is why the #8 row shows 6.00.
    const Case cases[] = {
        {"four #12, two #14, a strap, clamps and grounding",
         input({0, 0, 2, 4, 0, 0, 0}, 1, 0, 1, 0, 1, 0),
         2.25f,
         {" 13.00", "  4.50", "  2.25", "  2.25", " 22.00"}},
        {"one #6 among #14s makes every allowance count 5.0",
         input({0, 0, 3, 0, 0, 0, 1}, 2, 1, 0, 1, 0, 1),
         5.0f,
         {" 11.00", " 20.00", " 10.00", "  5.00", " 46.00"}},
        {"#8 the largest without #6",
         input({2, 0, 0, 0, 0, 3, 0}, 1, 0, 0, 0, 1, 1),
         3.0f,
         {" 12.00", "  6.00", "  0.00", "  6.00", " 24.00"}},
        {"only #18",
         input({5, 0, 0, 0, 0, 0, 0}, 0, 1, 1, 1, 1, 1),
         1.5f,
         {"  7.50", "  0.00", "  4.50", "  3.00", " 15.00"}},
        {"#16 and #10",
         input({0, 7, 0, 0, 3, 0, 0}, 3, 0, 0, 0, 0, 0),
         2.5f,
         {" 19.75", " 15.00", "  0.00", "  0.00", " 34.75"}},
        {"answers and straps without conductors count nothing",
         input({}, 5, 1, 1, 1, 1, 1),
         0.0f,
         {"  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}},
        {"nothing at all", input({}, 0, 0, 0, 0, 0, 0), 0.0f, {"  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}},
        {"a quantity below 1 is no conductor",
         input({0, 0, 0.5f, 0, 0, 0, 0}, 1, 0, 0, 0, 0, 0),
         0.0f,
         {"  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}},
        {"full boxes overflow the picture",
         input({99, 99, 99, 99, 99, 99, 99}, 99, 1, 1, 1, 1, 1),
         5.0f,
         {"%1782.00", "990.00", " 15.00", " 10.00", "%2797.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxFillResult r = computeBoxFill(c.in);
        EXPECT_FLOAT_EQ(r.largestUnitVolume, c.largest);
        // The enum value is the index into figures, so the texts in each row must stand in the
        // enum's order.
        for (const BoxFillFigure name : boxFillFigureTable.names())
            EXPECT_EQ(boxFillFigure(r, name).text, c.figures[int(name)]) << int(name);
    }
}

TEST(BoxFill, ParseCountsEachAnswerOnce) {
    using F = BoxFillField;
    // In refused rows counted is left at zero and never read, because the loop moves on before
    // comparing it.
    struct Case {
        const char* answers[5];  // hickeys, clamps, studs, grounding, isolated
        bool accepted;
        int counted[5];
    };
    const Case cases[] = {
        {{"y", "Y", "n", "N", ""}, true, {1, 1, 0, 0, 0}},
        {{"", "", "", "", "y"}, true, {0, 0, 0, 0, 1}},
        {{"Y", "y", "Y", "y", "Y"}, true, {1, 1, 1, 1, 1}},
        {{"yy", "", "", "", ""}, false, {}},  // never through the form, which refuses it
        {{"", "", "", "x", ""}, false, {}},
    };
    for (const Case& c : cases) {
        // Answers 0 and 3 are enough to tell the two refused rows apart in a failure message.
        SCOPED_TRACE(std::string(c.answers[0]) + "/" + c.answers[3]);
        Form form = boxFillForm();
        const char* quantities[] = {"", "1", "02", "", "10", "", "3"};
        // Form fields count from 1 and the array from 0. Empty texts are to parse as 0 and "02" as
        // 2.
        for (int i = 0; i < 7; ++i) { form.field(i + 1).text = quantities[i]; }
        form.field(F::straps).text = "4";
        // Relies on the five answer fields being numbered consecutively from hickeys, in the order
        // of the answers array.
        for (int i = 0; i < 5; ++i) form.field(int(F::hickeys) + i).text = c.answers[i];
        const auto in = parseBoxFill(form);
        // Stops the test on a mismatch, so that past the next line the result is known to hold a
        // value.
        ASSERT_EQ(in.has_value(), c.accepted);
        if (!in) continue;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<float, 7>{0, 1, 2, 0, 10, 0, 3}), in->quantities);
        EXPECT_FLOAT_EQ(in->straps, 4);
        const int counted[] = {in->hickeys, in->clamps, in->studs, in->grounding, in->isolated};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(counted[i], c.counted[i]) << i;
    }
}

namespace {

// The worked example typed into the form: four #12 and two #14 (fields 4 and 3), one strap,
// cable clamps and grounding answered yes; the cursor is back on field 1.
Session& typeWorkedExample(Session& s) {
    // Seven entries for the seven quantities; an empty entry leaves its field blank and moves on.
    s.entry("").entry("").entry("2").entry("4").entry("").entry("").entry("");
    // Six more entries make thirteen, one for each field, so the last one wraps the cursor round
    // to field 1.
    return s.entry("1").entry("").entry("y").entry("").entry("Y").entry("");
}

}  // namespace

TEST(BoxFill, ResultsScreen) {
    Session s;
    typeWorkedExample(s);
    // The keys run out with the calculator still open, so run gives false; the Esc test below gets
    // true.
    EXPECT_FALSE(s.run(runBoxFillFromMenu));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(matchesGolden("box_fill_results", s.shown()));
    // the title centred from column 27 in bright white; figures from column 69, the frame untouched
    EXPECT_EQ(s.text(2, 27, 27), "DEVICE BOX FILL CALCULATION");
    EXPECT_EQ(s.shown().at(2, 27).attr, 0x0F);
    const char* figures[] = {" 13.00", "  4.50", "  2.25", "  2.25", " 22.00"};
    for (const BoxFillFigure name : boxFillFigureTable.names()) {
        const Figure& f = boxFillFigureTable[name];
        EXPECT_EQ(s.text(f.row, 6, 61), f.label);
        // Column 66 is the colon that also ends the label, 69 to 74 hold the figure, 75 to 79 are
        // blank and 80 is the frame: 3 + 6 + 5 + 1 = 15 characters.
        EXPECT_EQ(s.text(f.row, 66, 15), std::string(":  ") + figures[int(name)] + "     \xBA") << f.row;
    }
    EXPECT_EQ(s.text(20, 5, 71), " " + std::string(69, '-') + " ");
    // the cursor is back on the first quantity
    EXPECT_EQ(s.shown().row(), 6);
    EXPECT_EQ(s.shown().col(), 22);
}

// Leaving the form by Enter, an arrow or a function key must refresh the figures, even when no
// text has changed.
TEST(BoxFill, EveryReturnRecomputes) {
    struct Case {
        const char* name;
        std::initializer_list<Key> keys;
        const char* conductors;
        const char* minimum;
    };
    // Typed digits land in the #18 field at 1.50 each: 7 gives 10.50 and 3 gives 4.50. With no
    // allowances the minimum equals the conductor figure.
    const Case cases[] = {
        {"Enter on an empty field", {key::enter}, "  0.00", "  0.00"},
        {"Up on an empty field", {key::up}, "  0.00", "  0.00"},
        {"F2 and a key", {key::f2, key::space}, "  0.00", "  0.00"},
        {"a function key keeps the field", {ordinaryKey('7'), key::f5}, " 10.50", " 10.50"},
        {"Down then Up over an unchanged field", {ordinaryKey('3'), key::down, key::up}, "  4.50", "  4.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.press(c.keys);
        s.run(runBoxFillFromMenu);
        EXPECT_EQ(s.text(16, 69, 6), c.conductors);
        EXPECT_EQ(s.text(21, 69, 6), c.minimum);
    }
    // Nothing is printed before the first return.
    Session fresh;
    fresh.run(runBoxFillFromMenu);
    EXPECT_EQ(fresh.text(16, 67, 13), std::string(13, ' '));

    // An answer taken back counts no more.
    Session s;
    // From field 1 four Ups wrap backwards through 13, 12 and 11 to 10, the clamps. Erasing that
    // "y" takes one allowance off: 22.00 - 2.25 = 19.75.
    typeWorkedExample(s).press({key::up, key::up, key::up, key::up, key::backspace, key::enter});
    s.run(runBoxFillFromMenu);
    EXPECT_EQ(s.text(18, 69, 6), "  0.00");
    EXPECT_EQ(s.text(21, 69, 6), " 19.75");

    // Figures too wide for the picture are shown whole after a "%".
    Session wide;
    for (int i = 0; i < 7; ++i) wide.entry("99");
    // The first entry skips the straps; the two answers then add 2 x 5.00 to 1782.00, giving
    // 1792.00.
    wide.entry("").entry("y").entry("y").entry("");
    wide.run(runBoxFillFromMenu);
    EXPECT_EQ(wide.text(16, 69, 12), "%1782.00   \xBA");
    EXPECT_EQ(wide.text(18, 69, 6), " 10.00");
    EXPECT_EQ(wide.text(21, 69, 12), "%1792.00   \xBA");

    // Once they fit again nothing of the wider figures is left beside them.
    Session fits;
    // 99 each of #10, #8 and #6 come to 1039.50, too wide for six characters.
    fits.entry("").entry("").entry("").entry("").entry("99").entry("99").entry("99");
    // The cursor stands on the straps, so Up returns to #6, and Home with Ctrl+End empties it. 99
    // x (2.50 + 3.00) = 544.50 fits again.
    fits.press({key::up, key::home, key::ctrlEnd, key::enter});
    fits.run(runBoxFillFromMenu);
    EXPECT_EQ(fits.text(16, 69, 12), "544.50     \xBA");
    EXPECT_EQ(fits.text(21, 69, 12), "544.50     \xBA");
}

TEST(BoxFill, AnswersOtherThanYOrNBeep) {
    Session s;
    // The first entry moves to field 2; six Ups then pass field 1 and wrap from 13 down to 9.
    s.entry("2").press({key::up, key::up, key::up, key::up, key::up, key::up}).entry("x");  // hickeys
    s.run(runBoxFillFromMenu);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.text(8, 75, 3), "x  ");  // still in the box, not counted
    EXPECT_EQ(s.shown().row(), 8);
    EXPECT_EQ(s.shown().col(), 76);
    Session digit;
    // Starting from field 1, five Ups reach the same field. The digit is dropped as it is typed,
    // without a beep, whereas "x" is refused only on Enter.
    digit.press({key::up, key::up, key::up, key::up, key::up}).type("1");
    digit.run(runBoxFillFromMenu);
    EXPECT_EQ(digit.beeps(), 0);
    EXPECT_EQ(digit.text(8, 75, 3), "   ");
}

TEST(BoxFill, F2ShowsTheDeviceBoxTableAndGivesTheScreenBack) {
    Session table;
    // With no key left to dismiss it, the table is still on the screen when the run ends.
    typeWorkedExample(table).type("3").press(key::f2);
    EXPECT_FALSE(table.run(runBoxFillFromMenu));
    EXPECT_EQ(table.text(2, 30, 21), "DEVICE BOX CAPACITIES");

    // After the table the screen is what another function key would have left: the form,
    // its boxes and the figures recomputed with three #18.
    Session after;
    typeWorkedExample(after).type("3").press({key::f2, key::f2});  // any key dismisses the table
    EXPECT_FALSE(after.run(runBoxFillFromMenu));
    EXPECT_TRUE(matchesGolden("box_fill_after_f2", after.shown()));
    Session noTable;
    // F5 leaves the field without opening anything, which makes this session the reference for the
    // cell-by-cell comparison.
    typeWorkedExample(noTable).type("3").press(key::f5);
    noTable.run(runBoxFillFromMenu);
    EXPECT_TRUE(after.shown().cells() == noTable.shown().cells());
    // Three #18 add 3 x 1.50 = 4.50 to both 13.00 and 22.00.
    EXPECT_EQ(after.text(16, 69, 6), " 17.50");
    EXPECT_EQ(after.text(21, 69, 6), " 26.50");
    EXPECT_EQ(after.shown().row(), 6);
    EXPECT_EQ(after.shown().col(), 23);
    EXPECT_TRUE(after.shown().cursorVisible());
    EXPECT_EQ(after.beeps(), 0);
}

TEST(BoxFill, EscReturnsWithTheWindowClosed) {
    Session s;
    typeWorkedExample(s);
    s.press(key::esc);
    EXPECT_TRUE(s.run(runBoxFillFromMenu));
    EXPECT_TRUE(s.ui.windows.open.empty());
    // The form's window is gone, but the label on row 16 stays: closing the calculator does not
    // clear the results.
    EXPECT_EQ(s.ui.screen.at(5, 2).ch, ' ');
    EXPECT_EQ(s.ui.screen.at(16, 6).ch, 'C');
}
