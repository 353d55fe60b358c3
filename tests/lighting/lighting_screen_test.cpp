// SPDX-License-Identifier: MIT
// The lighting screen: its figures, its messages, the cavity ratios above 10 and when it looks again.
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

TEST(LightingScreen, ResultsWithAFluorescentFixture) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {builtInKind, fluorescent, 4});
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(test::matchesGolden("lighting_results", s.shown()));
    EXPECT_EQ(s.text(5, 68, 11), "    1000.0 ");
    EXPECT_EQ(s.text(7, 72, 7), " 0.65  ");
    EXPECT_EQ(s.text(8, 72, 7), "60     ");
    EXPECT_EQ(s.text(10, 72, 7), " 2.3   ");
    EXPECT_EQ(s.text(12, 72, 7), " 0.98  ");
    EXPECT_EQ(s.text(13, 72, 7), "19     ");
    EXPECT_EQ(s.text(15, 46, 24), "2 Lamp F96 Surface Mount");
    EXPECT_EQ(s.text(16, 45, 5), " .65 ");
    EXPECT_EQ(s.text(16, 71, 3), " 2 ");
    EXPECT_EQ(s.text(17, 45, 6), " 6300 ");
    EXPECT_EQ(s.text(17, 71, 7), " 12600 ");
    EXPECT_EQ(s.text(18, 46, 6), "F96T12");
    EXPECT_EQ(s.text(21, 2, 78), blanks(17) + fixturesMessage("12") + blanks(18));
    // the form waits on field 1, whose window is the only one open
    EXPECT_EQ(s.shown().row(), 5);
    EXPECT_EQ(s.shown().col(), 26);
    EXPECT_EQ(s.ui.windows.open.size(), 1u);
}

TEST(LightingScreen, Messages) {
    struct Case {
        const char* golden;
        void (*keys)(Session&);
        std::string message;
        int beeps;
        bool results;
    };
    const Case cases[] = {
        {"lighting_fixture_above_ceiling",
         [](Session& s) {
             typeOfficeRoom(s);
             retype(s, 3, "12.1");
         },
         std::string(fixtureAboveCeilingMessage), 1, false},
        {"lighting_work_at_fixture",
         [](Session& s) {
             typeOfficeRoom(s);
             retype(s, 4, "10");
         },
         std::string(workNotBelowFixtureMessage), 1, false},
        {"lighting_no_floor",
         [](Session& s) {
             typeRoom(s, {"0", "25", "12", "10", "3", "70", "70", "50", "20"});
             s.press(k::enter);
         },
         std::string(noFloorMessage), 9, false},
        {"lighting_less_than_one",
         [](Session& s) {
             typeRoom(s, {"40", "25", "12", "10", "3", "1", "70", "50", "20"});
             pickFixture(s, {builtInKind, discharge, 0});
         },
         std::string(lessThanOneMessage), 1, true},
        {"lighting_rcr_beyond_table",
         [](Session& s) {
             typeRoom(s, {"10", "10", "12", "11", "0", "40", "80", "50", "20"});
             pickFixture(s, {builtInKind, discharge, 0});
         },
         std::string(rcrBeyondTableMessage), 1, true},
        {"lighting_ccr_error",
         [](Session& s) {
             typeRoom(s, {"10", "10", "40", "10", "3", "40", "80", "50", "20"});
         },
         "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Session s;
        c.keys(s);
        EXPECT_FALSE(run(s));
        EXPECT_TRUE(test::matchesGolden(c.golden, s.shown()));
        EXPECT_EQ(s.beeps(), c.beeps);
        if (c.message.empty()) {
            EXPECT_EQ(s.text(21, 2, 78), blanks(78));
        } else {
            EXPECT_NE(s.text(21, 2, 78).find(c.message), std::string::npos);
        }
        if (!c.results) expectNoResults(s);
    }
}

TEST(LightingScreen, CcrAboveTenShowsErrorAndBlanksWhatFollows) {
    Session s;
    typeRoom(s, {"30", "20", "10", "10", "2.5", "50", "80", "50", "20"});  // CCR 0, RCR 3.1
    retype(s, 4, "9");   // fixture at 9 ft under the 10 ft ceiling: CCR 0.42
    retype(s, 8, "40");  // a 40 ft ceiling: CCR 12.9
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.text(7, 72, 7), " ERROR ");
    // what the room before left after the ceiling cavity is not this room's: it goes
    for (int row : {8, 10, 12, 13}) EXPECT_EQ(s.text(row, 72, 7), "       ") << row;
    EXPECT_EQ(s.text(21, 2, 78), std::string(78, ' '));
}

TEST(LightingScreen, WhileARatioAboveTenStandsNoCuIsLookedUp) {
    // The ceiling cavity is above 10 from the start; a fixture chosen then finds no room to
    // look its CU up for, and gives no count.
    Session s;
    typeRoom(s, {"30", "20", "40", "9", "2.5", "50", "80", "50", "20"});
    pickFixture(s, {builtInKind, discharge, 2});  // 400 Watt Metal Halide
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.text(7, 72, 7), " ERROR ");
    EXPECT_EQ(s.text(15, 46, 21), "400 Watt Metal Halide");
    EXPECT_EQ(s.text(16, 45, 9), blanks(9));
    EXPECT_EQ(s.text(21, 2, 78), blanks(78));
}

namespace {

// 10 x 10 ft, CH 15, FH 14, WH 9, 60 fc, 90/90/30, MF .9 (PCC 86, RCR 5.0) with the 2 x 2
// lay-in: CU .46, 2 fixtures. The cursor waits on the length.
Session& typeLayInRoom(Session& s) {
    typeRoom(s, {"10", "10", "15", "14", "9", "60", "90", "90", "30"});
    s.press({k::backspace, k::backspace}).entry(".9");
    return pickFixture(s, {builtInKind, fluorescent, 0});
}
// 200 x 120 ft, CH 40, FH 30, WH 0, 30 fc, 50/50/10, MF .7 (PCC 44, RCR 2.0) with the metal
// halide: CU .78, 37 fixtures. The cursor waits on the length.
Session& typeHallRoom(Session& s) {
    typeRoom(s, {"200", "120", "40", "30", "0", "30", "50", "50", "10"});
    s.press({k::backspace, k::backspace}).entry(".7");
    return pickFixture(s, {builtInKind, discharge, 2});
}

}  // namespace

TEST(LightingScreen, CuWhileACavityRatioAboveTenStands) {
    struct Case {
        const char* name;
        void (*keys)(Session&);
        const char *ccr, *rcr, *fcr;
        std::string cu;  // the nine cells from row 16, column 45
        std::string message;
    };
    const Case cases[] = {
        {"a room to start from", [](Session& s) { typeLayInRoom(s); }, " 1.00  ", " 5.0   ", " 9.00  ", " .46     ",
         fixturesMessage("2")},
        // FCR 11: the pass ends before the CU, which is the room before's until the next pass
        {"work height 11: the pass that finds the floor cavity too deep",
         [](Session& s) { retype(typeLayInRoom(s), 4, "11"); }, " 1.00  ", " 3.0   ", " ERROR ", " .46     ", ""},
        {"the next move looks the CU up for this room's RCR",
         [](Session& s) { retype(typeLayInRoom(s), 4, "11").press(k::down); }, " 1.00  ", " 3.0   ", " ERROR ",
         " .57     ", ""},
        {"a fixture chosen while the floor cavity is too deep",
         [](Session& s) {
             pickFixture(retype(typeLayInRoom(s), 4, "11"), {builtInKind, fluorescent, 3});
         },
         " 1.00  ", " 3.0   ", " ERROR ", " .68     ", ""},
        {"a hall to start from", [](Session& s) { typeHallRoom(s); }, " 0.67  ", " 2.0   ", " 0.00  ", " .78     ",
         fixturesMessage("37")},
        // CCR 11.33: no RCR stands, so no CU of a built-in fixture either
        {"ceiling height 200", [](Session& s) { retype(typeHallRoom(s), 2, "200"); }, " ERROR ", "       ", "       ",
         blanks(9), ""},
        {"and a move", [](Session& s) { retype(typeHallRoom(s), 2, "200").press(k::down); }, " ERROR ", "       ",
         "       ", blanks(9), ""},
        {"a fixture chosen while the ceiling cavity is too deep",
         [](Session& s) {
             pickFixture(retype(typeHallRoom(s), 2, "200"), {builtInKind, discharge, 1});
         },
         " ERROR ", "       ", "       ", blanks(9), ""},
        {"the ceiling mended: that fixture's own CU",
         [](Session& s) {
             pickFixture(retype(typeHallRoom(s), 2, "200"), {builtInKind, discharge, 1});
             s.press(k::up);
             retype(s, 0, "40");
         },
         " 0.67  ", " 2.0   ", " 0.00  ", " .82     ", fixturesMessage("58")},
        {"a fixture typed in keeps its CU",
         [](Session& s) {
             pickFixture(retype(typeHallRoom(s), 2, "200"), {specifyKind});
             for (const char* v : {"1", "36000", ".5"}) s.entry(v);
         },
         " ERROR ", "       ", "       ", " .5      ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        c.keys(s);
        EXPECT_FALSE(run(s));
        EXPECT_EQ(s.text(7, 72, 7), c.ccr);
        EXPECT_EQ(s.text(10, 72, 7), c.rcr);
        EXPECT_EQ(s.text(12, 72, 7), c.fcr);
        EXPECT_EQ(s.text(16, 45, 9), c.cu);
        EXPECT_EQ(std::string(trimBlanks(s.text(21, 2, 78))), trimBlanks(c.message));
    }
}

TEST(LightingScreen, ABuiltInFixtureShowsNoCuUntilTheRoomHasOne) {
    Session s;
    pickFixture(s, {builtInKind, discharge, 2});
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.text(15, 46, 21), "400 Watt Metal Halide");
    EXPECT_EQ(s.text(16, 45, 9), blanks(9));
    EXPECT_EQ(s.text(17, 45, 7), " 36000 ");

    // a fixture chosen before the room is complete, whose first pass ends at the floor cavity:
    // nothing looked up yet, then the CU for this room's RCR 3.0 (table 9, ceiling 71-100,
    // wall above 40)
    for (bool move : {false, true}) {
        SCOPED_TRACE(move);
        Session t;
        pickFixture(t, {builtInKind, discharge, 2});
        typeRoom(t, {"10", "10", "15", "14", "11", "60", "90", "90", "30"});
        if (move) t.press(k::down);
        EXPECT_FALSE(run(t));
        EXPECT_EQ(t.text(12, 72, 7), " ERROR ");
        EXPECT_EQ(t.text(16, 45, 9), move ? " .77     " : blanks(9));
    }
}

TEST(LightingScreen, RatioAboveTenBlanksWhatTheRoomBeforeLeftAfterIt) {
    // A 10 x 10 ft room: each cavity ratio is its depth in feet. CCR 1, RCR 8, FCR 3 with a
    // 2 x 4 lay-in gives 3 fixtures; then one cavity is made deeper than 10 ft.
    struct Case {
        const char* name;
        int steps;  // from the maintenance factor down to the field retyped
        const char* text;
        const char *ccr, *pcc, *rcr, *fcr, *pfc;
        // the pass that finds the ratio ends before the CU, which then stays the RCR 8 one;
        // after the next move it is this room's, or none where the room has no RCR
        const char *cuAtError, *cuAfterMove;
    };
    const Case cases[] = {
        {"ceiling cavity 10.5 ft", 3, "21.5", " ERROR ", "       ", "       ", "       ", "       ", "         ",
         "         "},
        {"floor cavity 10.5 ft", 5, "10.5", " 1.00  ", "67     ", " 0.5   ", " ERROR ", "       ", " .3      ",
         " .67     "},
    };
    for (const Case& c : cases)
        for (bool move : {false, true}) {
            SCOPED_TRACE(c.name + std::string(move ? ", then a move" : ""));
            Session s;
            typeRoom(s, {"10", "10", "12", "11", "3", "40", "80", "50", "20"});
            pickFixture(s, {builtInKind, fluorescent, 1});
            retype(s, c.steps, c.text);
            if (move) s.press(k::down);
            EXPECT_FALSE(run(s));
            EXPECT_EQ(s.beeps(), 1);
            EXPECT_EQ(s.text(16, 45, 9), move ? c.cuAfterMove : c.cuAtError);
            EXPECT_EQ(s.text(5, 68, 11), "     100.0 ");
            EXPECT_EQ(s.text(7, 72, 7), c.ccr);
            EXPECT_EQ(s.text(8, 72, 7), c.pcc);
            EXPECT_EQ(s.text(10, 72, 7), c.rcr);
            EXPECT_EQ(s.text(12, 72, 7), c.fcr);
            EXPECT_EQ(s.text(13, 72, 7), c.pfc);
            EXPECT_EQ(s.text(21, 2, 78), blanks(78));  // the earlier room's 3 fixtures are gone
            EXPECT_EQ(s.text(15, 46, 26), "2 x 4 Lay-in (2 F40 Lamps)");
        }
}

TEST(LightingScreen, AShorterFixtureLeavesNothingOfTheLongerOne) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {specifyKind});
    for (const char* v : {"3", "12000", ".55"}) s.entry(v);
    pickFixture(s, {builtInKind, incandescent, 0, 0});  // Open Unit with the 75 W R30
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.text(15, 45, 34), " Open Unit" + blanks(24));
    EXPECT_EQ(s.text(16, 45, 9), " .82     ");  // CU table 1, ceiling 51-70, wall above 40, RCR row 3
    EXPECT_EQ(s.text(16, 71, 8), " 1      ");
    EXPECT_EQ(s.text(17, 45, 9), " 830     ");
    EXPECT_EQ(s.text(17, 71, 8), " 830    ");
    EXPECT_EQ(s.text(18, 45, 34), " 75 Watt R30" + blanks(22));
    // 1000 x 70 / (1 x .7 x .82 x 830) = 146.9
    EXPECT_EQ(s.text(21, 2, 78), blanks(16) + fixturesMessage("147") + blanks(18));
}

TEST(LightingScreen, HeightChecksKeepTheirOutcomeWhileATextIsEmpty) {
    Session s;
    typeOfficeRoom(s);
    retype(s, 3, "13");  // fixture above the 12 ft ceiling; each return repeats the check
    s.press({k::up, k::up});
    retype(s, 0, "");  // ceiling emptied: the check is not made and its message stays
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.beeps(), 3);
    EXPECT_EQ(s.text(21, 14, 52), std::string(fixtureAboveCeilingMessage));
    expectNoResults(s);

    Session t;
    typeOfficeRoom(t);
    retype(t, 3, "13");
    t.press({k::up, k::up});
    retype(t, 0, "");
    t.press(k::up);
    retype(t, 0, "14");  // a ceiling above the fixture clears the message and the results come back
    EXPECT_FALSE(run(t));
    EXPECT_EQ(t.beeps(), 3);
    EXPECT_EQ(t.text(21, 2, 78), blanks(78));
    EXPECT_EQ(t.text(5, 68, 11), "    1000.0 ");
    EXPECT_EQ(t.text(7, 72, 7), " 0.32  ");
}

TEST(LightingScreen, FiguresTooWideForTheFrameReadInFullAndGoAgain) {
    // A .001 ft square room under a 9999 ft fixture: an RCR of about 99,990,000. Five lamps of
    // .02 lumens: .09999999 lumens per fixture, in exponent form. Both run past column 80 onto
    // the next row, over the frame and the form's ring.
    auto absurd = [](Session& s) -> Session& {
        typeRoom(s, {".001", ".001", "9999", "9999", "0", "50", "50", "50", "50"});
        pickFixture(s, {specifyKind});
        for (const char* v : {"5", ".02", "1"}) s.entry(v);
        return s;
    };
    Session wide;
    absurd(wide);
    EXPECT_FALSE(run(wide));
    EXPECT_EQ(wide.text(10, 72, 9), "%99989992");
    EXPECT_EQ(wide.text(11, 1, 3), ".0 ");
    EXPECT_EQ(wide.text(17, 71, 10), " 9.999999E");
    EXPECT_EQ(wide.text(18, 1, 5), "-02 \xC4");

    // a 10 ft room and 20 lumen lamps then leave the screen as if the wide figures had never been
    Session narrow;
    absurd(narrow).press(k::down);
    retype(narrow, 0, "10");
    retype(narrow, 0, "10");
    pickFixture(narrow, {specifyKind});
    for (const char* v : {"5", "20", "1"}) narrow.entry(v);
    EXPECT_FALSE(run(narrow));
    Session direct;
    typeRoom(direct, {"10", "10", "9999", "9999", "0", "50", "50", "50", "50"});
    direct.press({k::down, k::down, k::down});
    pickFixture(direct, {specifyKind});
    for (const char* v : {"5", "20", "1"}) direct.entry(v);
    EXPECT_FALSE(run(direct));
    EXPECT_EQ(narrow.text(10, 72, 9), "%9999.0 \xBA");
    EXPECT_TRUE(narrow.shown().cells() == direct.shown().cells()) << test::dumpText(narrow.shown());
}

TEST(LightingScreen, FixtureAtTheCeilingIsAccepted) {
    Session s;
    typeRoom(s, {"25", "16", "9", "9", "3", "30", "70", "30", "10"});
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.text(7, 72, 7), " 0.00  ");
    EXPECT_EQ(s.text(8, 72, 7), "70     ");
}

TEST(LightingScreen, EmptyingAFieldBlanksTheResults) {
    for (int field = 1; field <= 10; ++field) {
        SCOPED_TRACE(field);
        Session s;
        typeOfficeRoom(s);
        pickFixture(s, {builtInKind, fluorescent, 1});
        retype(s, field - 1, "");
        EXPECT_FALSE(run(s));
        expectNoResults(s);
        EXPECT_EQ(s.text(21, 2, 78), blanks(78));
        EXPECT_EQ(s.text(15, 46, 26), "2 x 4 Lay-in (2 F40 Lamps)");  // the fixture stays
    }
}

namespace {

void room(HeadlessConsole& c) {
    for (const char* v : {"40", "25", "12", "10", "3", "70", "70", "50", "20"}) c.type(v).key(keys::enter);
}

// Records every screen the console is asked to show, not only the ones before a key.
struct RecordingConsole : HeadlessConsole {
    std::vector<Screen> frames;
    void present(const Screen& s) override {
        frames.push_back(s);
        HeadlessConsole::present(s);
    }
    int waits(int row) const {
        int n = 0;
        for (const Screen& f : frames)
            if (test::rowText(f, row, 72, 78) == "Wait..." && f.at(row, 72).attr == 0x87) ++n;
        return n;
    }
};

}  // namespace

TEST(LightingScreen, CavitiesAreRecomputedOnlyWhenTheFieldLeftChanged) {
    struct Case {
        const char* name;
        void (*keys)(HeadlessConsole&);
        int ceilingWaits, floorWaits;
    };
    const Case cases[] = {
        {"filling the last field", [](HeadlessConsole& c) { room(c); }, 1, 1},
        {"moves without a change",
         [](HeadlessConsole& c) {
             room(c);
             c.keys({k::down, k::down, k::up, k::enter});
         },
         1, 1},
        {"F2 without a change",
         [](HeadlessConsole& c) {
             room(c);
             c.keys({k::f2, k::enter, k::down, k::enter, k::enter});
         },
         1, 1},
        {"a changed field",
         [](HeadlessConsole& c) {
             room(c);
             c.keys({k::down}).type("0").key(keys::enter);
         },
         2, 2},
        {"ratios of 0 need no lookup",
         [](HeadlessConsole& c) {
             for (const char* v : {"30", "20", "10", "10", "0", "50", "80", "50", "20"}) c.type(v).key(keys::enter);
         },
         0, 0},
        {"the same text typed again",
         [](HeadlessConsole& c) {
             room(c);
             c.keys({k::down, k::backspace}).type("0").key(keys::enter);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingConsole con;
        Ui ui{con};
        c.keys(con);
        try {
            runLightingCalc(ui);
        } catch (const InputClosed&) {}
        EXPECT_EQ(con.waits(8), c.ceilingWaits);
        EXPECT_EQ(con.waits(13), c.floorWaits);
    }
}

TEST(LightingScreen, CuAndCountFollowTheFixtureWithoutAChange) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {builtInKind, fluorescent, 0});   // 2 x 2 lay-in, CU table 6
    pickFixture(s, {builtInKind, incandescent, 1});  // PS-25, CU table 2
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.text(15, 46, 16), "PS-25 Fresnelens");
    EXPECT_EQ(s.text(16, 45, 5), " .59 ");
    EXPECT_EQ(s.text(18, 46, 12), "150 Watt A21");
    EXPECT_EQ(s.text(21, 19, 43), fixturesMessage("59"));
}
