// SPDX-License-Identifier: MIT
// The lighting screen's F2 dialogue: each kind of fixture, the lamp list, the specify window, Esc.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lighting/lighting_calc.h"
#include "lighting/lighting_session.h"
#include "lighting/lighting_tables.h"
#include "support/session.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test::lighting;
using test::Session;

// Each row picks a fixture through the lists and reads its figures back from the screen. Lumens
// per fixture are lamps times lumens per lamp, so the four F40 lamps give 4 x 3150 = 12600.
TEST(LightingScreen, ChoosingEachKindOfFixture) {
    struct Case {
        const char* name;
        // One position per list, counted from 0, in the order the lists open: kind, group, fixture
        // and, for a fixture without a lamp of its own, the lamp. Leaving out the last one would
        // stop the run with the lamp list still open.
        std::initializer_list<int> downs;
        const char *type, *lamps, *lumens, *perFixture, *lamp;
    };
    const Case cases[] = {
        {"incandescent with its own lamp",
         {builtInKind, incandescent, 1},
         "PS-25 Fresnelens",
         " 1 ",
         " 2850 ",
         " 2850 ",
         "150 Watt A21"},
        {"incandescent with a lamp from the list",
         {builtInKind, incandescent, 3, 0},
         "Coilex Baffle",
         " 1 ",
         " 830 ",
         " 830 ",
         "75 Watt R30"},
        {"the last lamp of the list",
         {builtInKind, incandescent, 4, 2},
         "Ellipsoidal Pinhole",
         " 1 ",
         " 1900 ",
         " 1900 ",
         "150 Watt R40"},
        {"four-lamp fluorescent",
         {builtInKind, fluorescent, 2},
         "2 x 4 Lay-in (4 F40 Lamps)",
         " 4 ",
         " 3150 ",
         " 12600 ",
         "F40"},
        {"discharge", {builtInKind, discharge, 1}, "400 Watt Mercury Vapor", " 1 ", " 21800 ", " 21800 ", "H33CD-400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        pickFixture(s, c.downs);
        // False means that the keys ran out while the calculator was still waiting; it returns
        // true once Esc has ended it.
        EXPECT_FALSE(run(s));
        // The comparison covers the full 33 cells, blanks included, so stray characters after a
        // short name would fail it.
        EXPECT_EQ(s.text(15, 46, 33), c.type + blanks(33 - int(std::string(c.type).size())));
        EXPECT_EQ(s.text(16, 71, 3), c.lamps);
        EXPECT_EQ(s.text(17, 45, int(std::string(c.lumens).size())), c.lumens);
        EXPECT_EQ(s.text(17, 71, int(std::string(c.perFixture).size())), c.perFixture);
        EXPECT_EQ(s.text(18, 46, 33), c.lamp + blanks(33 - int(std::string(c.lamp).size())));
        // The one window left belongs to the form's current field, so every list of the dialogue
        // has closed.
        EXPECT_EQ(s.ui.windows.open.size(), 1u);
    }
}

// The picks stop one short, at a fixture that needs a lamp chosen, so the run ends with the lamp
// list on the screen.
TEST(LightingScreen, SelectLampList) {
    Session s;
    pickFixture(s, {builtInKind, incandescent, 0});
    EXPECT_FALSE(run(s));
    // top border on row 8 with the title, the lamps below it from column 42
    EXPECT_EQ(s.text(8, 40, 16), std::string(" Select Lamp ") + "\xC4\xC4\xBF");
    EXPECT_EQ(s.text(9, 40, 16), "\xB3  75 Watt R30 \xB3");
    EXPECT_EQ(s.text(11, 40, 16), "\xB3 150 Watt R40 \xB3");
    // The bottom border directly under row 11 shows that the list holds exactly three lamps.
    EXPECT_EQ(s.text(12, 40, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
}

TEST(LightingScreen, SpecifyWindow) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {specifyKind});
    EXPECT_FALSE(run(s));
    EXPECT_TRUE(test::matchesGolden("lighting_specify_window", s.shown()));
    EXPECT_EQ(s.text(7, 39, 33), "Number Of Lamps Per Fixture : [ ]");
    EXPECT_EQ(s.shown().row(), 7);
    // The text starts in column 39 and the blank between the brackets is its 32nd character, which
    // puts the cursor in column 70.
    EXPECT_EQ(s.shown().col(), 70);
}

TEST(LightingScreen, SpecifiedFixtureAsksAgainUntilEachValueFits) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {specifyKind});
    // The lamp count refuses 0, a lone point and a lone minus, then takes 3. The lumens refuse 0,
    // -5 and -99, then take 1200. The CU refuses 1.5, 0, -99 and -.1, then takes .55. A value
    // wrongly taken or refused would shift all those after it, and the figures below would not
    // match.
    for (const char* v : {"0", ".", "-", "3", "0", "-5", "-99", "1200", "1.5", "0", "-99", "-.1", ".55"}) s.entry(v);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.text(15, 46, 18), "Specified Fixtures");
    EXPECT_EQ(s.text(16, 45, 5), " .55 ");
    EXPECT_EQ(s.text(16, 71, 3), " 3 ");
    EXPECT_EQ(s.text(17, 45, 6), " 1200 ");
    EXPECT_EQ(s.text(17, 71, 6), " 3600 ");
    EXPECT_EQ(s.text(18, 46, 14), "Specified Lamp");
    // 1000 x 70 / (3 x .7 x .55 x 1200) = 50.5
    EXPECT_EQ(s.text(21, 19, 43), fixturesMessage("51"));
    EXPECT_EQ(s.ui.windows.open.size(), 1u);
    EXPECT_EQ(s.text(8, 32, 39), "Percent Ceiling Effective Reflectance :");  // the screen under the window is back

    // a CU of exactly 1 is taken; a lamp count of 9 fills the one-digit entry
    Session t;
    pickFixture(t, {specifyKind});
    for (const char* v : {"9", "99999", "1"}) t.entry(v);
    EXPECT_FALSE(run(t));
    // No room has been typed in this session; a specified CU shows all the same, because it does
    // not depend on an RCR.
    EXPECT_EQ(t.text(16, 45, 3), " 1 ");
    EXPECT_EQ(t.text(17, 71, 8), " 899991 ");
}

// Esc at any depth of the dialogue has to drop the whole of it at once and go back to the form,
// with the earlier fixture removed and the room's results kept.
TEST(LightingScreen, EscInTheDialogueKeepsTheCalculatorRunning) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<const char*> entries;  // typed into the specify window before Esc
    };
    const Case cases[] = {
        {"kind list", {k::f2}, {}},
        {"group list", {k::f2, k::enter}, {}},
        {"fluorescent list", {k::f2, k::enter, k::down, k::enter}, {}},
        {"lamp list", {k::f2, k::enter, k::enter, k::enter}, {}},
        {"lamps entry", {k::f2, k::down, k::enter}, {}},
        {"lumens entry", {k::f2, k::down, k::enter}, {"2"}},
        {"CU entry", {k::f2, k::down, k::enter}, {"2", "3000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        typeOfficeRoom(s);
        pickFixture(s, {builtInKind, fluorescent, 1});  // a fixture first, which Esc then takes away
        for (Key key : c.keys) s.press(key);
        for (const char* e : c.entries) s.entry(e);
        // This Esc belongs to the dialogue. If it closed only the topmost window, the next Esc
        // would be used up there too and the run would not end.
        s.press(k::esc);
        s.press(k::esc);  // read by the form, which ends the calculator
        EXPECT_TRUE(run(s));
        // Had the first Esc already ended the calculator, the second would still be waiting here.
        EXPECT_EQ(s.console.pending(), 0);
        EXPECT_TRUE(s.ui.windows.open.empty());
        // the screen as the form waited for that last Esc
        expectNoFixtureShown(s);
        EXPECT_EQ(s.text(21, 2, 78), blanks(78));
        EXPECT_EQ(s.text(7, 72, 7), " 0.65  ");  // the room's results stay
        EXPECT_EQ(s.text(8, 32, 39), "Percent Ceiling Effective Reflectance :");
        EXPECT_TRUE(s.shown().cursorVisible());
        EXPECT_EQ(s.shown().row(), 5);
        EXPECT_EQ(s.beeps(), 0);
    }
}

TEST(LightingScreen, EscLeavesWithTheFormClosed) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {builtInKind, fluorescent, 1});
    s.press(k::esc);
    EXPECT_TRUE(run(s));
    EXPECT_TRUE(s.ui.windows.open.empty());
    // This reads the live screen, since shown() holds the picture from the last wait for a key,
    // when the form was still drawn.
    EXPECT_EQ(s.ui.screen.at(4, 2).ch, ' ');  // the form's ring is gone
}
