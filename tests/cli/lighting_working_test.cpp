// SPDX-License-Identifier: MIT
// The working behind the lighting calculator's figures: a published case, F1 over the
// screen, seeded cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/working_checks.h"
#include "lighting/lighting_calc.h"
#include "lighting/lighting_tables.h"
#include "support/golden.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

using LF = LightingField;

// The catalogue number of a built-in fixture by its text.
int fixtureNumber(std::string_view text) {
    for (const CatalogueFixture& f : fixtureCatalogue)
        if (f.text == text) return f.number;
    // 0 is also what the cases below pass for a selection that is not made.
    return 0;
}

TEST(LightingWorking, PublishedCase) {
    // The fixture is named by its catalogue text, so the case does not depend on its number. The
    // second selection, the lamp, stays at 0.
    const CalculatorCase c = caseOf(lightingDescription,
                                    {{int(LF::length), "42"},
                                     {int(LF::width), "26.5"},
                                     {int(LF::ceilingHeight), "11"},
                                     {int(LF::fixtureHeight), "9.5"},
                                     {int(LF::workHeight), "3"},
                                     {int(LF::footcandles), "65"},
                                     {int(LF::ceilingReflectance), "75"},
                                     {int(LF::wallReflectance), "45"},
                                     {int(LF::floorReflectance), "15"},
                                     {int(LF::maintenanceFactor), ".7"}},
                                    {fixtureNumber("2 Lamp F96 Surface Mount"), 0});
    const Evaluation e = explained(lightingDescription, c);
    ASSERT_FALSE(e.refusal);
    EXPECT_TRUE(matchesGoldenText("working/lighting", e.working.utf8Text()));
    expectFiguresAsEvaluated(lightingDescription, e);
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     for (const char* t : {"42", "26.5", "11", "9.5", "3", "65", "75", "45", "15"})
                                         s.entry(t);
                                     s.press({key::home, key::ctrlEnd}).entry(".7");
                                     // The keys reach the same fixture through three lists in
                                     // turn, items 1, 2 and 5, where the case gives its catalogue
                                     // number directly.
                                     s.press(key::f2).press(pick(1)).press(pick(2)).press(pick(5));
                                 },
                                 runLightingCalc),
                             e.working);
}

TEST(LightingWorking, SeededCases) {
    std::mt19937 random(31);
    const char* reflectances[] = {"10", "20", "30", "45", "50", "75", "80", "90"};
    int explainedCases = 0;
    for (int n = 0; n < 400; ++n) {
        // Each height is drawn within the one before, so the work plane is always below the
        // fixture and the fixture never above the ceiling. With a ceiling of 8 and a fixture at 2,
        // the work height can only be 0 or 1.
        const int ceiling = std::uniform_int_distribution(8, 30)(random);
        const int fixture = std::uniform_int_distribution(2, ceiling)(random);
        const int work = std::uniform_int_distribution(0, fixture - 1)(random);
        const int number = std::uniform_int_distribution(1, catalogueFixtureCount)(random);
        // Catalogue numbers start at 1 and the array at 0. Only a fixture that takes its lamp from
        // the list gets a lamp, drawn from 1 to 3; for others the selection stays 0.
        const bool fromList = fixtureCatalogue[size_t(number - 1)].lampFromList();
        const CalculatorCase c =
            caseOf(lightingDescription,
                   {{int(LF::length), std::to_string(std::uniform_int_distribution(5, 300)(random))},
                    {int(LF::width), std::to_string(std::uniform_int_distribution(5, 300)(random))},
                    {int(LF::ceilingHeight), std::to_string(ceiling)},
                    {int(LF::fixtureHeight), std::to_string(fixture)},
                    {int(LF::workHeight), std::to_string(work)},
                    {int(LF::footcandles), std::to_string(std::uniform_int_distribution(5, 200)(random))},
                    {int(LF::ceilingReflectance), reflectances[random() % std::size(reflectances)]},
                    {int(LF::wallReflectance), reflectances[random() % std::size(reflectances)]},
                    {int(LF::floorReflectance), reflectances[random() % std::size(reflectances)]},
                    {int(LF::maintenanceFactor), ".8"}},
                   {number, fromList ? int(1 + random() % 3) : 0});
        const Evaluation e = explained(lightingDescription, c);
        // Random rooms may be refused, and such cases are passed over; the count after the loop
        // makes sure that enough were explained.
        if (e.refusal) continue;
        ++explainedCases;
        expectFiguresAsEvaluated(lightingDescription, e);
        const auto cu = fromTable(e.working, cuTableName);
        ASSERT_EQ(cu.size(), 1u);
        // The figure's number is a variant whose second alternative is the float. When it holds
        // something else, -1 stands in, so the check fails with a message instead of std::get
        // throwing.
        EXPECT_EQ(cu[0].value, e.figures[6]->number.index() == 1 ? std::get<float>(e.figures[6]->number) : -1.0f);
        // Two figures, at indexes 2 and 5, can rest on this table, and a step's value alone does
        // not tell which one it belongs to, so either match is accepted. A case that quotes no
        // such step passes.
        for (const WorkingStep& s : fromTable(e.working, effectiveReflectanceTableName)) {
            const float v = *s.value;
            EXPECT_TRUE(v == std::get<float>(e.figures[2]->number) || v == std::get<float>(e.figures[5]->number))
                << s.text;
        }
    }
    // Without this the loop could pass with every case refused; more than 100 of the 400 must give
    // figures.
    EXPECT_GT(explainedCases, 100);
}

}  // namespace
