// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "general/cost_to_operate.h"
#include "general/general_calc.h"
#include "support/session.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Tests the cost calculator from its arithmetic up to the finished screen. The first tests call
// computeCostToOperate and parseCostToOperate directly. The others queue keys in a Session, run
// the calculator by way of runGeneralCalc, and then read the screen at fixed rows and columns.
// Keys have to be queued before run, and a fresh Session keeps one scenario's fields and figures
// out of the next.
void runCostFromMenu(Ui& ui) { runGeneralCalc(ui, runCostToOperate); }

}  // namespace

TEST(CostToOperate, WorkedExamples) {
    struct Case {
        const char* name;
        CostToOperateInput in;
        const char* figures[3];  // kilowatt-hours, price, cost
    };
    // The first row is 100 x 5 x 30 / 1000 = 15.00 kilowatt-hours, times 0.10 = 1.50. The widest
    // energy is 9890001.099 exactly, but a float of that size holds whole numbers only, hence the
    // .00. A figure wider than its ten-character picture is printed whole after a "%".
    const Case cases[] = {
        {"100 W, 5 hours, 30 days", {100, 5, 30, 0.1f}, {"     15.00", "     $0.10", "     $1.50"}},
        {"1500 W all year", {1500, 24, 365, 0.08f}, {"  13140.00", "     $0.08", "  $1051.20"}},
        {"a lamp all year", {60, 8, 365, 0.1f}, {"    175.20", "     $0.10", "    $17.52"}},
        {"half an hour, an eighth of a dollar", {250, 0.5f, 7, 0.125f}, {"      0.88", "     $0.13", "     $0.11"}},
        // single precision: 23440.31488 in exact arithmetic
        {"cost rounded from the single-precision product",
         {8894, 16, 290, 0.568f},
         {"  41268.16", "     $0.57", " $23440.32"}},
        // 27835.2855 and 3451.5754 exactly; w x (h x d), w x h x (d / 1000) or double precision
        // would show .29 and .58
        {"single precision in the order written",
         {62481, 0.9f, 495, 0.124f},
         {"  27835.28", "     $0.12", "  $3451.57"}},
        {"energy rounded from the single-precision product",
         {99999, 24, 365, 9.99f},
         {" 875991.25", "     $9.99", "%$8751152.00"}},
        {"everything at its widest", {99999, 99, 999, 9999}, {"9890001.00", "  $9999.00", "%$98890121216.00"}},
        {"too much energy for its picture", {99999, 999, 999, 0}, {"%99799096.00", "     $0.00", "     $0.00"}},
        {"empty fields count nothing", {0, 0, 0, 0.1f}, {"      0.00", "     $0.10", "     $0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CostToOperateResult r = computeCostToOperate(c.in);
        // The enum value picks the expected text, so figures must keep the enum's order.
        for (const CostToOperateFigure name : costToOperateFigureTable.names())
            EXPECT_EQ(costToOperateFigure(r, name).text, c.figures[int(name)]) << int(name);
    }
}

TEST(CostToOperate, ParseReadsEachField) {
    Form form = costToOperateForm();
    // An untouched form is accepted: blank quantities read as 0 and the price comes filled in as
    // .10.
    const auto empty = parseCostToOperate(form);
    ASSERT_TRUE(empty);
    EXPECT_FLOAT_EQ(empty->watts, 0);
    EXPECT_FLOAT_EQ(empty->pricePerKwh, 0.1f);
    EXPECT_EQ(form.field(CostToOperateField::pricePerKwh).text, ".10");
    // A stray trailing point and a leading zero are tolerated: "1.5." reads as 1.5 and "045" as
    // 45.
    const char* texts[] = {"1.5.", "2.", "045", ".085"};
    for (int i = 1; i <= 4; ++i) { form.field(i).text = texts[i - 1]; }
    const auto in = parseCostToOperate(form);
    ASSERT_TRUE(in);
    EXPECT_FLOAT_EQ(in->watts, 1.5f);
    EXPECT_FLOAT_EQ(in->hoursPerDay, 2);
    EXPECT_FLOAT_EQ(in->days, 45);
    EXPECT_FLOAT_EQ(in->pricePerKwh, 0.085f);
}

TEST(CostToOperate, ResultsScreen) {
    Session s;
    // Home and Ctrl+End cut the preset .10 first, so that .08 stands alone in the price field.
    s.entry("1500").entry("24").entry("365").press({key::home, key::ctrlEnd}).entry(".08");
    EXPECT_FALSE(s.run(runCostFromMenu));
    EXPECT_TRUE(matchesGolden("cost_results", s.shown()));
    // Forty characters from column 21 take in both sides of the box, at columns 21 and 60.
    EXPECT_EQ(s.text(17, 21, 40), "\xBA KiloWatt Hours ........ :   13140.00 \xBA");
    EXPECT_EQ(s.text(18, 21, 40), "\xBA Cost Per Kwh .......... :      $0.08 \xBA");
    EXPECT_EQ(s.text(19, 21, 40), "\xBA " + std::string(36, '\xC4') + " \xBA");
    EXPECT_EQ(s.text(20, 21, 40), "\xBA Cost To Operate ....... :   $1051.20 \xBA");
    EXPECT_EQ(s.beeps(), 0);
}

TEST(CostToOperate, EveryReturnRecomputes) {
    // Before any return nothing is shown; the first return shows the empty fields' zeros.
    Session fresh;
    fresh.run(runCostFromMenu);
    EXPECT_EQ(fresh.text(17, 48, 12), std::string(12, ' '));
    struct Case {
        const char* name;
        std::initializer_list<const char*> entries;
        const char *energy, *price, *cost;
    };
    // Energy is a product, so blank watts keep it at zero whatever the other two fields hold,
    // while the preset price is shown from the first return.
    const Case cases[] = {
        {"nothing typed", {""}, "      0.00", "     $0.10", "     $0.00"},
        {"watts still empty", {"", "10", "30"}, "      0.00", "     $0.10", "     $0.00"},
        {"the three quantities", {"100", "5", "30"}, "     15.00", "     $0.10", "     $1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        for (const char* e : c.entries) s.entry(e);
        s.run(runCostFromMenu);
        EXPECT_EQ(s.text(17, 49, 10), c.energy);
        EXPECT_EQ(s.text(18, 49, 10), c.price);
        EXPECT_EQ(s.text(20, 49, 10), c.cost);
    }
    // A new price changes the cost at once and leaves the energy.
    Session price;
    // The price is left with Up instead of Enter, and that has to recompute too: 15.00 x 0.20 =
    // 3.00.
    price.entry("100").entry("5").entry("30").press({key::home, key::ctrlEnd}).type(".2").press(key::up);
    price.run(runCostFromMenu);
    EXPECT_EQ(price.text(17, 49, 10), "     15.00");
    EXPECT_EQ(price.text(18, 49, 10), "     $0.20");
    EXPECT_EQ(price.text(20, 49, 10), "     $3.00");
}

TEST(CostToOperate, WideCostRunsOverTheBoxAndGoesAgain) {
    Session wide;
    wide.entry("99999").entry("99").entry("999").press({key::home, key::ctrlEnd}).entry("9999");
    wide.run(runCostFromMenu);
    // Sixteen characters from column 49 reach column 64, running over the box's side at column 60.
    EXPECT_EQ(wide.text(20, 49, 17), "%$98890121216.00 ");
    EXPECT_EQ(wide.text(17, 49, 12), "9890001.00 \xBA");

    // Once the cost fits again the box's side comes back and nothing is left beside it.
    Session narrow;
    narrow.entry("99999").entry("99").entry("999").press({key::home, key::ctrlEnd}).entry("9999");
    // Enter on the price wrapped to the first field, so Up goes back to the price before it is
    // cleared and retyped.
    narrow.press({key::up, key::home, key::ctrlEnd}).entry("1");
    EXPECT_FALSE(narrow.run(runCostFromMenu));
    // This figure still takes twelve characters and covers column 60, but the nineteen blanks
    // after it show that the rest of the wider one was wiped.
    EXPECT_EQ(narrow.text(20, 49, 31), "%$9890001.00" + std::string(19, ' '));
    Session fits;
    fits.entry("99999").entry("99").entry("999").press({key::home, key::ctrlEnd}).entry("9999");
    fits.press({key::up, key::home, key::ctrlEnd}).entry(".1");
    fits.run(runCostFromMenu);
    // Exactly it would be 989000.11, but floats of this size are 0.0625 apart; the nearest is
    // 989000.125, printed as .13.
    EXPECT_EQ(fits.text(20, 49, 31), "$989000.13 \xBA" + std::string(19, ' '));
    Session fresh;
    // Reaches the same inputs without the wide cost ever appearing, so any leftover of it in text
    // or colour shows up as a differing cell.
    fresh.entry("99999").entry("99").entry("999").press({key::home, key::ctrlEnd}).entry(".1");
    fresh.run(runCostFromMenu);
    EXPECT_TRUE(fits.shown().cells() == fresh.shown().cells());
}

TEST(CostToOperate, EscReturnsWithTheWindowClosed) {
    Session s;
    s.entry("100").press(key::esc);
    EXPECT_TRUE(s.run(runCostFromMenu));
    EXPECT_TRUE(s.ui.windows.open.empty());
    EXPECT_EQ(s.ui.screen.at(6, 19).ch, ' ');
    // The top left corner of the results box remains after Esc; only the form's window has been
    // taken down.
    EXPECT_EQ(s.ui.screen.at(16, 21).ch, 0xC9);
}
