// SPDX-License-Identifier: MIT
#include "tables/electrical.h"

#include <algorithm>
#include <array>

namespace ampworks {
namespace {

// Keeps the wiring figures in constant arrays and answers lookups from them. A row's position is
// its public index less one, so the order of rows is part of the data. Direct lookups check the
// index first, then let an enum pick the column, and give zero, an empty label or none when the
// index is out of range. The searches go the other way, from a label to its index or from an area
// or current to the first entry large enough, and the latter rely on ascending order.
struct WireSize {
    std::string_view label;
    float copperOhms;
    float aluminiumOhms;
    // Zero in an area column means there is no figure for that size: XHHW has none for 18 and 16,
    // THWN/THHN none from 1250 up. Callers must test for it before treating it as a real area.
    float areaTwThwRhw;
    float areaThwnThhn;
    float areaXhhw;
    // Zero in an ampacity column means not rated: 18 and 16 are zero in all three, and 14 is zero
    // for aluminium only.
    short copper75;
    short copper90;
    short aluminium90;
};

// Keep the order: index 1 is 18, 15 is 4/0 and 16 is 250. A row too many does not compile, but a
// row too few would leave an empty, all-zero size at the end without an error.
constexpr std::array<WireSize, wireSizeCount> wireSizes{{
    {"  18", 7.77f, 12.8f, 0.0088f, 0.0062f, 0.0f, 0, 0, 0},
    {"  16", 4.89f, 8.05f, 0.0109f, 0.0079f, 0.0f, 0, 0, 0},
    {"  14", 3.07f, 5.06f, 0.0206f, 0.0087f, 0.0131f, 20, 25, 0},
    {"  12", 1.93f, 3.18f, 0.0252f, 0.0117f, 0.0167f, 25, 30, 25},
    {"  10", 1.21f, 2.0f, 0.0311f, 0.0184f, 0.0216f, 35, 40, 35},
    {"   8", 0.764f, 1.26f, 0.0598f, 0.0373f, 0.0456f, 50, 55, 45},
    {"   6", 0.491f, 0.808f, 0.0819f, 0.0519f, 0.0625f, 65, 75, 60},
    {"   4", 0.308f, 0.508f, 0.1087f, 0.0845f, 0.0845f, 85, 95, 75},
    {"   3", 0.245f, 0.403f, 0.1263f, 0.0995f, 0.0995f, 100, 110, 85},
    {"   2", 0.194f, 0.319f, 0.1473f, 0.1182f, 0.1182f, 115, 130, 100},
    {"   1", 0.154f, 0.253f, 0.2027f, 0.1590f, 0.1591f, 130, 150, 115},
    {" 1/0", 0.122f, 0.201f, 0.2367f, 0.1893f, 0.1893f, 150, 170, 135},
    {" 2/0", 0.0967f, 0.159f, 0.2781f, 0.2265f, 0.2265f, 175, 195, 150},
    {" 3/0", 0.0766f, 0.126f, 0.3288f, 0.2715f, 0.2715f, 200, 225, 175},
    {" 4/0", 0.0608f, 0.1f, 0.3904f, 0.3278f, 0.3278f, 230, 260, 205},
    {" 250", 0.0515f, 0.0847f, 0.4877f, 0.4026f, 0.4026f, 255, 290, 230},
    {" 300", 0.0429f, 0.0707f, 0.5581f, 0.4669f, 0.4669f, 285, 320, 255},
    {" 350", 0.0367f, 0.0605f, 0.6291f, 0.5307f, 0.5307f, 310, 350, 280},
    {" 400", 0.0321f, 0.0529f, 0.6969f, 0.5931f, 0.5931f, 335, 380, 305},
    {" 500", 0.0258f, 0.0424f, 0.8316f, 0.7163f, 0.7163f, 380, 430, 350},
    {" 600", 0.0214f, 0.0353f, 1.0261f, 0.8791f, 0.9043f, 420, 475, 385},
    {" 700", 0.0184f, 0.0303f, 1.1575f, 1.0011f, 1.0297f, 460, 520, 420},
    {" 750", 0.0171f, 0.0282f, 1.2252f, 1.0623f, 1.0936f, 475, 535, 435},
    {" 800", 0.0161f, 0.0265f, 1.2908f, 1.1234f, 1.1499f, 490, 555, 450},
    {" 900", 0.0143f, 0.0235f, 1.4208f, 1.2449f, 1.2668f, 520, 585, 480},
    {"1000", 0.0129f, 0.0212f, 1.5482f, 1.3623f, 1.3893f, 545, 615, 500},
    {"1250", 0.0103f, 0.0169f, 1.9532f, 0.0f, 1.7671f, 590, 665, 545},
    {"1500", 0.00858f, 0.0141f, 2.2751f, 0.0f, 2.0612f, 625, 705, 585},
    {"1750", 0.00735f, 0.0121f, 2.5931f, 0.0f, 2.3779f, 650, 735, 615},
    {"2000", 0.00643f, 0.0106f, 2.9013f, 0.0f, 2.6591f, 665, 750, 630},
}};

// One row covers the temperatures above the previous row's bound up to its own. The last row has 0
// for the 75-degree column, meaning no factor, so a caller must not divide by it unchecked.
struct AmbientRange {
    int upperBound;
    float factor75;
    float factor90;
    float factorAluminium90;
};

constexpr std::array<AmbientRange, ambientRangeCount> ambientRanges{{
    {25, 1.05f, 1.04f, 1.04f},
    {30, 1.0f, 1.0f, 1.0f},
    {35, 0.94f, 0.96f, 0.96f},
    {40, 0.88f, 0.91f, 0.91f},
    {45, 0.82f, 0.87f, 0.87f},
    {50, 0.75f, 0.82f, 0.82f},
    {55, 0.67f, 0.76f, 0.76f},
    {60, 0.58f, 0.71f, 0.71f},
    {70, 0.33f, 0.58f, 0.58f},
    {80, 0.0f, 0.41f, 0.41f},
}};

// wireType finds a row by position and does not look at the code field, so code must equal
// position plus one. Codes 2 and 3 share an insulation group, and thus their areas, but differ in
// ampacity and correction columns.
constexpr std::array<WireType, 6> wireTypes{{
    {1, 75, AmpacityColumn::copper75, CorrectionColumn::c75, Material::copper, InsulationGroup::twThwRhw},
    {2, 75, AmpacityColumn::copper75, CorrectionColumn::c75, Material::copper, InsulationGroup::thwnThhn},
    {3, 90, AmpacityColumn::copper90, CorrectionColumn::c90, Material::copper, InsulationGroup::thwnThhn},
    {4, 90, AmpacityColumn::copper90, CorrectionColumn::c90, Material::copper, InsulationGroup::xhhw},
    {5, 90, AmpacityColumn::aluminium90, CorrectionColumn::aluminium90, Material::aluminium, InsulationGroup::thwnThhn},
    {6, 90, AmpacityColumn::aluminium90, CorrectionColumn::aluminium90, Material::aluminium, InsulationGroup::xhhw},
}};

// The area is that of the whole conduit; selectTradeSize applies the share that conductors may
// fill.
struct TradeSize {
    std::string_view label;
    float area;
};

// Must stay in ascending order of area, since selectTradeSize returns the first row that fits.
constexpr std::array<TradeSize, tradeSizeCount> tradeSizes{{
    {"1/2", 0.3f},
    {"3/4", 0.53f},
    {"1", 0.86f},
    {"1 1/4", 1.5f},
    {"1 1/2", 2.04f},
    {"2", 3.36f},
    {"2 1/2", 4.79f},
    {"3", 7.38f},
    {"3 1/2", 9.9f},
    {"4", 12.72f},
    {"5", 20.0f},
    {"6", 28.89f},
}};

// Columns: 115 V, 208 V, 230 V groups.
constexpr std::array<std::array<float, 3>, horsepowerCount> motorCurrents{{
    {4.4f, 2.4f, 2.2f},
    {5.8f, 3.2f, 2.9f},
    {7.2f, 4.0f, 3.6f},
    {9.8f, 5.4f, 4.9f},
    {13.8f, 7.6f, 6.9f},
    {16.0f, 8.8f, 8.0f},
    {20.0f, 11.0f, 10.0f},
    {24.0f, 13.2f, 12.0f},
    {34.0f, 18.7f, 17.0f},
    {56.0f, 30.8f, 28.0f},
    {80.0f, 44.0f, 40.0f},
    {100.0f, 55.0f, 50.0f},
}};

// Must stay ascending, since nextStandardRating returns the first rating that is enough. The 10 A
// fuse is not listed; that function handles it apart.
constexpr std::array<int, standardRatingCount> standardRatings{
    15,  20,  25,  30,  35,  40,  45,  50,  60,  70,   80,   90,   100,  110,  125,  150,  175,  200, 225,
    250, 300, 350, 400, 450, 500, 600, 700, 800, 1000, 1200, 1600, 2000, 2500, 3000, 4000, 5000, 6000};

// Both ends count as inside, so 0 is refused and count accepted. It must come before any index - 1
// subscript.
constexpr bool inRange(int index, int count) { return index >= 1 && index <= count; }

}  // namespace

std::string_view wireSizeLabel(int index) {
    return inRange(index, wireSizeCount) ? wireSizes[index - 1].label : std::string_view{};
}

std::string_view trimmedWireSizeLabel(int index) {
    std::string_view label = wireSizeLabel(index);
    // For "   8" the first non-blank is at 3, leaving "8". An index out of range gives an empty
    // label, for which the search returns npos; the clamp to size keeps remove_prefix within the
    // view.
    label.remove_prefix(std::min(label.find_first_not_of(' '), label.size()));
    return label;
}

// The labels without their leading blanks, made once: a size is looked up on every row.
constexpr std::array<std::string_view, wireSizeCount> trimmedWireSizes = [] {
    std::array<std::string_view, wireSizeCount> trimmed{};
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const std::string_view label = wireSizes[i].label;
        // Position i holds size i + 1, the same order as wireSizes, which wireSizeIndexOf counts
        // on.
        trimmed[i] = label.substr(std::min(label.find_first_not_of(' '), label.size()));
    }
    return trimmed;
}();

// The match is exact: "8" gives 6, while " 8" and "08" give none.
std::optional<int> wireSizeIndexOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // The labels are right-aligned: the text at the end, only blanks before it.
    for (int index = 1; index <= wireSizeCount; ++index) {
        const std::string_view label = trimmedWireSizes[std::size_t(index - 1)];
        // The sizes are compared first: text is not empty here, so an equal size means label[0]
        // exists. The first character then rules out many labels before the full comparison.
        if (label.size() == text.size() && label[0] == text[0] && label == text) return index;
    }
    return std::nullopt;
}

float conductorResistance(Material material, int index) {
    if (!inRange(index, wireSizeCount)) return 0.0f;
    const WireSize& size = wireSizes[index - 1];
    // Any material other than copper reads the aluminium column, so a third material would need
    // its own case here.
    return material == Material::copper ? size.copperOhms : size.aluminiumOhms;
}

float conductorArea(InsulationGroup group, int index) {
    if (!inRange(index, wireSizeCount)) return 0.0f;
    const WireSize& size = wireSizes[index - 1];
    switch (group) {
    case InsulationGroup::twThwRhw: return size.areaTwThwRhw;
    case InsulationGroup::thwnThhn: return size.areaThwnThhn;
    case InsulationGroup::xhhw: return size.areaXhhw;
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new one is left out.
    return 0.0f;
}

int ampacity(AmpacityColumn column, int index) {
    if (!inRange(index, wireSizeCount)) return 0;
    const WireSize& size = wireSizes[index - 1];
    switch (column) {
    case AmpacityColumn::copper75: return size.copper75;
    case AmpacityColumn::copper90: return size.copper90;
    case AmpacityColumn::aluminium90: return size.aluminium90;
    }
    return 0;
}

float ambientFactor(CorrectionColumn column, int range) {
    if (!inRange(range, ambientRangeCount)) return 0.0f;
    const AmbientRange& r = ambientRanges[range - 1];
    switch (column) {
    case CorrectionColumn::c75: return r.factor75;
    case CorrectionColumn::c90: return r.factor90;
    case CorrectionColumn::aluminium90: return r.factorAluminium90;
    }
    return 0.0f;
}

int ambientUpperBound(int range) { return inRange(range, ambientRangeCount) ? ambientRanges[range - 1].upperBound : 0; }

std::optional<WireType> wireType(int code) {
    if (!inRange(code, static_cast<int>(wireTypes.size()))) return std::nullopt;
    return wireTypes[code - 1];
}

std::string_view tradeSizeLabel(int index) {
    return inRange(index, tradeSizeCount) ? tradeSizes[index - 1].label : std::string_view{};
}

float tradeSizeArea(int index) { return inRange(index, tradeSizeCount) ? tradeSizes[index - 1].area : 0.0f; }

// Rounding goes down for one conductor (28.89 * 0.53 = 15.3117 to 15.31) but up for two (8.9559 to
// 8.96) and for more (11.556 to 11.56). The count is not checked: 0 or less gets the 0.40 share.
ConduitFill conduitFill(int n) {
    // The limit is the 6-inch allowance rounded to hundredths, so for two and for three or more
    // conductors a total just under the limit still fits no trade size.
    if (n == 1) return {0.53f, 15.31f};
    if (n == 2) return {0.31f, 8.96f};
    return {0.40f, 11.56f};
}

// Three conductors totalling 0.5 may fill 0.40: the first three sizes allow 0.12, 0.212 and 0.344,
// the fourth 0.6, so the result is 4, the 1 1/4 size. A total of 0 gives the smallest size.
std::optional<int> selectTradeSize(int n, float totalArea) {
    const auto [fraction, limit] = conduitFill(n);
    if (totalArea > limit) return std::nullopt;
    for (int index = 1; index <= tradeSizeCount; ++index) {
        const float allowance = tradeSizes[index - 1].area * fraction;
        if (allowance >= totalArea) return index;
    }
    // Still reached after the limit test: three conductors totalling 11.558 pass 11.56 but exceed
    // the largest allowance, 11.556.
    return std::nullopt;
}

float motorFullLoadCurrent(VoltageGroup group, int horsepowerIndex) {
    // The groups are numbered from 1, so v208 becomes column 1. The column is checked as well as
    // the row, because a cast can give the enum a value outside its three names.
    const int column = static_cast<int>(group) - 1;
    if (!inRange(horsepowerIndex, horsepowerCount) || column < 0 || column > 2) return 0.0f;
    return motorCurrents[horsepowerIndex - 1][column];
}

int standardRating(int index) { return inRange(index, standardRatingCount) ? standardRatings[index - 1] : 0; }

// A rating equal to the current is enough: 225 A gives 225, 226 A gives 250. At 8 A a fuse gives
// 10 and a breaker 15.
std::optional<int> nextStandardRating(float amperes, bool isFuse) {
    if (isFuse && amperes <= 10.0f) return 10;
    for (int rating : standardRatings)
        if (static_cast<float>(rating) >= amperes) return rating;
    return std::nullopt;
}

}  // namespace ampworks
