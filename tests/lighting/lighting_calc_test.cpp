// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "lighting/lighting_calc.h"
#include "lighting/lighting_session.h"
#include "lighting/lighting_tables.h"
#include "ui/format.h"

using namespace ampworks;
using test::lighting::fixturesMessage;

namespace {

// The number counts from 1 and becomes an unsigned index one lower, so it must lie between 1 and
// the size of fixtureCatalogue. A lumens of 0 means the catalogue's own lamp figure. The CU is
// left at its default, because the calculation looks it up for a built-in fixture from the room's
// RCR.
LightingFixture builtIn(int number, float lumens = 0) {
    const CatalogueFixture& c = fixtureCatalogue[size_t(number - 1)];
    return {.typeText = std::string(c.text),
            .lampText = std::string(c.lampText),
            .number = number,
            .lampsPerFixture = c.lampsPerFixture,
            .lumensPerLamp = lumens != 0 ? lumens : c.lumensPerLamp};
}

// The CU comes from the caller and is used as it stands, with no table behind it. That is why a
// room with an RCR of 11 still gets a count from such a fixture, while a built-in one gets only a
// message.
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

}  // namespace

// Each row runs a room and a fixture through the whole calculation and compares the figures as the
// screen words them. A cavity ratio is 5 x depth x (L + W) / area: the first room has 5 x 7.5 x 50
// / 600 = 3.125 between fixture and work, shown as 3.1. In a 10 x 10 room the ratio equals the
// depth in feet, which makes the limit of 10 easy to hit exactly or just miss.
TEST(LightingCalc, WorkedRooms) {
    struct Case {
        const char* name;
        LightingInput in;
        LightingFixture fixture;
        const char *area, *ccr, *pcc, *rcr, *fcr, *pfc;  // "" where the pass ended before the value
        // The CU left in the result: looked up for a built-in fixture, as typed for a specified
        // one, and 0 where a built-in fixture's lookup was never reached or its RCR is above 10.
        float cu;
        std::string message;
    };
    // The count is FC x area / (lamps x MF x CU x lumens). The F96 row gives 70 x 1000 / (2 x 0.7
    // x 0.65 x 6300) = 12.2, so 12. Exact halves go to the even number: 2.5 gives 2, 3.5 gives 4,
    // and 0.5 gives 0, which brings the message for less than one fixture.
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
        EXPECT_EQ(f.area, c.area);
        EXPECT_EQ(f.ccr, c.ccr);
        // These four come after the CCR, and a pass that stops early may not reach them. An empty
        // expected text skips the comparison, so such a row says nothing about what the figure
        // holds.
        const std::pair<std::string, const char*> later[] = {
            {f.pcc, c.pcc}, {f.rcr, c.rcr}, {f.fcr, c.fcr}, {f.pfc, c.pfc}};
        for (const auto& [shown, expected] : later) {
            if (*expected) { EXPECT_EQ(shown, expected); }
        }
        // An error row needs its CU checked too: a pass stopped at the floor cavity already has an
        // RCR, so the built-in fixture gets its 0.67 although no count follows.
        EXPECT_FLOAT_EQ(r.count.cu, c.cu);
        // The message is empty when there is nothing to count. In the largest room it also proves
        // the precision: the area shows as 99980000.0 in single precision, yet the count must be
        // 9999 x 9999 x 999 = 99880020999 to the last digit.
        EXPECT_EQ(countMessage(r.count), c.message);
    }
}

// A pass starts from the result before it and overwrites the values in the order area, CCR, PCC,
// RCR, FCR, PFC. When a ratio is above 10 it stores that ratio, sets the stop and leaves
// everything after it as it was.
TEST(LightingCalc, RatioAboveTenKeepsTheLaterValues) {
    // None of these values is one that the two rooms below would produce, so a kept value cannot
    // be mistaken for a computed one.
    const CavityResult kept{.area = 1, .ccr = 2, .pcc = 33, .rcr = 4, .fcr = 5, .pfc = 44};
    // The ceiling cavity is 30 - 10 = 20 ft deep, so the pass ends at a CCR of 20 and the PCC of
    // 33 survives.
    const CavityResult ceiling = computeCavities(room({10, 10, 30, 10, 2, 50, 80, 50, 20, 0.8f}), kept);
    EXPECT_EQ(ceiling.stop, CavityStop::ceiling);
    EXPECT_FLOAT_EQ(ceiling.area, 100);
    EXPECT_FLOAT_EQ(ceiling.ccr, 20);
    EXPECT_EQ(ceiling.pcc, 33);
    EXPECT_FLOAT_EQ(ceiling.rcr, 4);
    EXPECT_EQ(ceiling.pfc, 44);
    // With the fixture at the ceiling the CCR is 0 and the PCC is simply the ceiling's 80. The
    // pass then gets as far as an FCR of 20, and only the PFC of 44 is left from before.
    const CavityResult floor = computeCavities(room({10, 10, 30, 30, 20, 50, 80, 50, 20, 0.8f}), kept);
    EXPECT_EQ(floor.stop, CavityStop::floor);
    EXPECT_EQ(floor.pcc, 80);
    EXPECT_FLOAT_EQ(floor.fcr, 20);
    EXPECT_EQ(floor.pfc, 44);
    // A later pass that keeps these cavities counts nothing, but still follows the fixture's table.
    const CountResult count = countFixtures(room({10, 10, 30, 30, 20, 50, 80, 50, 20, 0.8f}), floor, builtIn(7));
    EXPECT_EQ(count.outcome, CountOutcome::none);
    // The RCR here is 30 - 20 = 10, which is still within the CU table, so the lookup succeeds
    // even though the floor stop rules out a count.
    EXPECT_FLOAT_EQ(count.cu, 0.25f);
}

// Free format puts a blank on both sides of a positive number, drops the zero before the point and
// adds no padding, so the width of a figure varies with its value.
TEST(LightingCalc, FixtureFiguresAreFreeFormat) {
    const FixtureFigures f = fixtureFigures(builtIn(10));
    EXPECT_EQ(f.type, "2 Lamp F96 Surface Mount");
    // No room has been worked out for this fixture, so its CU is still the default 0.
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
        // An empty optional means that the check could not be made because a text it needs is
        // empty. An empty fixture height leaves two checks open, since it is compared with both
        // the ceiling and the work height. An empty width leaves the floor check open even when
        // the length is 0.
        std::optional<bool> noFloor, fixtureAboveCeiling, workNotBelowFixture;
        // Acceptance needs every check to come out false and all ten texts filled in: an empty
        // maintenance factor fails no check but is still refused.
        bool accepted;
    };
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
        // Form fields count from 1 and the array from 0. The texts follow the same order as the
        // values given to room().
        for (int i = 1; i <= 10; ++i) { form.field(i).text = c.texts[size_t(i - 1)]; }
        const RoomChecks checks = checkRoom(form);
        EXPECT_EQ(checks.noFloor, c.noFloor);
        EXPECT_EQ(checks.fixtureAboveCeiling, c.fixtureAboveCeiling);
        EXPECT_EQ(checks.workNotBelowFixture, c.workNotBelowFixture);
        const auto in = parseLighting(form);
        // This has to be an ASSERT, because it leaves the test before a wrong outcome can mislead
        // the lines after it.
        ASSERT_EQ(in.has_value(), c.accepted);
        if (in) { EXPECT_FLOAT_EQ(in->workHeight, form.field(LightingField::workHeight).value()); }
    }
    // A fresh form, to see what the fields hold before anything is typed.
    const Form form = lightingForm();
    EXPECT_EQ(form.field(LightingField::maintenanceFactor).text, ".8");
    EXPECT_FLOAT_EQ(form.field(LightingField::maintenanceFactor).value(), 0.8f);
    // Each choice is closed by a backslash, the last one included.
    EXPECT_EQ(form.field(LightingField::maintenanceFactor).choices, ".4\\.5\\.6\\.7\\.8\\.9\\1\\");
    EXPECT_EQ(form.field(LightingField::floorReflectance).choices,
              "10\\15\\20\\25\\30\\35\\40\\45\\50\\55\\60\\65\\70\\75\\80\\85\\90\\");
}
