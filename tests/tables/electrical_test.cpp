// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "tables/electrical.h"

using namespace ampworks;

// Indexes run from 1, and labels are padded on the left to four characters, so "18" becomes "
// 18". The trimmed label must lead back to the same index, which also shows that no two sizes
// share a label.
TEST(WireSizes, LabelsAreFourCharactersAndTrimToTheirIndex) {
    EXPECT_EQ(wireSizeLabel(1), "  18");
    EXPECT_EQ(wireSizeLabel(6), "   8");
    EXPECT_EQ(wireSizeLabel(12), " 1/0");
    EXPECT_EQ(wireSizeLabel(15), " 4/0");
    EXPECT_EQ(wireSizeLabel(16), " 250");
    EXPECT_EQ(wireSizeLabel(30), "2000");
    for (int i = 1; i <= wireSizeCount; ++i) {
        EXPECT_EQ(wireSizeLabel(i).size(), 4u) << i;
        EXPECT_EQ(wireSizeIndexOf(trimmedWireSizeLabel(i)), i) << i;
    }
    EXPECT_EQ(trimmedWireSizeLabel(13), "2/0");
    // 0 and 31 lie just outside the table and give an empty label.
    EXPECT_EQ(wireSizeLabel(0), "");
    EXPECT_EQ(wireSizeLabel(31), "");
}

// The lookup takes neither padding nor part of a label: "  18" and "8 " fail because of their
// blanks, and "20" fails although "2000" begins with it. "1" must find index 11 and not stop at
// "18", the first label that starts with it. "4/O" is spelt with the letter O in place of the
// zero.
TEST(WireSizes, IndexOfTextNeedsAnExactTrimmedLabel) {
    struct Case {
        const char* text;
        std::optional<int> index;
    } cases[] = {
        {"18", 1},
        {"8", 6},
        {"1", 11},
        {"4/0", 15},
        {"750", 23},
        {"2000", 30},
        {"  18", std::nullopt},
        {"8 ", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"4/O", std::nullopt},
        {"20", std::nullopt},
    };
    // The quotes in the message make leading and trailing blanks visible when a case fails.
    for (const Case& c : cases) EXPECT_EQ(wireSizeIndexOf(c.text), c.index) << '"' << c.text << '"';
}

// A few cells from every column, so a mistyped row or a swapped column shows.
TEST(WireSizes, SpotChecksAgainstTheTradeTable) {
    // The second argument is the index used by wireSizeLabel, not the wire size: 1 is size 18 and
    // 13 is size 2/0.
    EXPECT_FLOAT_EQ(conductorResistance(Material::copper, 1), 7.77f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::aluminium, 1), 12.8f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::copper, 4), 1.93f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::aluminium, 5), 2.0f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::copper, 13), 0.0967f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::aluminium, 15), 0.1f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::copper, 28), 0.00858f);
    EXPECT_FLOAT_EQ(conductorResistance(Material::aluminium, 30), 0.0106f);

    EXPECT_FLOAT_EQ(conductorArea(InsulationGroup::twThwRhw, 4), 0.0252f);
    // In row 11 these two insulation groups differ by just 0.0001, so the pair of checks tells the
    // columns apart where a swap would be hard to see.
    EXPECT_FLOAT_EQ(conductorArea(InsulationGroup::thwnThhn, 11), 0.1590f);
    EXPECT_FLOAT_EQ(conductorArea(InsulationGroup::xhhw, 11), 0.1591f);
    EXPECT_FLOAT_EQ(conductorArea(InsulationGroup::xhhw, 21), 0.9043f);
    EXPECT_FLOAT_EQ(conductorArea(InsulationGroup::thwnThhn, 26), 1.3623f);
    EXPECT_FLOAT_EQ(conductorArea(InsulationGroup::twThwRhw, 30), 2.9013f);

    // Row 3 is read from both copper columns, 20 at 75 degrees and 25 at 90, so a swap of the two
    // would fail at the small end of the table.
    EXPECT_EQ(ampacity(AmpacityColumn::copper75, 3), 20);
    EXPECT_EQ(ampacity(AmpacityColumn::copper90, 3), 25);
    EXPECT_EQ(ampacity(AmpacityColumn::aluminium90, 4), 25);
    EXPECT_EQ(ampacity(AmpacityColumn::copper75, 16), 255);
    EXPECT_EQ(ampacity(AmpacityColumn::copper90, 23), 535);
    EXPECT_EQ(ampacity(AmpacityColumn::aluminium90, 30), 630);
}

// Comparing "is zero" with the expected range works both ways: a zero must stand where a size has
// no entry, and nowhere else. The area is zero at indexes 1 and 2 for xhhw and from 27 up for
// thwnThhn. The ampacity is zero at 1 and 2 for copper, and at 1 to 3 for aluminium.
TEST(WireSizes, ZeroMeansNotMadeOrNotRated) {
    for (int i = 1; i <= wireSizeCount; ++i) {
        EXPECT_GT(conductorArea(InsulationGroup::twThwRhw, i), 0.0f) << i;
        EXPECT_EQ(conductorArea(InsulationGroup::xhhw, i) == 0.0f, i <= 2) << i;
        EXPECT_EQ(conductorArea(InsulationGroup::thwnThhn, i) == 0.0f, i >= 27) << i;
        EXPECT_EQ(ampacity(AmpacityColumn::copper75, i) == 0, i <= 2) << i;
        EXPECT_EQ(ampacity(AmpacityColumn::copper90, i) == 0, i <= 2) << i;
        EXPECT_EQ(ampacity(AmpacityColumn::aluminium90, i) == 0, i <= 3) << i;
        EXPECT_GT(conductorResistance(Material::aluminium, i), conductorResistance(Material::copper, i)) << i;
        // The comparisons below look one row back, and index 0 is not a row.
        if (i > 1) {
            // Resistance has to fall strictly from one size to the next, while ampacity may stay
            // level, as it does over the two zero rows at the start.
            EXPECT_LT(conductorResistance(Material::copper, i), conductorResistance(Material::copper, i - 1)) << i;
            EXPECT_GE(ampacity(AmpacityColumn::copper75, i), ampacity(AmpacityColumn::copper75, i - 1)) << i;
        }
    }
}

// Ranges are numbered from 1 and named by their upper bound, so range 2 ends at 30 degrees and has
// the factor 1.0. The cooler range 1 lifts the ampacity above its table value, and the hotter ones
// cut it.
TEST(Ambient, BoundsAndCorrectionFactors) {
    const int bounds[] = {25, 30, 35, 40, 45, 50, 55, 60, 70, 80};
    for (int r = 1; r <= ambientRangeCount; ++r) {
        EXPECT_EQ(ambientUpperBound(r), bounds[r - 1]) << r;
        // The aluminium column repeats the 90 degree copper column in all ranges, so a change to
        // one has to be made in the other as well.
        EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::aluminium90, r), ambientFactor(CorrectionColumn::c90, r)) << r;
    }
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c75, 1), 1.05f);
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c90, 1), 1.04f);
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c75, 2), 1.0f);
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c75, 7), 0.67f);
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c90, 8), 0.71f);
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c75, 9), 0.33f);
    EXPECT_FLOAT_EQ(ambientFactor(CorrectionColumn::c90, 10), 0.41f);
    // A 75 C conductor has no ampacity at all in the hottest band.
    EXPECT_EQ(ambientFactor(CorrectionColumn::c75, 10), 0.0f);
}

// A code fixes the rating and the four table columns together. Codes 1 and 2 differ in nothing but
// insulation, that is, in conductor area and so in conduit fill; codes 3 and 5 share rating and
// insulation but differ in metal.
TEST(WireTypes, EachCodeSelectsItsTables) {
    using A = AmpacityColumn;
    using C = CorrectionColumn;
    using M = Material;
    using G = InsulationGroup;
    const WireType expected[] = {
        {1, 75, A::copper75, C::c75, M::copper, G::twThwRhw},
        {2, 75, A::copper75, C::c75, M::copper, G::thwnThhn},
        {3, 90, A::copper90, C::c90, M::copper, G::thwnThhn},
        {4, 90, A::copper90, C::c90, M::copper, G::xhhw},
        {5, 90, A::aluminium90, C::aluminium90, M::aluminium, G::thwnThhn},
        {6, 90, A::aluminium90, C::aluminium90, M::aluminium, G::xhhw},
    };
    for (const WireType& e : expected) {
        const auto t = wireType(e.code);
        // Stops here when the code is unknown, as the lines below read through the optional.
        ASSERT_TRUE(t) << e.code;
        EXPECT_EQ(t->code, e.code);
        EXPECT_EQ(t->rating, e.rating) << e.code;
        EXPECT_EQ(t->ampacity, e.ampacity) << e.code;
        EXPECT_EQ(t->correction, e.correction) << e.code;
        EXPECT_EQ(t->material, e.material) << e.code;
        EXPECT_EQ(t->insulation, e.insulation) << e.code;
    }
    // 0 and 7 are the nearest codes outside the range 1 to 6, and both give no value.
    EXPECT_FALSE(wireType(0));
    EXPECT_FALSE(wireType(7));
}

TEST(TradeSizes, LabelsAndAreas) {
    const char* labels[] = {"1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3", "3 1/2", "4", "5", "6"};
    const float areas[] = {0.3f, 0.53f, 0.86f, 1.5f, 2.04f, 3.36f, 4.79f, 7.38f, 9.9f, 12.72f, 20.0f, 28.89f};
    // Size numbers start at 1 and the arrays at 0, hence the i - 1.
    for (int i = 1; i <= tradeSizeCount; ++i) {
        EXPECT_EQ(tradeSizeLabel(i), labels[i - 1]) << i;
        EXPECT_FLOAT_EQ(tradeSizeArea(i), areas[i - 1]) << i;
    }
}

// The allowance is a share of the conduit's area: 53% for one conductor, 31% for two, 40% for
// three or more. For 1/2 inch, with an area of 0.3, that makes 0.159, 0.093 and 0.12, so a total
// of 0.1201 for three moves up to size 2. At the top, fixed limits of 15.31, 8.96 and 11.56 apply
// beside the 6-inch allowance, and a total must keep within both. No size is returned when it
// doesn't.
TEST(TradeSizes, SelectionAtTheFillBoundaries) {
    struct Case {
        int n;
        float total;
        std::optional<int> size;
    } cases[] = {
        {3, 3 * 0.0252f, 1},  // three 12 AWG THW in 1/2 inch
        {1, 0.158f, 1},       // 1/2 inch holds 0.159 for one conductor
        {1, 0.16f, 2},
        {2, 0.092f, 1},  // and 0.093 for two
        {2, 0.094f, 2},
        {3, 0.1201f, 2},
        {4, 12.72f * 0.40f, 10},
        {1, 15.31f, 12},             // at the limit, under the 6-inch allowance 15.3117
        {1, 15.311f, std::nullopt},  // over the limit although under the allowance
        {2, 8.955f, 12},
        {2, 8.959f, std::nullopt},  // under the limit 8.96, over the allowance 8.9559
        {2, 8.961f, std::nullopt},
        {3, 11.55f, 12},
        {3, 11.557f, std::nullopt},  // under the limit 11.56, over the allowance 11.556
        {40, 11.57f, std::nullopt},
        {1, 0.0f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(selectTradeSize(c.n, c.total), c.size) << c.n << " conductors, " << c.total;
}

// The second argument is a row number from 1 to 12, not a horsepower. Row 13 is past the end and
// gives 0, so a caller can test for zero.
TEST(MotorCurrents, CornersAndSpotChecks) {
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v115, 1), 4.4f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v208, 1), 2.4f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v230, 1), 2.2f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v115, 5), 13.8f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v208, 9), 18.7f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v230, 10), 28.0f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v115, 12), 100.0f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v208, 12), 55.0f);
    EXPECT_FLOAT_EQ(motorFullLoadCurrent(VoltageGroup::v230, 12), 50.0f);
    EXPECT_EQ(motorFullLoadCurrent(VoltageGroup::v115, 13), 0.0f);
}

// A value equal to a rating takes that rating, and the least bit more takes the next: 10 stays at
// 10 for a fuse, 10.01 goes to 15. The 10 is for fuses alone, so 7.5 gives 10 for a fuse and 15
// for a breaker. Above 6000 there is no rating.
TEST(StandardRatings, NextRatingForFusesAndBreakers) {
    struct Case {
        float amperes;
        bool isFuse;
        std::optional<int> rating;
    } cases[] = {
        {7.5f, true, 10},
        {7.5f, false, 15},
        {10.0f, true, 10},
        {10.01f, true, 15},
        {15.0f, false, 15},
        {15.01f, false, 20},
        {60.0f, true, 60},
        {60.0f, false, 60},
        {60.5f, false, 70},
        {126.0f, true, 150},
        {5000.5f, false, 6000},
        {6000.0f, false, 6000},
        {6000.5f, false, std::nullopt},
        {6001.0f, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextStandardRating(c.amperes, c.isFuse), c.rating) << c.amperes << (c.isFuse ? " fuse" : " breaker");
    // The numbered list starts at 15; the 10 ampere fuse is not part of it.
    EXPECT_EQ(standardRating(1), 15);
    EXPECT_EQ(standardRating(29), 1000);
    EXPECT_EQ(standardRating(standardRatingCount), 6000);
    // A strict rise rules out duplicates and rows out of order.
    for (int i = 2; i <= standardRatingCount; ++i) EXPECT_LT(standardRating(i - 1), standardRating(i));
}
