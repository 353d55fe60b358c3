// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lighting/lighting_tables.h"

using namespace ampworks;

// Checks the lighting lookups against fixed expected values, most of them chosen on or beside the
// edge where a row or band changes. Value tests walk a local array of cases and compare the
// returned optional, so an input outside the table must give an empty result rather than a nearby
// value. Another test asks the cell functions which row and bands were read and feeds those back
// into the lookup to show that both agree. The last one spot-checks catalogue entries, including
// the CU table number each sampled fixture carries.
TEST(LightingTables, EffectiveReflectance) {
    struct Case {
        const char* name;
        float ratio;
        int base, wall;
        std::optional<int> expected;
    };
    // Ratios go up to the next tabulated row with no interpolation: 1.2 reads its own row and
    // gives 64, while 1.21 reads the 1.4 row and gives 62. Reflectances go to a band of ten with
    // ties downward, so 85 reads 80 and 86 reads 90. The ends differ: 1 still reads the lowest
    // band and 95 the highest, but 0 and 96 give nothing.
    const Case cases[] = {
        {"on a tabulated ratio", 1.2f, 80, 50, 64},
        {"just above it, carried up to the next row", 1.21f, 80, 50, 62},
        {"below the first ratio", 0.1f, 80, 50, 77},
        {"just above 5, carried up to the 6 row", 5.01f, 70, 30, 19},
        {"the 10 row", 10.0f, 90, 90, 65},
        {"above 10", 10.01f, 90, 90, std::nullopt},
        {"first entry of the table", 0.2f, 10, 10, 9},
        {"last entry of the first row", 0.2f, 90, 90, 89},
        {"last entry of the 5.0 row", 5.0f, 90, 90, 75},
        {"last entry of the 9 row", 8.5f, 90, 90, 66},
        // bands: a value ending in 5 falls to the lower group
        {"base 10", 3.0f, 10, 50, 13},
        {"base 15 is the 10 % group", 3.0f, 15, 50, 13},
        {"base 16 is the 20 % group", 3.0f, 16, 50, 17},
        {"base 25 is still the 20 % group", 3.0f, 25, 50, 17},
        {"base 85 is the 80 % group", 3.0f, 85, 50, 47},
        {"base 86 is the 90 % group", 3.0f, 86, 50, 52},
        {"wall 15 is the 10 % place", 3.0f, 50, 15, 19},
        {"wall 16 is the 20 % place", 3.0f, 50, 16, 21},
        {"wall 95, the last place", 3.0f, 50, 95, 50},
        {"reflectance 1, the lowest taken", 3.0f, 1, 1, 5},
        {"base above 95", 3.0f, 96, 50, std::nullopt},
        {"wall below 1", 3.0f, 50, 0, std::nullopt},
        {"value listed out of its run is kept as listed", 4.0f, 60, 90, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookupEffectiveReflectance(c.ratio, c.base, c.wall), c.expected);
    }
}

TEST(LightingTables, CoefficientOfUtilization) {
    struct Case {
        const char* name;
        int table, pcc;
        // Wall is a float here, so 40.5 counts as above 40 and takes the second column.
        float wall, rcr;
        std::optional<float> expected;
    };
    // The rcr rows are not every whole number: 3.4 reads row 5 and 7 reads row 8. Anything up to 1
    // reads row 1, and above 10 there is no result.
    const Case cases[] = {
        {"rcr carried up to the 5 row", 7, 52, 50, 3.4f, 0.41f},
        {"ceiling 50, wall 40, rcr 1", 1, 50, 40, 1, 0.84f},
        {"ceiling 51 moves to the second pair", 1, 51, 40, 1, 0.87f},
        {"wall 45 moves to the second column", 1, 50, 45, 1, 0.85f},
        {"wall just above 40", 1, 50, 40.5f, 1, 0.85f},
        {"ceiling 70 keeps the second pair", 1, 70, 40, 1, 0.87f},
        {"ceiling 71 moves to the third pair", 1, 71, 40, 1, 0.88f},
        {"rcr below 1 uses the 1 row", 4, 90, 90, 0.3f, 0.72f},
        {"rcr just above 1", 4, 90, 90, 1.01f, 0.69f},
        {"rcr just above 3", 2, 10, 10, 3.01f, 0.47f},
        {"rcr 7 uses the 8 row", 6, 60, 30, 7, 0.28f},
        {"the 10 row", 10, 80, 50, 10, 0.27f},
        {"last table, first row", 10, 80, 50, 1, 0.99f},
        {"rcr above 10", 1, 50, 40, 10.5f, std::nullopt},
        {"no table 11", 11, 50, 40, 1, std::nullopt},
        {"no table 0", 0, 50, 40, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Floats are compared exactly, without a tolerance, so the lookup has to return the
        // tabulated value itself, not one recomputed with rounding.
        EXPECT_EQ(lookupCu(c.table, c.pcc, c.wall, c.rcr), c.expected);
    }
}

// The working names the row and bands a lookup read; they must be the ones the lookup used.
TEST(LightingTables, TheCellsTheLookupsRead) {
    const auto r = effectiveReflectanceCell(1.21f, 85, 16);
    // ASSERT leaves the test here if the optional is empty, before the lines below dereference it.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ratioRow, 1.4f);
    EXPECT_EQ(r->baseBand, 80);
    EXPECT_EQ(r->wallBand, 20);
    EXPECT_EQ(effectiveReflectanceCell(0.1f, 10, 95)->ratioRow, 0.2f);
    EXPECT_FALSE(effectiveReflectanceCell(10.01f, 50, 50));
    // Every cell named holds the value the lookup returns.
    for (float ratio : {0.05f, 0.3f, 2.9f, 5.5f, 9.99f})
        for (int base = 1; base <= 95; base += 7)
            for (int wall = 1; wall <= 95; wall += 11) {
                const auto cell = effectiveReflectanceCell(ratio, base, wall);
                ASSERT_TRUE(cell);
                // A named row and band must map to themselves when looked up again. Base 85, for
                // example, is reported as 80, and 80 stays in the 80 band.
                EXPECT_EQ(lookupEffectiveReflectance(ratio, base, wall),
                          lookupEffectiveReflectance(cell->ratioRow, cell->baseBand, cell->wallBand));
            }

    // No table number is passed, because the row and bands depend only on ceiling, wall and rcr.
    const auto cu = cuCell(52, 50, 3.4f);
    ASSERT_TRUE(cu);
    EXPECT_EQ(cu->rcrRow, 5);
    EXPECT_EQ(cu->ceilingBand, "51-70");
    EXPECT_EQ(cu->wallBand, "above 40");
    EXPECT_EQ(cuCell(50, 40, 0.3f)->ceilingBand, "up to 50");
    EXPECT_EQ(cuCell(50, 40, 0.3f)->wallBand, "up to 40");
    EXPECT_EQ(cuCell(71, 40, 1)->ceilingBand, "71-100");
    EXPECT_EQ(cuCell(50, 40, 7)->rcrRow, 8);
    EXPECT_FALSE(cuCell(50, 40, 10.5f));
}

TEST(LightingTables, CatalogueAndLamps) {
    // Fixtures share CU tables 7, 8 and 9; incandescent fixtures but one take their lamp from the list.
    struct Case {
        int number;
        const char* text;
        int group, lamps;
        const char* lamp;
        float lumens;
        int cuTable;
    };
    const Case cases[] = {
        {1, "Open Unit", 1, 1, "", 0, 1},
        {2, "PS-25 Fresnelens", 1, 1, "150 Watt A21", 2850, 2},
        {5, "Ellipsoidal Pinhole", 1, 1, "", 0, 5},
        {8, "2 x 4 Lay-in (4 F40 Lamps)", 2, 4, "F40", 3150, 7},
        {10, "2 Lamp F96 Surface Mount", 2, 2, "F96T12", 6300, 8},
        {13, "400 Watt Metal Halide", 3, 1, "MH400/U", 36000, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fixture numbers start at 1 and the array at 0, so the catalogue must stay in number
        // order; the next check catches an entry out of place.
        const CatalogueFixture& f = fixtureCatalogue[size_t(c.number - 1)];
        EXPECT_EQ(f.number, c.number);
        EXPECT_EQ(f.text, c.text);
        EXPECT_EQ(f.group, c.group);
        EXPECT_EQ(f.lampsPerFixture, c.lamps);
        EXPECT_EQ(f.lampText, c.lamp);
        EXPECT_EQ(f.lumensPerLamp, c.lumens);
        EXPECT_EQ(f.cuTable, c.cuTable);
    }
    EXPECT_EQ(fixtureGroups[0], "Recessed Incandescent ");
    // The trailing space is part of the expected text, so trimming it in the table fails here.
    EXPECT_EQ(incandescentLamps[0].pickText, " 75 Watt R30");
    // The two texts of a lamp differ by the leading space, which only the pick text has.
    EXPECT_EQ(incandescentLamps[0].lampText, "75 Watt R30");
    EXPECT_EQ(incandescentLamps[2].lumens, 1900);
}
