// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "support/session.h"
#include "ui/numeric_entry.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

TEST(NumericEntry, TypingAndEnding) {
    struct Case {
        const char* typed;
        float value;
        const char* shown;
        int tones;
    };
    // Prompt "Amps:" at (5, 10): the bracket is at column 16, the text from 17.
    const Case cases[] = {
        {"12.5\r", 12.5f, " 12.5 ", 0},    {"1-2\r", 12.0f, " 12 ", 0},  // "-" after a digit is ignored
        {"-3\r", -3.0f, "-3 ", 0},         {"\r", 0.0f, "", 0},          // nothing typed: blank field
        {"12345\r", 1234.0f, " 1234 ", 1},                               // the fifth digit does not fit
        {"1..2\r", 1.0f, " 1 ", 0},                                      // several points are accepted
        {"9\b8\r", 8.0f, " 8 ", 0},        {"\b\b7\r", 7.0f, " 7 ", 0},  // Backspace at the start does nothing
        {"ab.5\r", 0.5f, " .5 ", 0},                                     // letters are ignored
        {"-99\r", -99.0f, "-99 ", 0},                                    // a value like any other
    };
    for (const Case& c : cases) {
        Session f{monoPreset};
        f.type(c.typed);
        EXPECT_EQ(numericEntry(f.ui, 5, 10, 7, 0, "Amps:", 4), c.value) << c.typed;
        EXPECT_EQ(f.console.tones(), c.tones) << c.typed;
        const std::string expected = std::string(c.shown) + std::string(6 - strlen(c.shown), ' ');
        EXPECT_EQ(rowText(f.ui.screen, 5, 16, 21), expected) << c.typed;
        EXPECT_EQ(rowText(f.ui.screen, 5, 10, 14), "Amps:");
        EXPECT_EQ(f.ui.screen.at(5, 16).attr, makeAttr(7, 0));
        EXPECT_FALSE(f.ui.screen.cursorVisible());
    }
}

TEST(NumericEntry, EscLeavesTheBracketsAndGivesNothing) {
    Session f{monoPreset};
    f.type("42").press(key::esc);
    EXPECT_EQ(numericEntry(f.ui, 3, 2, 7, 1, "Volts?", 3), std::nullopt);
    EXPECT_EQ(rowText(f.ui.screen, 3, 9, 13), "[42 ]");
    EXPECT_EQ(f.ui.screen.at(3, 9).attr, makeAttr(1, 7));
    EXPECT_EQ(f.ui.screen.attr(), makeAttr(7, 1));
}

TEST(NumericEntry, WhileTypingTheFieldShowsReversed) {
    Session f{monoPreset};
    f.type("5");
    EXPECT_THROW(numericEntry(f.ui, 3, 2, 7, 0, "N", 3), InputClosed);
    const Screen& s = f.shown();
    EXPECT_EQ(rowText(s, 3, 4, 8), "[5  ]");
    EXPECT_EQ(s.at(3, 5).attr, makeAttr(0, 7));
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.col(), 6);
}
