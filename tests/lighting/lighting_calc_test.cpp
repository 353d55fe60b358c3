// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "lighting/lighting_calc.h"
#include "lighting/lighting_tables.h"
#include "support/session.h"
#include "ui/format.h"

using namespace ampworks;
using test::Session;
namespace k = test::key;

namespace {

// Checks the lighting calculator first as plain arithmetic, then as a screen driven by queued
// keys. A pass works out area, ceiling, room and floor cavity ratios in that order and stops at a
// ceiling or floor ratio above 10; the fixture step then finds the CU for the room's RCR and
// counts fixtures. The screen keeps cavities and fixture between passes, so many tests ask which
// old figures stay and which are blanked. Keys must be queued before run, which returns false when
// they run out and true when Esc leaves the calculator.
LightingFixture builtIn(int number, float lumens = 0) {
    // Fixture numbers count from 1 while the catalogue counts from 0. A lumens argument of 0 keeps
    // the catalogue's own figure.
    const CatalogueFixture& c = fixtureCatalogue[size_t(number - 1)];
    return {.typeText = std::string(c.text),
            .lampText = std::string(c.lampText),
            .number = number,
            .lampsPerFixture = c.lampsPerFixture,
            .lumensPerLamp = lumens != 0 ? lumens : c.lumensPerLamp};
}

// The CU comes with the fixture instead of from a table, so it stays valid for rooms in which a
// built-in fixture would find none.
LightingFixture specified(int lamps, float lumens, float cu) {
    return {.typeText = "Specified Fixtures",
            .lampText = "Specified Lamp",
            .number = specifiedFixture,
            .lampsPerFixture = lamps,
            .lumensPerLamp = lumens,
            .cu = cu};
}

// L, W, CH, FH, WH, FC, ceiling, wall, floor, MF
LightingInput room(std::array<float, 10> v) { return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]}; }

std::string fixturesMessage(const char* n) { return std::string("Calculated Number Of Fixtures Required:  ") + n; }

}  // namespace

TEST(LightingCalc, WorkedRooms) {
    struct Case {
        const char* name;
        LightingInput in;
        LightingFixture fixture;
        const char *area, *ccr, *pcc, *rcr, *fcr, *pfc;  // "" where the pass ended before the value
        // For a built-in fixture this is the table value, or 0 where nothing was looked up; a
        // specified fixture keeps the CU it came with.
        float cu;
        std::string message;
    };
    // The ratios are 5 x height x (L + W) / area: the first room has 5 x 7.5 x 50 / 600 = 3.125
    // for RCR. The count is area x footcandles / (lamps x lumens x CU x MF), and halves go to the
    // even number: 2.5 gives 2, 3.5 gives 4 and .5 gives none. In the 9999 ft room the area prints
    // as 99980000.0 in single precision, while the count of 9999 x 9999 x 999 must come out to the
    // last digit.
    const Case cases[] = {
        {"30 x 20 room, 2 x 4 lay-in with 2 F40 lamps", room({30, 20, 10, 10, 2.5f, 50, 80, 50, 20, 0.8f}), builtIn(7),
         "     600.0", " 0.00", "80", " 3.1", " 1.04", "19", 0.42f, fixturesMessage("14")},
        {"both cavities looked up, F96 surface mount", room({40, 25, 12, 10, 3, 70, 70, 50, 20, 0.7f}), builtIn(10),
         "    1000.0", " 0.65", "60", " 2.3", " 0.98", "19", 0.65f, fixturesMessage("12")},
        {"CCR exactly 10 uses the 10 row; 0.82 fixtures round to 1", room({10, 10, 20, 10, 2, 50, 80, 50, 20, 0.8f}),
         builtIn(12), "     100.0", "10.00", "21", " 8.0", " 2.00", "18", 0.35f, fixturesMessage("1")},
        {"CCR just above 10 ends the pass", room({10, 10, 20.01f, 10, 2, 50, 80, 50, 20, 0.8f}), builtIn(12),
         "     100.0", " ERROR ", "", "", "", "", 0, ""},
        {"FCR exactly 10 uses the 10 row", room({10, 10, 15, 15, 10, 500, 80, 50, 20, 0.8f}), builtIn(13), "     100.0",
         " 0.00", "80", " 5.0", "10.00", "13", 0.67f, fixturesMessage("3")},
        {"CCR above 10 keeps the CU typed for a fixture", room({10, 10, 20.01f, 10, 2, 50, 80, 50, 20, 0.8f}),
         specified(1, 1000, 0.6f), "     100.0", " ERROR ", "", "", "", "", 0.6f, ""},
        // the room's RCR of 4.99 stands, so the fixture has its CU in it, but no count
        {"FCR just above 10 ends the pass", room({10, 10, 15, 15, 10.01f, 50, 80, 50, 20, 0.8f}), builtIn(13),
         "     100.0", " 0.00", "80", " 5.0", " ERROR ", "", 0.67f, ""},
        // in single precision the ratio would come out just above 1.8 and take the 2.0 row (56)
        {"FCR of 1.8 found in double precision", room({10, 10, 10, 8, 1.8f, 30, 70, 50, 80, 0.9f}), builtIn(6),
         "     100.0", " 2.00", "49", " 6.2", " 1.80", "58", 0.33f, fixturesMessage("2")},
        {"fixture counts are rounded once", room({10, 10, 10, 10, 3, 25, 80, 50, 20, 1}), specified(2, 1000, 0.5f),
         "     100.0", " 0.00", "80", " 7.0", " 3.00", "17", 0.5f, fixturesMessage("2")},
        {"3.5 fixtures give 4", room({10, 10, 10, 10, 3, 35, 80, 50, 20, 1}), specified(2, 1000, 0.5f), "     100.0",
         " 0.00", "80", " 7.0", " 3.00", "17", 0.5f, fixturesMessage("4")},
        {"half a fixture gives none", room({10, 10, 10, 10, 3, 5, 80, 50, 20, 1}), specified(2, 1000, 0.5f),
         "     100.0", " 0.00", "80", " 7.0", " 3.00", "17", 0.5f, std::string(lessThanOneMessage)},
        {"RCR above 10 with a built-in fixture", room({10, 10, 12, 11, 0, 40, 80, 50, 20, 0.8f}), builtIn(11),
         "     100.0", " 1.00", "67", "11.0", " 0.00", "20", 0, std::string(rcrBeyondTableMessage)},
        {"RCR above 10 with a specified fixture", room({10, 10, 12, 11, 0, 40, 80, 50, 20, 0.8f}),
         specified(3, 1500, 0.6f), "     100.0", " 1.00", "67", "11.0", " 0.00", "20", 0.6f, fixturesMessage("2")},
        {"a count beyond 16 bits", room({9999, 9999, 10, 10, 2.5f, 999, 80, 50, 20, 1}), specified(1, 1, 1),
         "99980000.0", " 0.00", "80", " 0.0", " 0.00", "20", 1, fixturesMessage("99880020999")},
        {"no fixture: cavities only", room({30, 20, 10, 10, 2.5f, 50, 80, 50, 20, 0.8f}), LightingFixture{},
         "     600.0", " 0.00", "80", " 3.1", " 1.04", "19", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LightingResult r = computeLighting(c.in, c.fixture);
        const CavityFigures f = cavityFigures(r.cavities);
        // Area and CCR are compared in full for each case, since even a pass stopped at the
        // ceiling cavity has worked them out.
        EXPECT_EQ(f.area, c.area);
        EXPECT_EQ(f.ccr, c.ccr);
        const std::pair<std::string, const char*> later[] = {
            {f.pcc, c.pcc}, {f.rcr, c.rcr}, {f.fcr, c.fcr}, {f.pfc, c.pfc}};
        for (const auto& [shown, expected] : later) {
            // An empty expectation means the pass ended before this value, so what it holds is
            // left unchecked here; the next test covers what it keeps.
            if (*expected) { EXPECT_EQ(shown, expected); }
        }
        EXPECT_FLOAT_EQ(r.count.cu, c.cu);
        EXPECT_EQ(countMessage(r.count), c.message);
    }
}

TEST(LightingCalc, RatioAboveTenKeepsTheLaterValues) {
    // Stands for the figures of an earlier room. The values differ from those the two rooms below
    // would give, so a kept value can be told from a computed one.
    const CavityResult kept{.area = 1, .ccr = 2, .pcc = 33, .rcr = 4, .fcr = 5, .pfc = 44};
    // CCR is 5 x 20 x 20 / 100 = 20, so the pass replaces area and CCR and stops before the
    // ceiling reflectance.
    const CavityResult ceiling = computeCavities(room({10, 10, 30, 10, 2, 50, 80, 50, 20, 0.8f}), kept);
    EXPECT_EQ(ceiling.stop, CavityStop::ceiling);
    EXPECT_FLOAT_EQ(ceiling.area, 100);
    EXPECT_FLOAT_EQ(ceiling.ccr, 20);
    EXPECT_EQ(ceiling.pcc, 33);
    EXPECT_FLOAT_EQ(ceiling.rcr, 4);
    EXPECT_EQ(ceiling.pfc, 44);
    // With the fixture at the ceiling CCR is 0 and the ceiling's own 80 is the effective
    // reflectance. RCR is 5 x 10 x 20 / 100 = 10, and FCR is 20, which stops the pass before the
    // floor reflectance.
    const CavityResult floor = computeCavities(room({10, 10, 30, 30, 20, 50, 80, 50, 20, 0.8f}), kept);
    EXPECT_EQ(floor.stop, CavityStop::floor);
    EXPECT_EQ(floor.pcc, 80);
    EXPECT_FLOAT_EQ(floor.fcr, 20);
    EXPECT_EQ(floor.pfc, 44);
    // A later pass that keeps these cavities counts nothing, but still follows the fixture's table.
    const CountResult count = countFixtures(room({10, 10, 30, 30, 20, 50, 80, 50, 20, 0.8f}), floor, builtIn(7));
    EXPECT_EQ(count.outcome, CountOutcome::none);
    // The RCR of exactly 10 still has a row in the CU table, so the CU is found although the
    // stopped floor cavity rules out a count.
    EXPECT_FLOAT_EQ(count.cu, 0.25f);
}

TEST(LightingCalc, FixtureFiguresAreFreeFormat) {
    // Nothing has been looked up for this fixture yet, so its CU is a plain 0. Numbers carry a
    // blank on both sides and drop the zero before the point, while type and lamp texts have no
    // blanks added.
    const FixtureFigures f = fixtureFigures(builtIn(10));
    EXPECT_EQ(f.type, "2 Lamp F96 Surface Mount");
    EXPECT_EQ(f.cu, " 0 ");
    EXPECT_EQ(f.lamps, " 2 ");
    EXPECT_EQ(f.lumensPerLamp, " 6300 ");
    EXPECT_EQ(f.lumensPerFixture, " 12600 ");
    EXPECT_EQ(f.lamp, "F96T12");
    EXPECT_EQ(fixtureFigures(specified(3, 1234.5f, 0.42f)).cu, " .42 ");
    EXPECT_EQ(fixtureFigures(specified(3, 1234.5f, 0.42f)).lumensPerFixture, " 3703.5 ");
}

TEST(LightingCalc, ParseAndRoomChecks) {
    struct Case {
        const char* name;
        std::array<const char*, 10> texts;
        // An empty optional means the check could not be made because one of its two texts is
        // empty. That differs from false, which means it was made and found nothing to object to.
        std::optional<bool> noFloor, fixtureAboveCeiling, workNotBelowFixture;
        bool accepted;
    };
    // The two height limits differ at equality: a fixture exactly at the ceiling is accepted, work
    // exactly at the fixture is not. A lone point reads as 0 and so counts as no floor, but a
    // length of 0 beside an empty width gives no verdict. An empty maintenance factor passes the
    // three checks and is still refused by the parser.
    const Case cases[] = {
        {"a room", {"30", "20", "10", "9", "2.5", "50", "80", "50", "20", ".8"}, false, false, false, true},
        {"fixture at the ceiling",
         {"30", "20", "10", "10", "2.5", "50", "80", "50", "20", ".8"},
         false,
         false,
         false,
         true},
        {"fixture above the ceiling",
         {"30", "20", "10", "10.1", "2.5", "50", "80", "50", "20", ".8"},
         false,
         true,
         false,
         false},
        {"work at the fixture", {"30", "20", "10", "8", "8", "50", "80", "50", "20", ".8"}, false, false, true, false},
        {"no width", {"30", "0", "10", "8", "2", "50", "80", "50", "20", ".8"}, true, false, false, false},
        {"a length of a lone point",
         {".", "20", "10", "8", "2", "50", "80", "50", "20", ".8"},
         true,
         false,
         false,
         false},
        {"ceiling empty",
         {"30", "20", "", "10", "2.5", "50", "80", "50", "20", ".8"},
         false,
         std::nullopt,
         false,
         false},
        {"fixture height empty",
         {"30", "20", "10", "", "2.5", "50", "80", "50", "20", ".8"},
         false,
         std::nullopt,
         std::nullopt,
         false},
        {"width empty", {"0", "", "10", "8", "2", "50", "80", "50", "20", ".8"}, std::nullopt, false, false, false},
        {"maintenance factor empty",
         {"30", "20", "10", "8", "2", "50", "80", "50", "20", ""},
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form = lightingForm();
        // Writes the texts straight into the form, past the keyboard, so that the checks and the
        // parser meet them exactly as listed. Fields count from 1.
        for (int i = 1; i <= 10; ++i) { form.field(i).text = c.texts[size_t(i - 1)]; }
        const RoomChecks checks = checkRoom(form);
        EXPECT_EQ(checks.noFloor, c.noFloor);
        EXPECT_EQ(checks.fixtureAboveCeiling, c.fixtureAboveCeiling);
        EXPECT_EQ(checks.workNotBelowFixture, c.workNotBelowFixture);
        const auto in = parseLighting(form);
        // Stops the test on a mismatch; the value below is read only for an accepted room.
        ASSERT_EQ(in.has_value(), c.accepted);
        if (in) { EXPECT_FLOAT_EQ(in->workHeight, form.field(LightingField::workHeight).value()); }
    }
    const Form form = lightingForm();
    // This preset completes the form as soon as the nine fields before it are filled, and it is
    // why a test that wants another factor presses Backspace twice first.
    EXPECT_EQ(form.field(LightingField::maintenanceFactor).text, ".8");
    EXPECT_FLOAT_EQ(form.field(LightingField::maintenanceFactor).value(), 0.8f);
    EXPECT_EQ(form.field(LightingField::maintenanceFactor).choices, ".4\\.5\\.6\\.7\\.8\\.9\\1\\");
    EXPECT_EQ(form.field(LightingField::floorReflectance).choices,
              "10\\15\\20\\25\\30\\35\\40\\45\\50\\55\\60\\65\\70\\75\\80\\85\\90\\");
}

// ---- The screen ----

namespace {

bool run(Session& s) { return s.run(runLightingCalc); }

// Types the first nine fields; the cursor waits on the maintenance factor.
Session& typeRoom(Session& s, std::initializer_list<const char*> nine) {
    // The ninth Enter completes the room, because the maintenance factor already holds .8, so a
    // first full pass runs here.
    for (const char* v : nine) s.entry(v);
    return s;
}
// A 40 x 25 ft room that needs both cavity lookups; maintenance factor .7.
Session& typeOfficeRoom(Session& s) {
    typeRoom(s, {"40", "25", "12", "10", "3", "70", "70", "50", "20"});
    // Removes the two characters of the preset .8. The Enter after .7 wraps round from the tenth
    // field to the first, where callers start counting their steps.
    return s.press({k::backspace, k::backspace}).entry(".7");
}
// From the field the cursor is on, moves down by steps, replaces the field's text and leaves it.
Session& retype(Session& s, int steps, const char* text) {
    // A Down also leaves a field and so triggers whatever leaving it does, including a repeated
    // beep. The count wraps from field 10 to field 1.
    for (int i = 0; i < steps; ++i) s.press(k::down);
    // Home followed by Ctrl-End cuts the old text from its start; an empty text therefore leaves
    // the field blank.
    return s.press({k::home, k::ctrlEnd}).entry(text);
}
// F2, then the list entries to take, each as the number of Downs before Enter.
Session& pickFixture(Session& s, std::initializer_list<int> downs) {
    s.press(k::f2);
    // There is one number per list, in the order the lists open: {0, 1, 4} takes built-in,
    // fluorescent and then the fifth fixture. If the numbers stop early, the dialogue stays open
    // at the next list or entry.
    for (int d : downs) {
        for (int i = 0; i < d; ++i) s.press(k::down);
        s.press(k::enter);
    }
    return s;
}
// These are Down counts in the lists, so they depend on the order of the entries there.
constexpr int builtInKind = 0, specifyKind = 1;
constexpr int incandescent = 0, fluorescent = 1, discharge = 2;

std::string blanks(int n) { return std::string(size_t(n), ' '); }

void expectNoFixtureShown(const Session& s) {
    // Rows 15 and 18 hold the fixture and lamp names across the whole width. Rows 16 and 17 hold
    // two figures each, with a label between them, so their cells are checked separately.
    for (int row : {15, 18}) EXPECT_EQ(s.text(row, 45, 34), blanks(34)) << row;
    for (int row : {16, 17}) {
        EXPECT_EQ(s.text(row, 45, 9), blanks(9)) << row;
        EXPECT_EQ(s.text(row, 71, 8), blanks(8)) << row;
    }
}

void expectNoResults(const Session& s) {
    // The area has a wider cell of its own; the rows below it are CCR, PCC, RCR, FCR and PFC in
    // turn.
    EXPECT_EQ(s.text(5, 68, 11), blanks(11));
    for (int row : {7, 8, 10, 12, 13}) EXPECT_EQ(s.text(row, 72, 7), blanks(7)) << row;
}

}  // namespace

TEST(LightingScreen, ResultsWithAFluorescentFixture) {
    Session s;
    typeOfficeRoom(s);
    // The room gives CCR 5 x 2 x 65 / 1000 = .65 and RCR 5 x 7 x 65 / 1000 = 2.275. With two lamps
    // of 6300 lumens at a CU of .65 that makes 70000 / 5733 = 12.2 fixtures, shown as 12.
    pickFixture(s, {builtInKind, fluorescent, 4});
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(test::matchesGolden("lighting_results", s.shown()));
    EXPECT_EQ(s.text(5, 68, 11), "    1000.0 ");
    // The cells are compared with their trailing blanks, so that a remnant of a longer figure or
    // of a waiting notice would show up.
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
        // Queues the keys of one case. The lambdas capture nothing, which lets them convert to
        // plain function pointers.
        void (*keys)(Session&);
        // Empty where the message row has to be blank, as for a CCR above 10, which shows its
        // error in the CCR cell instead.
        std::string message;
        int beeps;
        // False where the room itself is refused, so that the results must be blank; the other
        // cases show a message or an error beside their figures.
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
             // Nine beeps come from here and the room above. The check needs both length and
             // width, so it first fails when field 2 is left, fails again for fields 3 to 9, and
             // once more for this Enter.
             s.press(k::enter);
         },
         std::string(noFloorMessage), 9, false},
        {"lighting_less_than_one",
         [](Session& s) {
             // One footcandle over 1000 square feet needs so little light that the count rounds to
             // none, while the cavity figures remain valid.
             typeRoom(s, {"40", "25", "12", "10", "3", "1", "70", "50", "20"});
             pickFixture(s, {builtInKind, discharge, 0});
         },
         std::string(lessThanOneMessage), 1, true},
        {"lighting_rcr_beyond_table",
         [](Session& s) {
             // RCR is 5 x 11 x 20 / 100 = 11, past the last CU row. The beep comes with the
             // fixture, since the room alone needs no CU.
             typeRoom(s, {"10", "10", "12", "11", "0", "40", "80", "50", "20"});
             pickFixture(s, {builtInKind, discharge, 0});
         },
         std::string(rcrBeyondTableMessage), 1, true},
        {"lighting_ccr_error",
         [](Session& s) {
             // CCR is 5 x 30 x 20 / 100 = 30, so completing the room gives the single beep without
             // a fixture being chosen.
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
            // Searches the row instead of comparing it whole, because the starting column depends
            // on the length of the message.
            EXPECT_NE(s.text(21, 2, 78).find(c.message), std::string::npos);
        }
        if (!c.results) expectNoResults(s);
    }
}

TEST(LightingScreen, CcrAboveTenShowsErrorAndBlanksWhatFollows) {
    Session s;
    typeRoom(s, {"30", "20", "10", "10", "2.5", "50", "80", "50", "20"});  // CCR 0, RCR 3.1
    // Counted from the maintenance factor, where typeRoom stops: four Downs wrap round to field 4.
    // Enter then moves to field 5, from which the eight Downs below reach field 3.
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
    // CCR is 5 x 31 x 50 / 600 = 12.9, so the pass stops before it has an RCR.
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
    // With 10 x 10 ft the factor 5 x 20 / 100 is 1, so each ratio equals its cavity's depth in
    // feet: 1 above the fixture, 5 in the room and 9 below the work plane.
    return pickFixture(s, {builtInKind, fluorescent, 0});
}
// 200 x 120 ft, CH 40, FH 30, WH 0, 30 fc, 50/50/10, MF .7 (PCC 44, RCR 2.0) with the metal
// halide: CU .78, 37 fixtures. The cursor waits on the length.
Session& typeHallRoom(Session& s) {
    typeRoom(s, {"200", "120", "40", "30", "0", "30", "50", "50", "10"});
    s.press({k::backspace, k::backspace}).entry(".7");
    // CCR is 5 x 10 x 320 / 24000 = .67 and RCR, over 30 ft, is 2.0. The count is 24000 x 30 /
    // (36000 x .78 x .7) = 36.6, shown as 37.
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
    // The stops differ in what they leave for the fixture. A floor cavity that is too deep still
    // has an RCR, so a CU can be found and is shown without a count. A ceiling cavity that is too
    // deep stops before the RCR, so a built-in fixture has no CU and its cell is blank. Leaving
    // another field is enough to bring the CU up to date.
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
             // F2 runs the fixture step at once, so this fixture's CU for RCR 3 appears without a
             // further move.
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
             // After the new height Enter left the cursor on field 4, and the dialogue returns
             // there, so one Up reaches the ceiling height again.
             s.press(k::up);
             retype(s, 0, "40");
         },
         " 0.67  ", " 2.0   ", " 0.00  ", " .82     ", fixturesMessage("58")},
        {"a fixture typed in keeps its CU",
         [](Session& s) {
             pickFixture(retype(typeHallRoom(s), 2, "200"), {specifyKind});
             // Lamps, lumens and CU in the order the window asks for them. The typed CU needs no
             // RCR and is therefore shown even beside the ceiling error.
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
        // Trimming takes away the blanks that centre the message and turns a blank row into an
        // empty text, so one comparison serves both kinds of case.
        EXPECT_EQ(std::string(trimBlanks(s.text(21, 2, 78))), trimBlanks(c.message));
    }
}

TEST(LightingScreen, ABuiltInFixtureShowsNoCuUntilTheRoomHasOne) {
    Session s;
    // No room has been typed at all: what the catalogue knows about the fixture is shown straight
    // away, while its CU has to wait for an RCR.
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
        // The Down changes no text, so the cavities stand as they are and just the fixture step
        // runs, now with the RCR that the stopped pass left.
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
    // The cursor starts on the maintenance factor, so three Downs reach the ceiling height and
    // five the work height. A ceiling of 21.5 over a fixture at 11 leaves 10.5 ft above it; work
    // at 10.5 leaves .5 ft of room, hence RCR 0.5.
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
            // The extra move separates what the failing pass leaves on the screen from what the
            // next fixture step puts there.
            if (move) s.press(k::down);
            EXPECT_FALSE(run(s));
            // One beep with or without the extra move: a cavity that is too deep is announced when
            // it is computed, and a move without a change does not compute it again.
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
    // Puts long texts and figures on the screen first, 3 x 12000 = 36000 lumens per fixture, so
    // that the shorter ones below have something to cover.
    for (const char* v : {"3", "12000", ".55"}) s.entry(v);
    pickFixture(s, {builtInKind, incandescent, 0, 0});  // Open Unit with the 75 W R30
    EXPECT_FALSE(run(s));
    // Compares the cell to its full width, since Specified Fixtures is longer than Open Unit and
    // would stick out behind it.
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
    // Two more returns with the fixture still too high bring the beeps from one to three; the
    // emptied ceiling below adds none.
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
    // The Enter on the emptied ceiling moved on to field 4, so one Up goes back. It leaves a field
    // while the check cannot be made and is silent.
    t.press(k::up);
    retype(t, 0, "14");  // a ceiling above the fixture clears the message and the results come back
    EXPECT_FALSE(run(t));
    EXPECT_EQ(t.beeps(), 3);
    EXPECT_EQ(t.text(21, 2, 78), blanks(78));
    EXPECT_EQ(t.text(5, 68, 11), "    1000.0 ");
    // The cavity is now 14 - 13 = 1 ft deep, and 5 x 1 x 65 / 1000 = .325 is shown as 0.32.
    EXPECT_EQ(t.text(7, 72, 7), " 0.32  ");
}

TEST(LightingScreen, FiguresTooWideForTheFrameReadInFullAndGoAgain) {
    // A .001 ft square room under a 9999 ft fixture: an RCR of about 99,990,000. Five lamps of
    // .02 lumens: .09999999 lumens per fixture, in exponent form. Both run past column 80 onto
    // the next row, over the frame and the form's ring.
    auto absurd = [](Session& s) -> Session& {
        // The tiny floor makes the ratio huge: 5 x 9999 x .002 / .000001 is about 99,990,000.
        // Single precision accounts for the odd last digits expected below.
        typeRoom(s, {".001", ".001", "9999", "9999", "0", "50", "50", "50", "50"});
        pickFixture(s, {specifyKind});
        for (const char* v : {"5", ".02", "1"}) s.entry(v);
        return s;
    };
    Session wide;
    absurd(wide);
    EXPECT_FALSE(run(wide));
    // The leading percent sign marks a number too wide for its picture. It fills the row to column
    // 80 and its last characters continue at column 1 of the next row.
    EXPECT_EQ(wide.text(10, 72, 9), "%99989992");
    EXPECT_EQ(wide.text(11, 1, 3), ".0 ");
    EXPECT_EQ(wide.text(17, 71, 10), " 9.999999E");
    EXPECT_EQ(wide.text(18, 1, 5), "-02 \xC4");

    // a 10 ft room and 20 lumen lamps then leave the screen as if the wide figures had never been
    Session narrow;
    // The cursor was on the maintenance factor, so one Down wraps round to the length. The two
    // calls below replace length and width and end on field 3.
    absurd(narrow).press(k::down);
    retype(narrow, 0, "10");
    retype(narrow, 0, "10");
    pickFixture(narrow, {specifyKind});
    for (const char* v : {"5", "20", "1"}) narrow.entry(v);
    EXPECT_FALSE(run(narrow));
    Session direct;
    typeRoom(direct, {"10", "10", "9999", "9999", "0", "50", "50", "50", "50"});
    // Brings the cursor to field 3 as well. Without this the two screens could differ in the
    // highlighted field, although the figures agree.
    direct.press({k::down, k::down, k::down});
    pickFixture(direct, {specifyKind});
    for (const char* v : {"5", "20", "1"}) direct.entry(v);
    EXPECT_FALSE(run(direct));
    // RCR is now 5 x 9999 x 20 / 100 = 9999.0, still marked as too wide but short enough to leave
    // the frame's side at column 80 intact.
    EXPECT_EQ(narrow.text(10, 72, 9), "%9999.0 \xBA");
    EXPECT_TRUE(narrow.shown().cells() == direct.shown().cells()) << test::dumpText(narrow.shown());
}

TEST(LightingScreen, FixtureAtTheCeilingIsAccepted) {
    Session s;
    typeRoom(s, {"25", "16", "9", "9", "3", "30", "70", "30", "10"});
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.text(7, 72, 7), " 0.00  ");
    // A cavity with no depth needs no lookup: the effective ceiling reflectance is the 70 that was
    // typed.
    EXPECT_EQ(s.text(8, 72, 7), "70     ");
}

TEST(LightingScreen, EmptyingAFieldBlanksTheResults) {
    // Takes in the maintenance factor too, whose preset does not come back once its text has been
    // cut.
    for (int field = 1; field <= 10; ++field) {
        SCOPED_TRACE(field);
        Session s;
        typeOfficeRoom(s);
        pickFixture(s, {builtInKind, fluorescent, 1});
        // The office room leaves the cursor on field 1, so field - 1 Downs reach the field to be
        // emptied.
        retype(s, field - 1, "");
        EXPECT_FALSE(run(s));
        expectNoResults(s);
        EXPECT_EQ(s.text(21, 2, 78), blanks(78));
        EXPECT_EQ(s.text(15, 46, 26), "2 x 4 Lay-in (2 F40 Lamps)");  // the fixture stays
    }
}

namespace {

void room(HeadlessConsole& c) {
    // The office room again, with the preset factor of .8 left alone, keyed straight into a
    // console because the test below records frames without a Session. The cursor ends on the
    // maintenance factor.
    for (const char* v : {"40", "25", "12", "10", "3", "70", "70", "50", "20"}) c.type(v).key(keys::enter);
}

// Records every screen the console is asked to show, not only the ones before a key.
struct RecordingConsole : HeadlessConsole {
    std::vector<Screen> frames;
    void present(const Screen& s) override {
        // Keeps a copy of each frame. The waiting notice is replaced before the next key is read,
        // so a look at the screen during key waits would miss it.
        frames.push_back(s);
        HeadlessConsole::present(s);
    }
    int waits(int row) const {
        int n = 0;
        // Counts the frames whose result cell in this row shows the notice with attribute 0x87,
        // light grey with the blink bit set.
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
        // One notice is expected per reflectance lookup: row 8 for the ceiling cavity and row 13
        // for the floor cavity.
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
             // Takes a built-in fluorescent fixture and then moves on. Choosing a fixture leaves
             // the room's texts alone, so neither cavity is looked up again.
             c.keys({k::f2, k::enter, k::down, k::enter, k::enter});
         },
         1, 1},
        {"a changed field",
         [](HeadlessConsole& c) {
             room(c);
             // The cursor stands behind the old text, so the length 40 becomes 400 and both
             // cavities have to be worked out again.
             c.keys({k::down}).type("0").key(keys::enter);
         },
         2, 2},
        {"ratios of 0 need no lookup",
         [](HeadlessConsole& c) {
             // The fixture is at the ceiling and the work on the floor, so the typed reflectances
             // serve as they are and no notice appears.
             for (const char* v : {"30", "20", "10", "10", "0", "50", "80", "50", "20"}) c.type(v).key(keys::enter);
         },
         0, 0},
        {"the same text typed again",
         [](HeadlessConsole& c) {
             room(c);
             // Turns 40 into 4 and back into 40. What counts is the text when the field is left,
             // not whether it was touched in between.
             c.keys({k::down, k::backspace}).type("0").key(keys::enter);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingConsole con;
        Ui ui{con};
        c.keys(con);
        // The calculator is called without a Session here, so the exception that ends the run when
        // the queued keys are used up has to be caught in the test.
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
    // Nothing in the room changes between the two choices, so the new CU and count must come from
    // the cavities already held.
    pickFixture(s, {builtInKind, incandescent, 1});  // PS-25, CU table 2
    EXPECT_FALSE(run(s));
    EXPECT_EQ(s.text(15, 46, 16), "PS-25 Fresnelens");
    EXPECT_EQ(s.text(16, 45, 5), " .59 ");
    EXPECT_EQ(s.text(18, 46, 12), "150 Watt A21");
    // 1000 x 70 / (2850 x .59 x .7) = 59.5 when rounded for reading, but 59.47 in full, hence 59.
    EXPECT_EQ(s.text(21, 19, 43), fixturesMessage("59"));
}

TEST(LightingScreen, ChoosingEachKindOfFixture) {
    struct Case {
        const char* name;
        // Four numbers where the incandescent fixture goes on to ask for a lamp, three where the
        // fixture brings its own.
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
        EXPECT_FALSE(run(s));
        // Padded to 33 cells, so the check also fails if part of a list is left standing over the
        // name.
        EXPECT_EQ(s.text(15, 46, 33), c.type + blanks(33 - int(std::string(c.type).size())));
        EXPECT_EQ(s.text(16, 71, 3), c.lamps);
        EXPECT_EQ(s.text(17, 45, int(std::string(c.lumens).size())), c.lumens);
        EXPECT_EQ(s.text(17, 71, int(std::string(c.perFixture).size())), c.perFixture);
        EXPECT_EQ(s.text(18, 46, 33), c.lamp + blanks(33 - int(std::string(c.lamp).size())));
        // The lists must close once the choice is made, leaving the form's window alone on the
        // screen.
        EXPECT_EQ(s.ui.windows.open.size(), 1u);
    }
}

TEST(LightingScreen, SelectLampList) {
    Session s;
    // The keys end after Open Unit is taken, so the run stops with its lamp list still open.
    pickFixture(s, {builtInKind, incandescent, 0});
    EXPECT_FALSE(run(s));
    // top border on row 8 with the title, the lamps below it from column 42
    EXPECT_EQ(s.text(8, 40, 16), std::string(" Select Lamp ") + "\xC4\xC4\xBF");
    // The watts are set flush right, which puts an extra blank before 75. The bytes are the
    // single-line frame characters of code page 437.
    EXPECT_EQ(s.text(9, 40, 16), "\xB3  75 Watt R30 \xB3");
    EXPECT_EQ(s.text(11, 40, 16), "\xB3 150 Watt R40 \xB3");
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
    // Column 70 is the blank between the brackets of the 33 characters above, which begin at
    // column 39: the entry holds one digit.
    EXPECT_EQ(s.shown().col(), 70);
}

TEST(LightingScreen, SpecifiedFixtureAsksAgainUntilEachValueFits) {
    Session s;
    typeOfficeRoom(s);
    pickFixture(s, {specifyKind});
    // The first three are refused as a lamp count before 3 is taken, then 0, -5 and -99 as lumens
    // before 1200. For the CU, 1.5 is above 1 and the next three are not above 0, so .55 is the
    // first that fits.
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
    // The product 9 x 99999 = 899991 must still appear in plain digits.
    for (const char* v : {"9", "99999", "1"}) t.entry(v);
    EXPECT_FALSE(run(t));
    EXPECT_EQ(t.text(16, 45, 3), " 1 ");
    EXPECT_EQ(t.text(17, 71, 8), " 899991 ");
}

TEST(LightingScreen, EscInTheDialogueKeepsTheCalculatorRunning) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        // Needed only for the specify window: none stops at the lamp count, one at the lumens and
        // two at the CU.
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
        // Ends the dialogue from wherever the case has led it, and the fixture chosen earlier goes
        // with it.
        s.press(k::esc);
        s.press(k::esc);  // read by the form, which ends the calculator
        EXPECT_TRUE(run(s));
        // Proves that both Escs were read. Had the first one ended the calculator, the second
        // would still be waiting.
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
    // Reads ui.screen because text() and shown() still give the screen from before the Esc, with
    // the form on it.
    EXPECT_EQ(s.ui.screen.at(4, 2).ch, ' ');  // the form's ring is gone
}
