// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"
#include "ui/calculator.h"
#include "ui/screen_helpers.h"
#include "ui/working_window.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// The text has as many digits as it takes to get the same float back, and no more: a third needs
// 0.33333334, since 0.3333333 reads as a neighbouring float. The exponent form appears where it is
// shorter, as for 1e20.
TEST(ValueText, ShortestTextThatReadsBackTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {16, "16"},
        {1.25f, "1.25"},
        {0.00126f, "0.00126"},
        {18.9f, "18.9"},
        {-4.5f, "-4.5"},
        {1.0f / 3.0f, "0.33333334"},
        {221.1f, "221.1"},
        {7.875f, "7.875"},
        {1e20f, "1e+20"},
        {123456792.0f, "123456792"},
    };
    for (const auto& c : cases) EXPECT_EQ(valueText(c.value), c.text) << c.text;
}

TEST(WrappedWorking, LongStepsBreakAtABlankAndGoOnIndented) {
    Working w;
    w.note("one two three four five six");
    w.note("short");
    w.note("abcdefghijklmnop");
    // The two blanks of indent count towards the width of 10. "  three four" would take 12, so
    // four goes to a line of its own, while "  five six" fits exactly. A word with no blank to
    // break at is cut at the width: ten letters, then the other six indented.
    EXPECT_EQ(wrappedWorking(w, 10), (std::vector<std::string>{"one two", "  three", "  four", "  five six", "short",
                                                               "abcdefghij", "  klmnop"}));
}

// The field's row counts from the top of the form, so row 1 is screen row 5, where the tests look
// for it. It holds three digits.
Form oneFieldForm() {
    return Form({.top = 5, .left = 10, .bottom = 6, .right = 40},
                {{.label = "One:", .row = 1, .col = 2, .width = 3, .type = FieldType::digits}});
}

// A calculator whose working is forty numbered lines, and that counts its F1s.
struct Explained : Calculator {
    Explained() : Calculator(oneFieldForm()) {}
    // Goes up each time the working is asked for, so a test can tell whether scrolling builds it
    // again.
    int asked = 0;
    void drawScreen(Ui& ui) override { drawStandardScreen(ui, "EXPLAINED", "F1 = Working"); }
    void afterForm(Ui&, const FormResult&) override {}
    Working working() override {
        ++asked;
        Working w;
        // More lines than the window's 19 rows, so there is something to scroll.
        for (int i = 1; i <= 40; ++i) w.note("step " + std::to_string(i));
        return w;
    }
};

// The first working line the window shows (row 4, from column 2).
std::string topLine(const Session& s) {
    // Ten columns are enough for the longest line, "step 40"; the blanks after it are cut so that
    // whole texts can be compared.
    std::string t = s.text(4, 2, 10);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// The keys run out with the window still open, so the line read is the one the last key left at
// the top.
std::string screenAfter(std::vector<Key> keys) {
    Session s;
    s.press(keys);
    Explained calc;
    s.run([&](Ui& ui) { runCalculator(ui, calc); });
    return topLine(s);
}

TEST(WorkingWindow, ScrollsByLinePageEndsAndWheel) {
    // The wheel moves three lines a notch: down, down and up go from step 1 to 4, 7 and back to 4.
    const Key wheelDown = pointerKey({10, 10, PointerButton::wheelDown});
    const Key wheelUp = pointerKey({10, 10, PointerButton::wheelUp});
    // Page Down moves 18 lines, one less than the 19 rows, so the old bottom line becomes the new
    // top one: 1, then 19. The top line can go no further than 40 - 19 + 1 = 22, where the last
    // step is on the bottom row, and Up at step 1 stays there.
    const struct {
        std::vector<Key> keys;
        const char* top;
    } cases[] = {
        {{}, "step 1"},
        {{key::down, key::down}, "step 3"},
        {{key::up}, "step 1"},
        {{key::pgDn}, "step 19"},
        {{key::pgDn, key::pgDn, key::pgDn}, "step 22"},  // 40 lines in 19 rows: the last view
        {{key::end}, "step 22"},
        {{key::end, key::up, key::home}, "step 1"},
        {{wheelDown, wheelDown, wheelUp}, "step 4"},
    };
    for (const auto& c : cases) {
        std::vector<Key> keys{key::f1};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        EXPECT_EQ(screenAfter(keys), c.top) << c.top;
    }
}

TEST(WorkingWindow, AnyOtherKeyGivesTheScreenBackCellForCell) {
    // Keys that would mean something to the form or the screen, Enter and Esc among them, only
    // close the window: the session without F1 gets none of them and must still end up the same.
    for (const Key closing : {key::esc, key::enter, ordinaryKey('x'), key::f2, clickAt(4, 2)}) {
        Session before, after;
        Explained a, b;
        before.type("12");
        before.run([&](Ui& ui) { runCalculator(ui, a); });
        after.type("12").press({key::f1, key::down, key::pgDn, closing});
        after.run([&](Ui& ui) { runCalculator(ui, b); });
        // The working is asked for once, when the window opens, and not again for the two scrolls.
        EXPECT_EQ(b.asked, 1);
        EXPECT_EQ(before.shown().cells(), after.shown().cells());
        EXPECT_EQ(before.shown().cursorVisible(), after.shown().cursorVisible());
        EXPECT_EQ(before.shown().row(), after.shown().row());
        EXPECT_EQ(before.shown().col(), after.shown().col());
    }
}

TEST(WorkingWindow, TheFormGoesOnWhereItWas) {
    Session s;
    Explained calc;
    // Esc is taken by the window and does not end the form, so the 3 lands behind the 12 as the
    // field's third digit.
    s.type("12").press(key::f1).press(key::esc).type("3");
    s.run([&](Ui& ui) { runCalculator(ui, calc); });
    EXPECT_NE(rowText(s.shown(), 5).find("One: 123"), std::string::npos) << rowText(s.shown(), 5);
}

TEST(WorkingWindow, CtrlPSavesTheWholeWorkingAsText) {
    Session s;
    Explained calc;
    s.press({key::f1, ordinaryKey(16), key::down});
    s.run([&](Ui& ui) { runCalculator(ui, calc); });
    EXPECT_EQ(s.beeps(), 1);
    // All forty steps are saved, not just the 19 in view.
    EXPECT_EQ(s.console.savedTexts(), std::vector<std::string>{calc.working().utf8Text()});
    EXPECT_EQ(topLine(s), "step 2");  // the window stays and scrolls on
}

TEST(WorkingWindow, CtrlPSavesInTheAsciiStandInsWhereTheTerminalShowsThem) {
    struct Degrees : Explained {
        Working working() override {
            Working w;
            // Character 248 is the degree sign in the PC's code page 437. As UTF-8 it becomes the
            // two bytes C2 B0, and in ASCII a plain o.
            w.note(std::string("41-45") + char(248) + "C");
            return w;
        }
    };
    for (const bool ascii : {false, true}) {
        Session s;
        s.ui.asciiText = ascii;
        Degrees calc;
        s.press({key::f1, ordinaryKey(16)});
        s.run([&](Ui& ui) { runCalculator(ui, calc); });
        // The UTF-8 literal is split before the C because a hex escape takes in each hex digit
        // that follows; in one piece, B0 and C would be read as a single number.
        EXPECT_EQ(s.console.savedTexts(), std::vector<std::string>{ascii ? "41-45oC\n"
                                                                         : "41-45\xC2\xB0"
                                                                           "C\n"});
    }
}

TEST(WorkingWindow, NoWindowWithoutAWorking) {
    struct Silent : Explained {
        // An empty working has no steps to show, so F1 must leave the screen as if it had not been
        // pressed.
        Working working() override { return {}; }
    };
    Session with, without;
    Silent a, b;
    with.press(key::f1);
    with.run([&](Ui& ui) { runCalculator(ui, a); });
    without.run([&](Ui& ui) { runCalculator(ui, b); });
    EXPECT_EQ(with.shown().cells(), without.shown().cells());
}

}  // namespace
