// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/session.h"
#include "ui/calculator.h"
#include "ui/screen_helpers.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Drives runCalculator with scripted keys and checks what a Calculator gets from it. Recorder
// counts the drawing and beforeForm calls and keeps a copy of each FormResult given to afterForm,
// so every pass of the loop can be examined once the script has ended. The enumerators start at 1
// because form fields are numbered from 1.
enum class Two { first = 1, second };

Form twoFieldForm() {
    return Form({.top = 5, .left = 10, .bottom = 8, .right = 40},
                {{.label = "One:", .row = 1, .col = 2, .width = 3, .type = FieldType::digits},
                 {.label = "Two:",
                  .row = 2,
                  .col = 2,
                  .width = 1,
                  .type = FieldType::letters,
                  .choices = choiceListOf({"Y", "N"})}});
}

// Records what the loop hands it.
struct Recorder : Calculator {
    Recorder() : Calculator(twoFieldForm()) {}
    int drawn = 0, before = 0;
    std::vector<FormResult> seen;

    void drawScreen(Ui& ui) override {
        ++drawn;
        drawStandardScreen(ui, "RECORDER", "hint");
    }
    void beforeForm(Ui&) override { ++before; }
    void afterForm(Ui&, const FormResult& r) override { seen.push_back(r); }
};

}  // namespace

TEST(CalculatorDriver, HandsEachReturnToTheCalculatorAndForgetsTheExitKey) {
    Session s;
    // Enter leaves field 1, F2 returns while staying on field 2, and Up goes back to field 1. That
    // field takes digits, so "y" is refused and Down reports no change. Esc then ends the loop
    // without an afterForm call, hence five beforeForm calls but four results.
    s.entry("12").press(key::f2).press(key::up).type("y").press(key::down).press(key::esc);
    Recorder calc;
    EXPECT_TRUE(s.run([&](Ui& ui) { runCalculator(ui, calc); }));

    EXPECT_EQ(calc.drawn, 1);
    EXPECT_EQ(calc.before, 5);  // before every call of the form, the Esc one too
    ASSERT_EQ(calc.seen.size(), 4u);
    struct Expected {
        int fieldLeft, changed;
        std::optional<int> exitKey;
    };
    const Expected expected[] = {{1, 1, {}}, {2, 0, keys::f2}, {2, 0, {}}, {1, 0, {}}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calc.seen[i].fieldLeft, expected[i].fieldLeft);
        EXPECT_EQ(calc.seen[i].changedField, expected[i].changed);
        EXPECT_EQ(calc.seen[i].exitKey, expected[i].exitKey);
    }
    EXPECT_EQ(calc.form().field(Two::first).text, "");  // Esc empties the form
    EXPECT_TRUE(s.ui.windows.open.empty());
}

TEST(CalculatorDriver, UpOnTheFirstFieldWrapsAndTextIsNamedByField) {
    Session s;
    // Up wraps from field 1 to field 2, and Enter there wraps back, so "7" lands in field 1. No
    // Esc follows, so the loop ends by running out of keys and run gives false.
    s.press(key::up).type("n").press(key::enter).type("7").press(key::enter);
    Recorder calc;
    EXPECT_FALSE(s.run([&](Ui& ui) { runCalculator(ui, calc); }));
    EXPECT_EQ(calc.form().field(Two::second).text, "n");
    EXPECT_EQ(calc.form().field(Two::first).text, "7");
    EXPECT_FLOAT_EQ(calc.form().field(Two::first).value(), 7.0f);
    EXPECT_TRUE(calc.form().allFilled());
    EXPECT_EQ(calc.form().filledCount(), 2);
}
