// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "motor/motor_calc.h"
#include "ui/format.h"

using namespace ampworks;

namespace {

using CL = CodeLetterGroup;
using OT = OvercurrentType;

// Checks the motor circuit calculation from list selections and typed fields through to the
// printed result lines. parseMotor turns a form and its selections into a MotorInput, computeMotor
// works out currents and sizes, and motorResultLines prints them as three texts. The calculation
// tests skip the form, build the input with this helper and compare whole strings. Here hp is a
// position in the horsepower list, so 6 means 1 hp, while volts is the real voltage and pf a whole
// percentage.
MotorInput motor(int volts, int hp, int pf, CL code, OT device, int wireType, float amps, float sf, float rise) {
    return {.nameplateAmps = amps,
            .serviceFactor = sf,
            .temperatureRise = rise,
            .powerFactor = pf,
            .volts = volts,
            .horsepowerIndex = hp,
            .codeLetter = code,
            .device = device,
            .wireTypeCode = wireType};
}

}  // namespace

TEST(MotorCalc, WorkedCases) {
    struct Case {
        const char* name;
        // The overcurrent percentage depends on device and code letter together: a non time delay
        // fuse gets 300 % with none, 250 % with B to E and 150 % with A. The conductor keeps 125 %
        // in every case.
        MotorInput in;
        // Complete lines, padding included, so a changed field width fails even when the numbers
        // are right.
        const char *conductor, *overcurrent, *overload;
    };
    // In the first case power factor 80 gives the multiplier 1.25, so 16 x 1.25 x 1.25 = 25.00 A
    // for the wire and 16 x 1.25 x 3 = 60.00 A for the fuse. The multiplier is rounded to two
    // places before use: power factor 75 gives 1.33 and 26.60 A, where an unrounded 1 / 0.75 would
    // give 26.67 A. The overload starts from the nameplate current instead: 14.2 x 1.15 = 16.33 A.
    const Case cases[] = {
        {"1 hp at 115 V: 60 A is a standard rating, no next size",
         motor(115, 6, 80, CL::none, OT::nonTimeDelayFuse, 1, 14.2f, 1.0f, 50),
         " 16 x 1.25 x 125 % =  25.00 Amps    =    SIZE:   12 Awg.", " 16 x 1.25 x 300 % =   60.00 Amps",
         " 14.2 Amps x 115 % =  16.33 Amps"},
        {"power factor 75 lifts the fuse to the next size",
         motor(115, 6, 75, CL::none, OT::nonTimeDelayFuse, 1, 14.2f, 1.0f, 50),
         " 16 x 1.33 x 125 % =  26.60 Amps    =    SIZE:   10 Awg.",
         " 16 x 1.33 x 300 % =   63.84 Amps:   Next Std. Size = 70 Amps", " 14.2 Amps x 115 % =  16.33 Amps"},
        {"110 V, 1/3 hp, power factor 70, F to V, time delay fuse; service factor 1.15",
         motor(110, 3, 70, CL::fToV, OT::timeDelayFuse, 2, 6.8f, 1.15f, 0),
         " 7.2 x 1.43 x 125 % =  12.87 Amps    =    SIZE:   14 Awg.",
         " 7.2 x 1.43 x 175 % =   18.02 Amps:   Next Std. Size = 20 Amps", " 6.8 Amps x 125 % =   8.50 Amps"},
        {"120 V, 7.5 hp, power factor 90, B to E, inverse time breaker; rise 40",
         motor(120, 11, 90, CL::bToE, OT::inverseTimeBreaker, 3, 78, 1.0f, 40),
         " 80 x 1.11 x 125 % = 111.00 Amps    =    SIZE:    2 Awg.",
         " 80 x 1.11 x 200 % =  177.60 Amps:   Next Std. Size = 200 Amps", " 78 Amps x 125 % =  97.50 Amps"},
        {"208 V, 1/6 hp, power factor 95, code A: a small fuse gets 10 A; rise 0",
         motor(208, 1, 95, CL::a, OT::timeDelayFuse, 4, 2.3f, 1.0f, 0),
         " 2.4 x 1.05 x 125 % =   3.15 Amps    =    SIZE:   14 Awg.",
         " 2.4 x 1.05 x 150 % =    3.78 Amps:   Next Std. Size = 10 Amps", " 2.3 Amps x 115 % =   2.64 Amps"},
        {"208 V, 5 hp, power factor 85, instantaneous trip, aluminium; service factor 1.14, rise 41",
         motor(208, 10, 85, CL::none, OT::instantaneousTripBreaker, 5, 29.5f, 1.14f, 41),
         " 30.8 x 1.18 x 125 % =  45.43 Amps    =    SIZE:    6 Awg.",
         " 30.8 x 1.18 x 700 % =  254.41 Amps:   Next Std. Size = 300 Amps", " 29.5 Amps x 115 % =  33.92 Amps"},
        {"220 V, 3/4 hp, power factor 100 shows 1.00; aluminium skips 14 AWG",
         motor(220, 5, 100, CL::bToE, OT::nonTimeDelayFuse, 6, 6.5f, 1.25f, 55),
         " 6.9 x 1.00 x 125 % =   8.63 Amps    =    SIZE:   12 Awg.",
         " 6.9 x 1.00 x 250 % =   17.25 Amps:   Next Std. Size = 20 Amps", " 6.5 Amps x 125 % =   8.13 Amps"},
        {"230 V, 1.5 hp, code A, inverse time breaker; rise 1",
         motor(230, 7, 90, CL::a, OT::inverseTimeBreaker, 1, 9.6f, 1.0f, 1),
         " 10 x 1.11 x 125 % =  13.88 Amps    =    SIZE:   14 Awg.",
         " 10 x 1.11 x 150 % =   16.65 Amps:   Next Std. Size = 20 Amps", " 9.6 Amps x 125 % =  12.00 Amps"},
        {"240 V, 10 hp, F to V, instantaneous trip",
         motor(240, 12, 70, CL::fToV, OT::instantaneousTripBreaker, 2, 47, 1.0f, 60),
         " 50 x 1.43 x 125 % =  89.38 Amps    =    SIZE:    3 Awg.",
         " 50 x 1.43 x 700 % =  500.50 Amps:   Next Std. Size = 600 Amps", " 47 Amps x 115 % =  54.05 Amps"},
        {"the largest current the lists allow, copper 75 C",
         motor(115, 12, 70, CL::none, OT::nonTimeDelayFuse, 1, 96, 1.15f, 40),
         " 100 x 1.43 x 125 % = 178.75 Amps    =    SIZE:  3/0 Awg.",
         " 100 x 1.43 x 300 % =  429.00 Amps:   Next Std. Size = 450 Amps", " 96 Amps x 125 % = 120.00 Amps"},
        {"the same in copper 90 C", motor(115, 12, 70, CL::none, OT::nonTimeDelayFuse, 3, 96, 1.15f, 40),
         " 100 x 1.43 x 125 % = 178.75 Amps    =    SIZE:  2/0 Awg.",
         " 100 x 1.43 x 300 % =  429.00 Amps:   Next Std. Size = 450 Amps", " 96 Amps x 125 % = 120.00 Amps"},
        {"the same in aluminium", motor(115, 12, 70, CL::none, OT::nonTimeDelayFuse, 5, 96, 1.15f, 40),
         " 100 x 1.43 x 125 % = 178.75 Amps    =    SIZE:  4/0 Awg.",
         " 100 x 1.43 x 300 % =  429.00 Amps:   Next Std. Size = 450 Amps", " 96 Amps x 125 % = 120.00 Amps"},
        {"230 V, 1/2 hp, inverse time breaker; service factor and rise 0",
         motor(230, 4, 75, CL::none, OT::inverseTimeBreaker, 1, 4.6f, 0, 0),
         " 4.9 x 1.33 x 125 % =   8.15 Amps    =    SIZE:   14 Awg.",
         " 4.9 x 1.33 x 250 % =   16.29 Amps:   Next Std. Size = 20 Amps", " 4.6 Amps x 115 % =   5.29 Amps"},
        {"208 V, 1/4 hp, code A, non time delay fuse of 6 A: 10 A",
         motor(208, 2, 80, CL::a, OT::nonTimeDelayFuse, 1, 3.1f, 0, 0),
         " 3.2 x 1.25 x 125 % =   5.00 Amps    =    SIZE:   14 Awg.",
         " 3.2 x 1.25 x 150 % =    6.00 Amps:   Next Std. Size = 10 Amps", " 3.1 Amps x 115 % =   3.56 Amps"},
        {"a breaker of 5.5 A: 15 A", motor(230, 1, 100, CL::none, OT::inverseTimeBreaker, 1, 2, 1, 0),
         " 2.2 x 1.00 x 125 % =   2.75 Amps    =    SIZE:   14 Awg.",
         " 2.2 x 1.00 x 250 % =    5.50 Amps:   Next Std. Size = 15 Amps", " 2 Amps x 115 % =   2.30 Amps"},
        {"any other power factor counts as 100", motor(230, 1, 65, CL::none, OT::inverseTimeBreaker, 1, 2, 1, 0),
         " 2.2 x 1.00 x 125 % =   2.75 Amps    =    SIZE:   14 Awg.",
         " 2.2 x 1.00 x 250 % =    5.50 Amps:   Next Std. Size = 15 Amps", " 2 Amps x 115 % =   2.30 Amps"},
        // 44.625 and 62.475 lie just below the half in single precision
        {"120 V, 3 hp, power factor 95, B to E, time delay fuse",
         motor(120, 9, 95, CL::bToE, OT::timeDelayFuse, 2, 33, 1.0f, 39),
         " 34 x 1.05 x 125 % =  44.62 Amps    =    SIZE:    8 Awg.",
         " 34 x 1.05 x 175 % =   62.47 Amps:   Next Std. Size = 70 Amps", " 33 Amps x 125 % =  41.25 Amps"},
        {"a breaker of exactly 50 A shows no next size",
         motor(115, 7, 80, CL::bToE, OT::inverseTimeBreaker, 4, 19.4f, 1.0f, 50),
         " 20 x 1.25 x 125 % =  31.25 Amps    =    SIZE:   10 Awg.", " 20 x 1.25 x 200 % =   50.00 Amps",
         " 19.4 Amps x 115 % =  22.31 Amps"},
        {"an overload too wide for its picture", motor(230, 8, 85, CL::fToV, OT::nonTimeDelayFuse, 1, 9999, 9, 99),
         " 12 x 1.18 x 125 % =  17.70 Amps    =    SIZE:   14 Awg.",
         " 12 x 1.18 x 300 % =   42.48 Amps:   Next Std. Size = 45 Amps", " 9999 Amps x 125 % = %12498.75 Amps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calculation and formatting run together, so a mismatch can come from either. The last
        // digit depends on single precision: 34 x 1.05 x 1.25 prints as 44.62, yet 10 x 1.11 x
        // 1.25 = 13.875 prints as 13.88. Reordering or widening the multiplications can therefore
        // break cases whose rule has not changed.
        const MotorResultLines lines = motorResultLines(computeMotor(c.in));
        EXPECT_EQ(lines.conductor, c.conductor);
        // The next size is added only when the current is not itself a standard rating: 50.00 A
        // stands alone, 63.84 A goes on to 70. Small loads meet a floor set by the device, so a
        // 6.00 A fuse becomes 10 A and a 5.50 A breaker 15 A.
        EXPECT_EQ(lines.overcurrent, c.overcurrent);
        // 9999 x 1.25 = 12498.75 does not fit its field; the text then keeps all digits and marks
        // the overflow with a leading percent sign.
        EXPECT_EQ(lines.overload, c.overload);
    }
}

// The overload rises from 115 % to 125 % when the service factor is at least 1.15 or the
// temperature rise lies from 1 to 40. Either is enough: 1.2 with a rise of 99 still gets 125 %. A
// rise of 0 does not count as a low one.
TEST(MotorCalc, OverloadRuleEdges) {
    struct Case {
        const char* serviceFactor;  // as typed
        float rise;
        const char* overload;
    };
    const Case cases[] = {
        {"1.15", 0, " 10 Amps x 125 % =  12.50 Amps"}, {"1.14", 0, " 10 Amps x 115 % =  11.50 Amps"},
        {"1.0", 40, " 10 Amps x 125 % =  12.50 Amps"}, {"1.0", 41, " 10 Amps x 115 % =  11.50 Amps"},
        {"1", 0, " 10 Amps x 115 % =  11.50 Amps"},    {"1", 1, " 10 Amps x 125 % =  12.50 Amps"},
        {"1.2", 99, " 10 Amps x 125 % =  12.50 Amps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.serviceFactor << " T " << c.rise);
        // The factor goes through readNumber because the limit is sensitive to parsing: a result
        // one step below 1.15 would turn the first case into 115 %.
        const MotorInput in =
            motor(115, 6, 80, CL::none, OT::nonTimeDelayFuse, 1, 10, readNumber(c.serviceFactor), c.rise);
        EXPECT_EQ(motorResultLines(computeMotor(in)).overload, c.overload);
    }
}

TEST(MotorCalc, ConductorBeyondTheColumnIsTheRangeError) {
    // The result is an index into the size list, not a gauge. Limits are inclusive: 665 A still
    // gets the last size, and 0.01 A more gives an empty optional instead of the largest wire.
    EXPECT_EQ(conductorSizeFor(AmpacityColumn::copper75, 665), 30);
    EXPECT_EQ(conductorSizeFor(AmpacityColumn::copper75, 665.01f), std::nullopt);
    EXPECT_EQ(conductorSizeFor(AmpacityColumn::copper90, 750), 30);
    EXPECT_EQ(conductorSizeFor(AmpacityColumn::aluminium90, 631), std::nullopt);
    EXPECT_EQ(conductorSizeFor(AmpacityColumn::aluminium90, 0.5f), 4);  // 14 AWG aluminium is not rated
    EXPECT_EQ(conductorSizeFor(AmpacityColumn::copper75, 255), 16);

    // The selection lists lead to 178.75 A at most, which never needs an Mcm size or runs off the
    // column. An ordinary result is therefore made first and its wire size overwritten.
    MotorResult r = computeMotor(motor(115, 6, 80, CL::none, OT::nonTimeDelayFuse, 1, 10, 1, 0));
    r.wireSize = 16;
    // The amps stay at 25.00 because the line prints the stored size without choosing it again.
    // Index 16 also switches the unit from Awg to Mcm.
    EXPECT_EQ(motorResultLines(r).conductor, " 16 x 1.25 x 125 % =  25.00 Amps    =    SIZE:  250 Mcm");
    // With no size the error takes the conductor line and the other two go blank, although their
    // figures are still in the result.
    r.wireSize.reset();
    const MotorResultLines lines = motorResultLines(r);
    EXPECT_EQ(lines.conductor, "    ERROR: Required Wire Size Is Out Of Program Range");
    EXPECT_EQ(lines.overcurrent, "");
    EXPECT_EQ(lines.overload, "");
}

TEST(MotorCalc, SelectionTexts) {
    // Items count from 1, and the code kept is that position, the same number horsepowerIndex
    // holds. Reordering the list would change which motor each case above describes.
    const char* hp[] = {"1/6", "1/4", "1/3", "1/2", "3/4", "1", "1.5", "2", "3", "5", "7.5", "10"};
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(horsepowerChoice(k), (MotorChoice{hp[k - 1], k})) << k;
    // Here the code is the voltage itself and not the position, so item 4 yields 208.
    const int volts[] = {110, 115, 120, 208, 220, 230, 240};
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(voltageChoice(k), (MotorChoice{std::to_string(volts[k - 1]), volts[k - 1]})) << k;
    EXPECT_EQ(codeLetterChoice(2), (MotorChoice{"F To V", 2}));
    EXPECT_EQ(overcurrentChoice(3), (MotorChoice{"Instantaneous Trip Breaker", 3}));
    // The wire type arrives as a record instead of an item number; its text and its code 6 are
    // what the choice keeps.
    EXPECT_EQ(wireTypeChoice(WireTypeChoice{90, 6, "XHHW Aluminum"}), (MotorChoice{"XHHW Aluminum", 6}));
    // Esc (item 0) empties each selection
    for (auto choice : {voltageChoice, horsepowerChoice, codeLetterChoice, overcurrentChoice})
        EXPECT_EQ(choice(0), MotorChoice{});
    // This function takes an optional, so it cannot join the loop above, whose functions must
    // share one type. An empty optional plays the part of item 0.
    EXPECT_EQ(wireTypeChoice(std::nullopt), MotorChoice{});
}

TEST(MotorCalc, ParseNeedsEveryTextAndSelection) {
    // Filled by position, with the wire type ahead of the overcurrent device. Swapping those two
    // would still compile, since all five are MotorChoice.
    const MotorSelections all{{"208", 208}, {"1/2", 4}, {"B To E", 3}, {"THHN Aluminum", 5}, {"Time Delay Fuse", 2}};
    // Builds a new form on each call, so a test can blank a field without affecting the next one.
    // Form fields count from 1 in the order current, service factor, temperature rise, power
    // factor.
    auto filled = [](const char* amps, const char* sf, const char* rise, const char* pf) {
        Form form = motorForm();
        const char* texts[] = {amps, sf, rise, pf};
        for (int i = 1; i <= 4; ++i) { form.field(i).text = texts[i - 1]; }
        return form;
    };

    const auto in = parseMotor(filled("5.2", "1.15", "40", "85"), all);
    // Stops the test on an empty result, because the lines below dereference it.
    ASSERT_TRUE(in);
    EXPECT_FLOAT_EQ(in->nameplateAmps, 5.2f);
    EXPECT_FLOAT_EQ(in->serviceFactor, 1.15f);
    EXPECT_FLOAT_EQ(in->temperatureRise, 40);
    EXPECT_EQ(in->powerFactor, 85);
    EXPECT_EQ(in->volts, 208);
    EXPECT_EQ(in->horsepowerIndex, 4);
    // Code 3 from the selection must arrive as B to E, and code 2 below as the time delay fuse, so
    // the list codes and the enumerators have to stay in step.
    EXPECT_EQ(in->codeLetter, CL::bToE);
    EXPECT_EQ(in->wireTypeCode, 5);
    EXPECT_EQ(in->device, OT::timeDelayFuse);
    // a text that reads as 0 still counts as filled
    EXPECT_TRUE(parseMotor(filled(".", "0", "0", "70"), all));

    // One field is blanked at a time, so a check missing for one field is not hidden by another.
    for (int empty = 1; empty <= 4; ++empty) {
        Form form = filled("5.2", "1.15", "40", "85");
        form.field(empty).text = "";
        EXPECT_FALSE(parseMotor(form, all)) << "field " << empty;
    }
    // Pointers to members let one loop clear each selection in turn; a selection added to the
    // struct has to be added here too.
    for (MotorChoice MotorSelections::*slot :
         {&MotorSelections::voltage, &MotorSelections::horsepower, &MotorSelections::codeLetter,
          &MotorSelections::wireType, &MotorSelections::overcurrent}) {
        // A fresh copy keeps the other four selections filled. Only the text is cleared and the
        // code stays valid, which shows that the text decides whether a selection was made.
        MotorSelections some = all;
        (some.*slot).text = "";
        EXPECT_FALSE(parseMotor(filled("5.2", "1.15", "40", "85"), some));
    }
    // The text is filled in, so the refusal comes from the voltage having no group and not from an
    // empty selection.
    MotorSelections odd = all;
    odd.voltage = {"277", 277};  // no full-load current group
    EXPECT_FALSE(parseMotor(filled("5.2", "1.15", "40", "85"), odd));
    // Nearby voltages share a group: 110 uses the 115 V currents and 220 the 230 V ones, while 208
    // has its own.
    EXPECT_EQ(motorVoltageGroup(110), VoltageGroup::v115);
    EXPECT_EQ(motorVoltageGroup(208), VoltageGroup::v208);
    EXPECT_EQ(motorVoltageGroup(220), VoltageGroup::v230);
    // the item's position is no voltage
    EXPECT_EQ(motorVoltageGroup(4), std::nullopt);
}
