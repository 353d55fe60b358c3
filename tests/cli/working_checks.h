// SPDX-License-Identifier: MIT
// What the tests of the working share: cases of a description, the checks that a working
// ends on the figures as evaluated, F1 over a screen, and seeded random cases.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/session.h"
#include "ui/calculator_description.h"
#include "ui/case_working.h"
#include "ui/form.h"
#include "ui/screen_text.h"

namespace ampworks::test {

// A case of the description with the given texts in its first form's fields (by field number)
// and the given items chosen (by selection number).
inline CalculatorCase caseOf(const CalculatorDescription& d, const std::vector<std::pair<int, std::string>>& texts,
                             const std::vector<int>& chosen = {}, const std::vector<std::string>& repeated = {}) {
    CalculatorCase c = d.emptyCase();
    for (const auto& [field, text] : texts) c.form().field(field).text = text;
    for (size_t i = 0; i < chosen.size(); ++i) c.chosen[i] = chosen[i];
    c.repeated = repeated;
    return c;
}

inline Evaluation explained(const CalculatorDescription& d, CalculatorCase c) {
    c.wantWorking = true;
    return d.evaluate(c);
}

// Every figure step shows its figure's text as the evaluation gives it, and every figure the
// evaluation gives has its step.
inline void expectFiguresAsEvaluated(const CalculatorDescription& d, const Evaluation& e) {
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
inline std::vector<WorkingStep> fromTable(const Working& w, std::string_view table) {
    std::vector<WorkingStep> out;
    for (const WorkingStep& s : w.steps)
        if (s.source == table) out.push_back(s);
    return out;
}

// The screen's text while F1's window is open, and after Esc closed it.
struct F1Screens {
    std::string before, during, after;
};
inline F1Screens pressF1(const std::function<void(Session&)>& keys, void (*screen)(Ui&)) {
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
inline void expectWindowShowsFigures(const F1Screens& shown, const Working& w) {
    EXPECT_EQ(shown.before, shown.after);
    for (const WorkingStep& s : w.steps) {
        if (s.kind != StepKind::figure) continue;
        EXPECT_NE(shown.before.find(s.shown), std::string::npos) << s.shown << "\n" << shown.before;
        EXPECT_NE(shown.during.find(s.text), std::string::npos) << s.text << "\n" << shown.during;
    }
}

// A text the field takes, at random: one of its values, or a number that fits it; now and
// then nothing where the input may be left empty.
inline std::string randomText(std::mt19937& random, const FormField& f, bool required) {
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
inline CalculatorCase randomCase(const CalculatorDescription& d, std::mt19937& random) {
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
inline void expectRandomCasesExplained(
    const CalculatorDescription& d, int count,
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

// Keys for a pick list: item k of the list, then Enter.
inline std::vector<Key> pick(int k) {
    std::vector<Key> keys(size_t(k - 1), key::down);
    keys.push_back(key::enter);
    return keys;
}

}  // namespace ampworks::test
