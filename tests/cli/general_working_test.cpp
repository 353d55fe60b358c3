// SPDX-License-Identifier: MIT
// The working behind the general calculators' figures: voltage drop, box fill, cost to
// operate and pull boxes, each pinned by a published case and checked on seeded cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/working_checks.h"
#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/general_calc.h"
#include "general/pull_box.h"
#include "general/voltage_drop.h"
#include "support/golden.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

using VD = VoltageDropField;

// The case is checked in three ways: its whole working against a golden text, its figure steps
// against the evaluation, and the F1 window against the screen. caseOf sets each text by field
// number, so the order of this list does not matter.
TEST(VoltageDropWorking, PublishedCase) {
    const CalculatorCase c = caseOf(voltageDropDescription, {{int(VD::length), "250"},
                                                             {int(VD::volts), "240"},
                                                             {int(VD::amps), "30"},
                                                             {int(VD::size), "8"},
                                                             {int(VD::material), "A"}});
    // explained takes the case by value and turns wantWorking on in its own copy, so c itself
    // keeps its setting.
    const Evaluation e = explained(voltageDropDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/vdrop", e.working.text()));
    expectFiguresAsEvaluated(voltageDropDescription, e);
    // pressF1 replays these keys in three fresh sessions, so the lambda must send the same keys on
    // every call. The texts have to follow the screen's field order: length, volts, amps, size,
    // material.
    const F1Screens shown =
        pressF1([](Session& s) { s.entry("250").entry("240").entry("30").entry("8").entry("A"); }, runVoltageDrop);
    expectWindowShowsFigures(shown, e.working);
}

// The window as a golden screen, which the page's tests also reach through F1.
TEST(VoltageDropWorking, WindowOverTheScreen) {
    Session s;
    // No key follows F1, so the golden screen is taken with the window still open.
    s.entry("100").entry("120").entry("20").entry("12").entry("c").press(key::f1);
    EXPECT_FALSE(s.run(runVoltageDrop));
    EXPECT_TRUE(matchesGolden("voltage_drop_working", s.shown()));
}

TEST(VoltageDropWorking, SeededCases) {
    // The fixed seed repeats the same cases from run to run, so a failure can be reproduced. The
    // distributions are left to the standard library, so another library may draw other cases.
    std::mt19937 random(31);
    const char* volts[] = {"12", "24", "110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"};
    for (int n = 0; n < 300; ++n) {
        // The size is drawn as a number from 1, not as a label: the case needs its label, while
        // the table lookup below needs the number.
        const int size = std::uniform_int_distribution(1, wireSizeCount)(random);
        const bool copper = random() % 2 == 0;
        // The draws stand inside braced lists, which are evaluated left to right, so length, volts
        // and amps take their random numbers in a fixed order. Amps may come out as 0, and that
        // case must be answered too.
        const CalculatorCase c = caseOf(
            voltageDropDescription, {{int(VD::length), std::to_string(std::uniform_int_distribution(1, 999)(random))},
                                     {int(VD::volts), volts[random() % std::size(volts)]},
                                     {int(VD::amps), std::to_string(std::uniform_int_distribution(0, 999)(random))},
                                     {int(VD::size), std::string(trimmedWireSizeLabel(size))},
                                     {int(VD::material), copper ? "c" : "A"}});
        const Evaluation e = explained(voltageDropDescription, c);
        // A refusal ends the test here, unlike in expectRandomCasesExplained, which skips refused
        // cases: every combination drawn above must be accepted.
        ASSERT_FALSE(e.refusal);
        expectFiguresAsEvaluated(voltageDropDescription, e);
        const auto quoted = fromTable(e.working, conductorResistanceTable);
        // Exactly one resistance may be quoted, and the assertion also guards the index on the
        // next line.
        ASSERT_EQ(quoted.size(), 1u);
        // The comparison is exact, so the step must carry the table's own number and not a rounded
        // one.
        EXPECT_EQ(quoted[0].value, conductorResistance(copper ? Material::copper : Material::aluminium, size));
    }
}

using BF = BoxFillField;

TEST(BoxFillWorking, PublishedCase) {
    const CalculatorCase c = caseOf(boxFillDescription, {{int(BF::quantity14), "6"},
                                                         {int(BF::quantity10), "3"},
                                                         {int(BF::straps), "2"},
                                                         {int(BF::hickeys), "y"},
                                                         {int(BF::isolated), "Y"}});
    const Evaluation e = explained(boxFillDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/boxfill", e.working.text()));
    expectFiguresAsEvaluated(boxFillDescription, e);
    // The screen parameter of pressF1 is a plain function pointer, so the lambda that wraps
    // runGeneralCalc must capture nothing.
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     // One text for each field in screen order, with an empty one
                                     // passing over a field that stays blank. The third is
                                     // quantity14, the fifth quantity10, the eighth straps, the
                                     // ninth hickeys and the thirteenth isolated.
                                     for (const char* t : {"", "", "6", "", "3", "", "", "2", "y", "", "", "", "Y"})
                                         s.entry(t);
                                 },
                                 [](Ui& ui) { runGeneralCalc(ui, runBoxFill); }),
                             e.working);
}

TEST(BoxFillWorking, SeededCases) {
    // Refused cases are skipped, but more than a quarter must give figures: at least 76 of these
    // 300.
    expectRandomCasesExplained(boxFillDescription, 300, [](const CalculatorCase& c, const Evaluation& e) {
        const auto quoted = fromTable(e.working, conductorVolumeTable);
        // k counts the quoted volumes used so far. Each size with a quantity of 1 or more must
        // have one step, in size order: with only sizes 14 and 10 filled, two steps are expected
        // and k ends at 2.
        size_t k = 0;
        for (int i = 0; i < boxFillWireSizes; ++i)
            if (c.forms[0].field(int(BF::quantity18) + i).value() >= 1) {
                // A failure here leaves only this lambda, before the index below runs past the
                // end; the next random case still runs.
                ASSERT_LT(k, quoted.size());
                // The same i picks the field and the volume, so the fields from quantity18 on must
                // be numbered in the order of unitConductorVolumes.
                EXPECT_EQ(quoted[k++].value, unitConductorVolumes[size_t(i)]);
            }
        // Catches a volume quoted for a size that has no conductors.
        EXPECT_EQ(k, quoted.size());
    });
}

using CT = CostToOperateField;

TEST(CostWorking, PublishedCase) {
    const CalculatorCase c = caseOf(costToOperateDescription, {{int(CT::watts), "2750"},
                                                               {int(CT::hoursPerDay), "14"},
                                                               {int(CT::days), "45"},
                                                               {int(CT::pricePerKwh), ".137"}});
    const Evaluation e = explained(costToOperateDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/cost", e.working.text()));
    expectFiguresAsEvaluated(costToOperateDescription, e);
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     s.entry("2750").entry("14").entry("45");
                                     // The price is typed after Home and Ctrl+End, unlike the
                                     // three fields before it; caseOf simply assigns the field's
                                     // text.
                                     s.press(key::home).press(key::ctrlEnd).entry(".137");
                                 },
                                 [](Ui& ui) { runGeneralCalc(ui, runCostToOperate); }),
                             e.working);
}

TEST(CostWorking, SeededCases) { expectRandomCasesExplained(costToOperateDescription, 300); }

TEST(PullBoxWorking, PublishedCases) {
    CalculatorCase c = caseOf(straightPullDescription, {}, {7});
    Evaluation e = explained(straightPullDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/straightpull", e.working.text()));
    expectFiguresAsEvaluated(straightPullDescription, e);
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     // The list opens on its first item, so six Downs reach item
                                     // 7, the number chosen in the case above.
                                     for (int i = 1; i < 7; ++i) s.press(key::down);
                                     s.press(key::enter);
                                 },
                                 [](Ui& ui) { runGeneralCalc(ui, runStraightPull); }),
                             e.working);

    // Each text is a count and a trade size. On the screen the same raceways are a 3 in the second
    // field (3/4) and a 3 in the ninth (3 1/2).
    c = caseOf(anglePullDescription, {}, {}, {"3:3/4", "3:3-1/2"});
    e = explained(anglePullDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/anglepull", e.working.text()));
    expectFiguresAsEvaluated(anglePullDescription, e);
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     for (const char* t : {"", "3", "", "", "", "", "", "", "3"}) s.entry(t);
                                 },
                                 [](Ui& ui) { runGeneralCalc(ui, runAnglePull); }),
                             e.working);
}

TEST(PullBoxWorking, SeededCases) {
    // One selection is the whole input here, so every trade size is tried instead of a random
    // sample.
    for (int item = 1; item <= pullBoxTradeSizes; ++item) {
        const Evaluation e = explained(straightPullDescription, caseOf(straightPullDescription, {}, {item}));
        expectFiguresAsEvaluated(straightPullDescription, e);
        const auto quoted = fromTable(e.working, pullBoxSizesTable);
        ASSERT_EQ(quoted.size(), 1u);
        // The table row holds the box length as text, so it is read into a number before
        // comparing.
        EXPECT_EQ(quoted[0].value, readNumber(pullBoxTradeSize(item).boxLength));
    }
    expectRandomCasesExplained(anglePullDescription, 300, [](const CalculatorCase&, const Evaluation& e) {
        const auto quoted = fromTable(e.working, pullBoxSizesTable);
        // With an empty first figure there need be no quoted row, so the case ends before the
        // check that some exist.
        if (e.figures[0]->text.empty()) return;
        ASSERT_FALSE(quoted.empty());
        for (const WorkingStep& s : quoted) {
            // A step does not carry its size number, so it is found from the start of the text;
            // rfind with position 0 is a starts-with test. Including " inch:" keeps size 3 from
            // matching a step for 3 1/2.
            int item = 1;
            while (item < pullBoxTradeSizes &&
                   s.text.rfind(std::string(pullBoxSizesTable) + ", " + std::string(tradeSizeLabel(item)) + " inch:",
                                0) != 0)
                ++item;
            EXPECT_EQ(s.value, pullBoxTradeSize(item).diameter) << s.text;
        }
    });
}

}  // namespace
