// SPDX-License-Identifier: MIT
#pragma once
// Built-in data of the zonal cavity method: the effective cavity reflectances, the coefficient
// of utilization tables of the built-in fixtures, the fixture catalogue and the incandescent
// lamps. Constant data and pure lookups; nothing here draws or keeps state.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ampworks {

// The tables as the working names them.
inline constexpr const char* effectiveReflectanceTableName = "Effective Cavity Reflectances";
inline constexpr const char* cuTableName = "Coefficients of Utilization";

inline constexpr int cavityRatioCount = 30;
inline constexpr int cuTableCount = 10;
inline constexpr int cuRowCount = 7;
inline constexpr int catalogueFixtureCount = 13;
inline constexpr int fixtureGroupCount = 3;
inline constexpr int incandescentLampCount = 3;

// Cavity ratios 0.2 to 5.0 in steps of 0.2, then 6 to 10.
extern const std::array<float, cavityRatioCount> cavityRatioAxis;
// One row per cavity ratio: nine groups of nine, the group the base (ceiling or floor)
// reflectance 10 % to 90 %, the place inside it the wall reflectance 10 % to 90 %.
using ReflectanceRow = std::array<std::uint8_t, 81>;
extern const std::array<ReflectanceRow, cavityRatioCount> effectiveReflectanceTable;

// The room cavity ratio of each CU row; there are no rows for 4, 7 and 9.
extern const std::array<int, cuRowCount> cuTableRcr;
// CU in percent; columns: ceiling up to 50 / 51-70 / 71-100, each with wall up to 40 and above 40.
using CuTable = std::array<std::array<std::uint8_t, 6>, cuRowCount>;
extern const std::array<CuTable, cuTableCount> cuTables;

struct CatalogueFixture {
    int number;  // 1..13
    int group;   // 1..3, the place in fixtureGroups
    std::string_view text;
    int lampsPerFixture;
    std::string_view lampText;  // empty where the lamp is chosen from the incandescent list
    float lumensPerLamp;        // 0 where the lamp is chosen from the incandescent list
    int cuTable;                // 1..10
    bool lampFromList() const { return lampText.empty(); }
};
extern const std::array<std::string_view, fixtureGroupCount> fixtureGroups;
extern const std::array<CatalogueFixture, catalogueFixtureCount> fixtureCatalogue;

struct IncandescentLamp {
    std::string_view pickText;  // as the pick list shows it
    std::string_view lampText;  // as the fixture keeps it
    float lumens;
};
extern const std::array<IncandescentLamp, incandescentLampCount> incandescentLamps;

// Where a lookup reads: the tabulated ratio whose row is used and the bands (percent) of the
// base and wall reflectances whose group and place in it are used.
struct ReflectanceCell {
    float ratioRow;
    int baseBand, wallBand;
};
// The CU row's room cavity ratio and the column's two bands as the tables head them.
struct CuCell {
    int rcrRow;
    std::string_view ceilingBand;  // "up to 50", "51-70", "71-100"
    std::string_view wallBand;     // "up to 40", "above 40"
};
// None where the lookup has no value (the same inputs as the lookups below).
std::optional<ReflectanceCell> effectiveReflectanceCell(float ratio, int base, int wall);
std::optional<CuCell> cuCell(int pcc, float wall, float rcr);

// Effective reflectance (percent) of a cavity: the ratio is carried up to the next tabulated
// ratio, the reflectances down to their band (1-15 is 10 %, 16-25 is 20 % ... 86-95 is 90 %).
// None for a ratio above 10 or a reflectance outside 1 to 95.
std::optional<int> lookupEffectiveReflectance(float ratio, int base, int wall);
// CU of a built-in fixture's table as a fraction; none for an RCR above 10 or no such table.
std::optional<float> lookupCu(int cuTable, int pcc, float wall, float rcr);

}  // namespace ampworks
