// SPDX-License-Identifier: MIT
// The working behind every calculator's figures: it ends on the figures exactly as the
// evaluation (and so the screen) prints them, it quotes each table value as the table holds
// it, and its wording is pinned by one published case per calculator.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "general/voltage_drop.h"
#include "support/golden.h"
#include "support/session.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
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
        ASSERT_TRUE(e.figures[i].has_value()) << s.figure;
        EXPECT_EQ(s.shown, e.figures[i]->text) << s.figure;
        EXPECT_NE(s.text.find(s.shown), std::string::npos) << s.text;
        seen[i] = true;
    }
    for (size_t i = 0; i < d.figures.size(); ++i)
        if (e.figures[i] && !e.figures[i]->text.empty()) EXPECT_TRUE(seen[i]) << d.figures[i].name;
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
        s.press(key::f1);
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

// The window shows the figure lines that the screen showed before F1.
void expectWindowShowsFigures(const F1Screens& shown, const Working& w) {
    EXPECT_EQ(shown.before, shown.after);
    for (const WorkingStep& s : w.steps)
        if (s.kind == StepKind::figure) {
            EXPECT_NE(shown.before.find(s.shown), std::string::npos) << s.shown << "\n" << shown.before;
            EXPECT_NE(shown.during.find(s.text), std::string::npos) << s.text << "\n" << shown.during;
        }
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
