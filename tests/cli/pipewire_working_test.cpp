// SPDX-License-Identifier: MIT
// The working behind the pipe and wire selector's and the conduit selector's figures,
// pinned by a published case each, F1 over their screens, and seeded cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/working_checks.h"
#include "pipewire/conduit_selector.h"
#include "pipewire/pipe_wire_selector.h"
#include "support/golden.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

using PW = PipeWireField;

TEST(PipeWireWorking, PublishedCase) {
    const CalculatorCase c =
        caseOf(pipeWireDescription,
               {{int(PW::percent), "2"}, {int(PW::amperes), "83"}, {int(PW::volts), "480"}, {int(PW::length), "420"}},
               {4, 5, 5});
    const Evaluation e = explained(pipeWireDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/pipewire", e.working.utf8Text()));
    expectFiguresAsEvaluated(pipeWireDescription, e);
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     // The four texts follow the screen's field order, and F2, F3
                                     // and F4 then pick 4, 5 and 5, the numbers chosen in the
                                     // case.
                                     s.entry("2").entry("83").entry("480").entry("420");
                                     s.press(key::f2).press(pick(4)).press(key::f3).press(pick(5));
                                     s.press(key::f4).press(pick(5));
                                 },
                                 runPipeWireSelector),
                             e.working);
}

TEST(PipeWireWorking, SeededCases) {
    expectRandomCasesExplained(pipeWireDescription, 600, [](const CalculatorCase& c, const Evaluation& e) {
        // The chosen wire type leads to two tables: its correction picks the ambient factor and
        // its ampacity the column for the sizes tried.
        const WireType type = *wireType(c.chosen[1]);
        const auto factor = fromTable(e.working, ambientCorrectionTable);
        ASSERT_EQ(factor.size(), 1u);
        EXPECT_EQ(factor[0].value, ambientFactor(type.correction, c.chosen[2]));
        // every size tried quotes its ampacity, from the smallest up
        int j = 0;
        for (const WorkingStep& s : fromTable(e.working, conductorAmpacityTable)) {
            // Steps of other kinds may quote this table too. They must not advance j, or every
            // later candidate would be compared with the wrong size.
            if (s.kind != StepKind::candidate) continue;
            EXPECT_EQ(s.value, float(ampacity(type.ampacity, ++j))) << s.text;
        }
        // The loop also passes when there are no candidates, so at least one is required here.
        EXPECT_GE(j, 1);
    });
}

TEST(ConduitWorking, PublishedCase) {
    // Each text gives count, size and insulation; the keys below put the same 4 and 2 into the
    // grid.
    const CalculatorCase c = caseOf(conduitDescription, {}, {}, {"4:10:THHN", "2:350:XHHW"});
    const Evaluation e = explained(conduitDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/conduit", e.working.utf8Text()));
    expectFiguresAsEvaluated(conduitDescription, e);
    // F1 on the result screen, and on the grid
    auto keys = [](Session& s) {
        s.press(key::tab).press({key::down, key::down, key::down, key::down}).type("4");
        for (int i = 0; i < 88; ++i) s.press(key::down);
        s.type("2");
    };
    expectWindowShowsFigures(pressF1(
                                 [&](Session& s) {
                                     keys(s);
                                     s.press(key::f2);
                                 },
                                 runConduitSelector),
                             e.working);
    // Here F1 is pressed with the grid still showing. End scrolls the window down, so the last
    // step of the working must be in view.
    Session s;
    keys(s);
    s.press({key::f1, key::end});
    s.run(runConduitSelector);
    EXPECT_NE(screenText(s.shown()).find(e.working.steps.back().text), std::string::npos);
}

// With more entries than the result screen lists at once it scrolls them; F1 works there too.
TEST(ConduitWorking, F1OverTheScrollingResult) {
    // The first ten fields that the grid allows are filled, enough entries to make the result
    // scroll.
    std::vector<int> fields;
    for (int f = 1; f <= gridFieldCount && fields.size() < 10; ++f)
        if (!gridNotAvailable(f)) fields.push_back(f);
    auto keys = [&](Session& s) {
        // at starts again at field 1 on every call, because each of the three sessions replays the
        // keys from the beginning. Down is counted for unavailable fields as well, so the cursor
        // moves by plain field number.
        int at = 1;
        for (int f : fields) {
            for (; at < f; ++at) s.press(key::down);
            s.type("2");
        }
        s.press(key::f2);
    };
    Session before, during, after;
    keys(before);
    before.run(runConduitSelector);
    keys(during);
    during.press({key::f1, key::end});
    during.run(runConduitSelector);
    keys(after);
    after.press({key::f1, key::esc});
    after.run(runConduitSelector);
    // The result's heading must still be visible while the window is open, which shows that F1
    // opened over the result and not over the grid.
    EXPECT_NE(screenText(during.shown()).find("REQUIRED TRADE SIZE CONDUIT"), std::string::npos)
        << screenText(during.shown());
    EXPECT_NE(screenText(during.shown()).find("How These Figures Were Found"), std::string::npos);
    // Whole cells are compared and not just their text, so closing the window must restore the
    // screen exactly.
    EXPECT_EQ(before.shown().cells(), after.shown().cells());
}

TEST(ConduitWorking, SeededCases) {
    std::mt19937 random(31);
    for (int n = 0; n < 300; ++n) {
        // Filled by hand instead of by randomCase, to keep each case to a few entries. A field
        // drawn twice keeps the later number, and an unavailable one is passed over, so fewer than
        // boxes fields may be filled.
        CalculatorCase c = conduitDescription.emptyCase();
        const int boxes = std::uniform_int_distribution(1, 6)(random);
        for (int b = 0; b < boxes; ++b) {
            const int field = std::uniform_int_distribution(1, gridFieldCount)(random);
            if (!gridNotAvailable(field))
                c.form().field(field).text = std::to_string(std::uniform_int_distribution(1, 40)(random));
        }
        const Evaluation e = explained(conduitDescription, c);
        if (e.refusal) continue;
        expectFiguresAsEvaluated(conduitDescription, e);
        for (const WorkingStep& s : fromTable(e.working, conduitAreaTable)) {
            // The trade size is read back from the step's text, which either starts with the size
            // or has it after a comma. The comma matters: without it, 1/2 would also match inside
            // "1 1/2 inch:".
            int i = 1;
            while (i < tradeSizeCount && s.text.find(std::string(tradeSizeLabel(i)) + " inch") != 0 &&
                   s.text.find(", " + std::string(tradeSizeLabel(i)) + " inch:") == std::string::npos)
                ++i;
            EXPECT_EQ(s.value, tradeSizeArea(i)) << s.text;
        }
    }
}

}  // namespace
