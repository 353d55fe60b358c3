// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/session.h"
#include "ui/saved_screen.h"
#include "ui/screen_helpers.h"

using namespace ampworks;
using namespace ampworks::test;

// Checks that SavedScreen works by scope: it keeps the screen when built and, when destroyed, puts
// back the cells and the current colour, whatever was drawn, cleared or recoloured in between.
TEST(SavedScreen, GivesTheWholeScreenBackWhenItGoes) {
    Session s;
    drawStandardScreen(s.ui, "UNDER", "hint");
    s.ui.screen.colour(14, 1);
    const Screen before = s.ui.screen;
    {
        SavedScreen saved(s.ui);
        s.ui.screen.colour(3, 4);
        s.ui.screen.clear();
        s.ui.screen.printAt(10, 10, "over");
    }
    EXPECT_EQ(s.ui.screen.cells(), before.cells());
    EXPECT_EQ(s.ui.screen.attr(), before.attr());
}
