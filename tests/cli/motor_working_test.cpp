// SPDX-License-Identifier: MIT
// The working behind the motor calculator's figures: a published case, F1 over the screen,
// seeded cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/working_checks.h"
#include "motor/motor_calc.h"
#include "support/golden.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

using MF = MotorField;

TEST(MotorWorking, PublishedCase) {
    // The last list holds the selections in order: voltage, horsepower, code letter, wire type and
    // device.
    const CalculatorCase c = caseOf(motorDescription,
                                    {{int(MF::fullLoadAmps), "7.4"},
                                     {int(MF::serviceFactor), "1.0"},
                                     {int(MF::temperatureRise), "50"},
                                     {int(MF::powerFactor), "85"}},
                                    {6, 4, 3, 6, 4});
    const Evaluation e = explained(motorDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/motor", e.working.utf8Text()));
    expectFiguresAsEvaluated(motorDescription, e);
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     s.entry("7.4").entry("1.0").entry("50").entry("85");
                                     // F4 to F8 open the lists of the five selections in the same
                                     // order, so the picks 6, 4, 3, 6, 4 must stay equal to the
                                     // numbers chosen in the case.
                                     s.press(key::f4).press(pick(6)).press(key::f5).press(pick(4));
                                     s.press(key::f6).press(pick(3)).press(key::f7).press(pick(6));
                                     s.press(key::f8).press(pick(4));
                                 },
                                 runMotorCalculator),
                             e.working);
}

TEST(MotorWorking, SeededCases) {
    expectRandomCasesExplained(motorDescription, 600, [](const CalculatorCase& c, const Evaluation& e) {
        const auto current = fromTable(e.working, motorCurrentTable);
        ASSERT_EQ(current.size(), 1u);
        // The current table is looked up by voltage group, so the chosen voltage item is first
        // turned into its voltage and then into its group. The horsepower choice is used as the
        // row directly.
        const VoltageGroup group = *motorVoltageGroup(voltageChoice(c.chosen[0]).number);
        EXPECT_EQ(current[0].value, motorFullLoadCurrent(group, c.chosen[1]));
        // The steps must run through the sizes from the first without a gap: the third step is
        // compared with the ampacity of size 3.
        int j = 0;
        for (const WorkingStep& s : fromTable(e.working, conductorAmpacityTable))
            EXPECT_EQ(s.value, float(ampacity(wireType(c.chosen[3])->ampacity, ++j))) << s.text;
        EXPECT_EQ(fromTable(e.working, powerFactorTable).size(), 1u);
    });
}

}  // namespace
