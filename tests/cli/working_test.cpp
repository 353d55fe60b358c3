// SPDX-License-Identifier: MIT
// The working behind every calculator's figures: it ends on the figures exactly as the
// evaluation (and so the screen) prints them, it quotes each table value as the table holds
// it, and its wording is pinned by one published case per calculator.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/general_calc.h"
#include "general/pull_box.h"
#include "general/voltage_drop.h"
#include "lighting/lighting_calc.h"
#include "lighting/lighting_tables.h"
#include "motor/motor_calc.h"
#include "pipewire/conduit_selector.h"
#include "pipewire/pipe_wire_selector.h"
#include "support/calculators.h"
#include "support/golden.h"
#include "support/session.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/format.h"
#include "ui/case_working.h"
#include "ui/screen_text.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// A case of the description with the given texts in its first form's fields (by field number)
// and the given items chosen (by selection number).
CalculatorCase caseOf(const CalculatorDescription& d, const std::vector<std::pair<int, std::string>>& texts,
                      const std::vector<int>& chosen = {}, const std::vector<std::string>& repeated = {}) {
    CalculatorCase c = d.emptyCase();
    for (const auto& [field, text] : texts) c.form().field(field).text = text;
    for (size_t i = 0; i < chosen.size(); ++i) c.chosen[i] = chosen[i];
    c.repeated = repeated;
    return c;
}

Evaluation explained(const CalculatorDescription& d, CalculatorCase c) {
    c.wantWorking = true;
    return d.evaluate(c);
}

// Every figure step shows its figure's text as the evaluation gives it, and every figure the
// evaluation gives has its step.
void expectFiguresAsEvaluated(const CalculatorDescription& d, const Evaluation& e) {
    std::vector<bool> seen(d.figures.size(), false);
    for (const WorkingStep& s : e.working.steps) {
        if (s.kind != StepKind::figure) continue;
        size_t i = 0;
        while (i < d.figures.size() && d.figures[i].name != s.figure) ++i;
        ASSERT_LT(i, d.figures.size()) << s.figure;
        ASSERT_TRUE(i < e.figures.size() && e.figures[i].has_value()) << s.figure;
        EXPECT_EQ(s.shown, e.figures[i]->text) << s.figure;
        EXPECT_NE(s.text.find(s.shown), std::string::npos) << s.text;
        seen[i] = true;
    }
    for (size_t i = 0; i < e.figures.size(); ++i) {
        if (!e.figures[i] || e.figures[i]->text.empty()) continue;
        EXPECT_TRUE(seen[i]) << d.figures[i].name << "\n" << e.working.text();
    }
}

// The steps quoting the named table, in order.
std::vector<WorkingStep> fromTable(const Working& w, std::string_view table) {
    std::vector<WorkingStep> out;
    for (const WorkingStep& s : w.steps)
        if (s.source == table) out.push_back(s);
    return out;
}

// The screen's text while F1's window is open, and after Esc closed it.
struct F1Screens {
    std::string before, during, after;
};
F1Screens pressF1(const std::function<void(Session&)>& keys, void (*screen)(Ui&)) {
    F1Screens out;
    {
        Session s;
        keys(s);
        s.run(screen);
        out.before = screenText(s.shown());
    }
    {
        Session s;
        keys(s);
        s.press({key::f1, key::end});
        s.run(screen);
        out.during = screenText(s.shown());
    }
    {
        Session s;
        keys(s);
        s.press({key::f1, key::esc});
        s.run(screen);
        out.after = screenText(s.shown());
    }
    return out;
}

// The window, scrolled to its end, shows the figure lines that the screen showed before F1.
void expectWindowShowsFigures(const F1Screens& shown, const Working& w) {
    EXPECT_EQ(shown.before, shown.after);
    for (const WorkingStep& s : w.steps) {
        if (s.kind != StepKind::figure) continue;
        EXPECT_NE(shown.before.find(s.shown), std::string::npos) << s.shown << "\n" << shown.before;
        EXPECT_NE(shown.during.find(s.text), std::string::npos) << s.text << "\n" << shown.during;
    }
}

// A text the field takes, at random: one of its values, or a number that fits it; now and
// then nothing where the input may be left empty.
std::string randomText(std::mt19937& random, const FormField& f, bool required) {
    if (!required && random() % 4 == 0) return "";
    if (!f.choices.empty()) {
        std::vector<std::string> values;
        for (const std::string& v : choiceValues(f.choices))
            if (int(v.size()) <= f.width) values.push_back(v);
        return values[random() % values.size()];
    }
    std::string t;
    const int digits = std::uniform_int_distribution(1, f.width)(random);
    for (int i = 0; i < digits; ++i) t += char('0' + random() % 10);
    if (f.type == FieldType::decimal && digits >= 2 && random() % 2 == 0) t[size_t(random() % digits)] = '.';
    return t;
}

// A case with every field and selection of the description given at random.
CalculatorCase randomCase(const CalculatorDescription& d, std::mt19937& random) {
    CalculatorCase c = d.emptyCase();
    for (const Input& i : d.inputs) {
        if (i.isField()) {
            FormField& f = c.form(i.form).field(i.field);
            f.text = randomText(random, f, i.required);
            EXPECT_FALSE(fieldRefusal(f, f.text)) << i.name << " " << f.text;
        } else if (i.isSelection()) {
            c.chosen[size_t(i.selection - 1)] = int(1 + random() % i.items().size());
        }
    }
    return c;
}

// Seeded random cases of the description: each that has figures ends its working on them.
void expectRandomCasesExplained(const CalculatorDescription& d, int count,
                                const std::function<void(const CalculatorCase&, const Evaluation&)>& check = {}) {
    std::mt19937 random(31);
    int explainedCases = 0;
    for (int n = 0; n < count; ++n) {
        const CalculatorCase c = randomCase(d, random);
        const Evaluation e = explained(d, c);
        if (e.refusal) continue;
        ++explainedCases;
        expectFiguresAsEvaluated(d, e);
        if (check) check(c, e);
    }
    EXPECT_GT(explainedCases, count / 4) << d.name;
}

using VD = VoltageDropField;

TEST(VoltageDropWorking, PublishedCase) {
    const CalculatorCase c = caseOf(voltageDropDescription, {{int(VD::length), "250"},
                                                             {int(VD::volts), "240"},
                                                             {int(VD::amps), "30"},
                                                             {int(VD::size), "8"},
                                                             {int(VD::material), "A"}});
    const Evaluation e = explained(voltageDropDescription, c);
    EXPECT_TRUE(matchesGoldenText("working/vdrop", e.working.text()));
    expectFiguresAsEvaluated(voltageDropDescription, e);
    const F1Screens shown =
        pressF1([](Session& s) { s.entry("250").entry("240").entry("30").entry("8").entry("A"); }, runVoltageDrop);
    expectWindowShowsFigures(shown, e.working);
}

// The window as a golden screen, which the page's tests also reach through F1.
TEST(VoltageDropWorking, WindowOverTheScreen) {
    Session s;
    s.entry("100").entry("120").entry("20").entry("12").entry("c").press(key::f1);
    EXPECT_FALSE(s.run(runVoltageDrop));
    EXPECT_TRUE(matchesGolden("voltage_drop_working", s.shown()));
}

TEST(VoltageDropWorking, SeededCases) {
    std::mt19937 random(31);
    const char* volts[] = {"12", "24", "110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"};
    for (int n = 0; n < 300; ++n) {
        const int size = std::uniform_int_distribution(1, wireSizeCount)(random);
        const bool copper = random() % 2 == 0;
        const CalculatorCase c = caseOf(
            voltageDropDescription, {{int(VD::length), std::to_string(std::uniform_int_distribution(1, 999)(random))},
                                     {int(VD::volts), volts[random() % std::size(volts)]},
                                     {int(VD::amps), std::to_string(std::uniform_int_distribution(0, 999)(random))},
                                     {int(VD::size), std::string(trimmedWireSizeLabel(size))},
                                     {int(VD::material), copper ? "c" : "A"}});
        const Evaluation e = explained(voltageDropDescription, c);
        ASSERT_FALSE(e.refusal);
        expectFiguresAsEvaluated(voltageDropDescription, e);
        const auto quoted = fromTable(e.working, conductorResistanceTable);
        ASSERT_EQ(quoted.size(), 1u);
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
    expectWindowShowsFigures(pressF1(
                                 [](Session& s) {
                                     for (const char* t : {"", "", "6", "", "3", "", "", "2", "y", "", "", "", "Y"})
                                         s.entry(t);
                                 },
                                 [](Ui& ui) { runGeneralCalc(ui, runBoxFill); }),
                             e.working);
}

TEST(BoxFillWorking, SeededCases) {
    expectRandomCasesExplained(boxFillDescription, 300, [](const CalculatorCase& c, const Evaluation& e) {
        const auto quoted = fromTable(e.working, conductorVolumeTable);
        size_t k = 0;
        for (int i = 0; i < boxFillWireSizes; ++i)
            if (c.forms[0].field(int(BF::quantity18) + i).value() >= 1) {
                ASSERT_LT(k, quoted.size());
                EXPECT_EQ(quoted[k++].value, unitConductorVolumes[size_t(i)]);
            }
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
                                     for (int i = 1; i < 7; ++i) s.press(key::down);
                                     s.press(key::enter);
                                 },
                                 [](Ui& ui) { runGeneralCalc(ui, runStraightPull); }),
                             e.working);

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
    for (int item = 1; item <= pullBoxTradeSizes; ++item) {
        const Evaluation e = explained(straightPullDescription, caseOf(straightPullDescription, {}, {item}));
        expectFiguresAsEvaluated(straightPullDescription, e);
        const auto quoted = fromTable(e.working, pullBoxSizesTable);
        ASSERT_EQ(quoted.size(), 1u);
        EXPECT_EQ(quoted[0].value, readNumber(pullBoxTradeSize(item).boxLength));
    }
    expectRandomCasesExplained(anglePullDescription, 300, [](const CalculatorCase&, const Evaluation& e) {
        const auto quoted = fromTable(e.working, pullBoxSizesTable);
        if (e.figures[0]->text.empty()) return;
        ASSERT_FALSE(quoted.empty());
        for (const WorkingStep& s : quoted) {
            int item = 1;
            while (item < pullBoxTradeSizes &&
                   s.text.rfind(std::string(pullBoxSizesTable) + ", " + std::string(tradeSizeLabel(item)) + " inch:",
                                0) != 0)
                ++item;
            EXPECT_EQ(s.value, pullBoxTradeSize(item).diameter) << s.text;
        }
    });
}

// Keys for a pick list: item k of the list, then Enter.
std::vector<Key> pick(int k) {
    std::vector<Key> keys(size_t(k - 1), key::down);
    keys.push_back(key::enter);
    return keys;
}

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
                                     s.entry("2").entry("83").entry("480").entry("420");
                                     s.press(key::f2).press(pick(4)).press(key::f3).press(pick(5));
                                     s.press(key::f4).press(pick(5));
                                 },
                                 runPipeWireSelector),
                             e.working);
}

TEST(PipeWireWorking, SeededCases) {
    expectRandomCasesExplained(pipeWireDescription, 600, [](const CalculatorCase& c, const Evaluation& e) {
        const WireType type = *wireType(c.chosen[1]);
        const auto factor = fromTable(e.working, ambientCorrectionTable);
        ASSERT_EQ(factor.size(), 1u);
        EXPECT_EQ(factor[0].value, ambientFactor(type.correction, c.chosen[2]));
        // every size tried quotes its ampacity, from the smallest up
        int j = 0;
        for (const WorkingStep& s : fromTable(e.working, conductorAmpacityTable)) {
            if (s.kind != StepKind::candidate) continue;
            EXPECT_EQ(s.value, float(ampacity(type.ampacity, ++j))) << s.text;
        }
        EXPECT_GE(j, 1);
    });
}

using MF = MotorField;

TEST(MotorWorking, PublishedCase) {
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
        const VoltageGroup group = *motorVoltageGroup(voltageChoice(c.chosen[0]).number);
        EXPECT_EQ(current[0].value, motorFullLoadCurrent(group, c.chosen[1]));
        int j = 0;
        for (const WorkingStep& s : fromTable(e.working, conductorAmpacityTable))
            EXPECT_EQ(s.value, float(ampacity(wireType(c.chosen[3])->ampacity, ++j))) << s.text;
        EXPECT_EQ(fromTable(e.working, powerFactorTable).size(), 1u);
    });
}

TEST(ConduitWorking, PublishedCase) {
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
    Session s;
    keys(s);
    s.press({key::f1, key::end});
    s.run(runConduitSelector);
    EXPECT_NE(screenText(s.shown()).find(e.working.steps.back().text), std::string::npos);
}

// With more entries than the result screen lists at once it scrolls them; F1 works there too.
TEST(ConduitWorking, F1OverTheScrollingResult) {
    std::vector<int> fields;
    for (int f = 1; f <= gridFieldCount && fields.size() < 10; ++f)
        if (!gridNotAvailable(f)) fields.push_back(f);
    auto keys = [&](Session& s) {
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
    EXPECT_NE(screenText(during.shown()).find("REQUIRED TRADE SIZE CONDUIT"), std::string::npos)
        << screenText(during.shown());
    EXPECT_NE(screenText(during.shown()).find("How These Figures Were Found"), std::string::npos);
    EXPECT_EQ(before.shown().cells(), after.shown().cells());
}

TEST(ConduitWorking, SeededCases) {
    std::mt19937 random(31);
    for (int n = 0; n < 300; ++n) {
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
            int i = 1;
            while (i < tradeSizeCount && s.text.find(std::string(tradeSizeLabel(i)) + " inch") != 0 &&
                   s.text.find(", " + std::string(tradeSizeLabel(i)) + " inch:") == std::string::npos)
                ++i;
            EXPECT_EQ(s.value, tradeSizeArea(i)) << s.text;
        }
    }
}

using LF = LightingField;

// The catalogue number of a built-in fixture by its text.
int fixtureNumber(std::string_view text) {
    for (const CatalogueFixture& f : fixtureCatalogue)
        if (f.text == text) return f.number;
    return 0;
}

TEST(LightingWorking, PublishedCase) {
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
        const int ceiling = std::uniform_int_distribution(8, 30)(random);
        const int fixture = std::uniform_int_distribution(2, ceiling)(random);
        const int work = std::uniform_int_distribution(0, fixture - 1)(random);
        const int number = std::uniform_int_distribution(1, catalogueFixtureCount)(random);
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
        if (e.refusal) continue;
        ++explainedCases;
        expectFiguresAsEvaluated(lightingDescription, e);
        const auto cu = fromTable(e.working, cuTableName);
        ASSERT_EQ(cu.size(), 1u);
        EXPECT_EQ(cu[0].value, e.figures[6]->number.index() == 1 ? std::get<float>(e.figures[6]->number) : -1.0f);
        for (const WorkingStep& s : fromTable(e.working, effectiveReflectanceTableName)) {
            const float v = *s.value;
            EXPECT_TRUE(v == std::get<float>(e.figures[2]->number) || v == std::get<float>(e.figures[5]->number))
                << s.text;
        }
    }
    EXPECT_GT(explainedCases, 100);
}

// The command line's --explain prints the working after the figures, and --json holds the
// same steps, each figure's step with the text its result has.
TEST(CalcWorking, ExplainAndJsonHoldTheSameWorking) {
    const std::vector<std::vector<std::string>> cases = {
        {"vdrop", "--length", "175", "--volts", "208", "--amps", "45", "--size", "3/0", "--material", "a"},
        {"motor", "--amps", "7.4", "--service-factor", "1.0", "--temperature-rise", "50", "--power-factor", "85",
         "--volts", "230", "--hp", "1/2", "--code-letter", "B To E", "--wire-type", "XHHW Aluminum", "--device",
         "Inverse Time Cct. Breaker"},
        {"boxfill", "--wires-14", "6", "--wires-10", "3", "--straps", "2", "--hickeys", "y", "--isolated", "Y"},
        {"straightpull", "--conduit", "2 1/2"},
        {"anglepull", "--raceways", "3:3/4", "--raceways", "3:3-1/2"},
        {"cost", "--watts", "2750", "--hours", "14", "--days", "45", "--price", ".137"},
        {"pipewire", "--percent", "2", "--amps", "83", "--volts", "480", "--length", "420", "--circuit",
         "3 Phase 3 Wire Cct. (3 phase conductors)", "--wire-type", "THHN Aluminum", "--ambient", "41-45"},
        {"conduit", "--conductors", "4:10:THHN", "--conductors", "2:350:XHHW"},
        {"lighting",
         "--length",
         "42",
         "--width",
         "26.5",
         "--ceiling-height",
         "11",
         "--fixture-height",
         "9.5",
         "--work-height",
         "3",
         "--footcandles",
         "65",
         "--ceiling-reflectance",
         "75",
         "--wall-reflectance",
         "45",
         "--floor-reflectance",
         "15",
         "--maintenance-factor",
         ".7",
         "--fixture",
         "2 Lamp F96 Surface Mount"},
        // no figures: the working ends on why
        {"motor", "--amps", "90", "--service-factor", "1.0", "--temperature-rise", "50", "--power-factor", "70",
         "--volts", "115", "--hp", "10", "--code-letter", "A", "--wire-type", "THW", "--device", "#1"},
    };
    auto run = [](std::vector<std::string> args, const char* flag) {
        if (*flag) args.push_back(flag);
        std::istringstream in;
        std::ostringstream out, err;
        cli::runCalc(menuCalculators(), args, in, out, err);
        return out.str();
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const std::string explained = run(args, "--explain");
        const auto doc = nlohmann::json::parse(run(args, "--json"));
        ASSERT_TRUE(doc.contains("working"));
        const std::string heading = "How these figures were found:\n";
        const size_t at = explained.find(heading);
        ASSERT_NE(at, std::string::npos) << explained;
        std::string listed;
        for (const auto& step : doc["working"]) {
            listed += step["text"].get<std::string>() + "\n";
            if (step["kind"] == "figure") {
                EXPECT_EQ(step["shown"], doc["results"][step["figure"].get<std::string>()]["text"]) << step;
            }
            if (step.contains("table")) { EXPECT_TRUE(step.contains("value")) << step; }
        }
        EXPECT_EQ(explained.substr(at + heading.size()), listed);
        // the figures come first, as without --explain
        const std::string plain = run(args, "");
        EXPECT_EQ(explained.substr(0, at), plain.empty() ? "" : plain + "\n");
    }
}

TEST(CaseWorking, SaysWhatIsMissingAndWhyThereIsNoFigure) {
    CalculatorCase c = caseOf(voltageDropDescription, {{int(VD::length), "250"}, {int(VD::volts), "240"}});
    EXPECT_EQ(caseWorking(voltageDropDescription, c).text(),
              "No figures yet.\n"
              "Not given yet: current of the load in amperes\n"
              "Not given yet: wire size, AWG or kcmil\n"
              "Not given yet: C copper or A aluminum\n");
    c = caseOf(voltageDropDescription, {{int(VD::length), "250"},
                                        {int(VD::volts), "240"},
                                        {int(VD::amps), "30"},
                                        {int(VD::size), "7"},
                                        {int(VD::material), "A"}});
    EXPECT_EQ(caseWorking(voltageDropDescription, c).text(),
              "No figures from these inputs: 7 is no wire size.\n"
              "Any figures still on the screen stand from an earlier pass.\n");
}

}  // namespace
