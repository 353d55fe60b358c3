// SPDX-License-Identifier: MIT
#pragma once
// Built-in conductor, raceway, protective-device and motor tables of the wiring calculators.
// Every lookup is a pure function of constant data. Indices are 1-based as in the trade tables;
// an index outside its range yields a neutral value (0, "" or none) rather than a stray read.

#include <optional>
#include <string_view>

namespace ampworks {

inline constexpr int wireSizeCount = 30;  // 1..15 AWG 18..4/0, 16..30 kcmil 250..2000
inline constexpr int lastAwgIndex = 15;
inline constexpr int ambientRangeCount = 10;
inline constexpr int tradeSizeCount = 12;
inline constexpr int horsepowerCount = 12;
inline constexpr int standardRatingCount = 37;

enum class Material { copper, aluminium };
enum class InsulationGroup { twThwRhw, thwnThhn, xhhw };
enum class AmpacityColumn { copper75, copper90, aluminium90 };
enum class CorrectionColumn { c75, c90, aluminium90 };
enum class VoltageGroup { v115 = 1, v208 = 2, v230 = 3 };

struct WireType {
    int code;    // 1..6
    int rating;  // temperature rating, degrees C
    AmpacityColumn ampacity;
    CorrectionColumn correction;
    Material material;
    InsulationGroup insulation;
};

// Four characters, right-aligned ("  18", " 1/0", "2000").
std::string_view wireSizeLabel(int index);
// The label without its leading blanks ("18", "1/0", "2000").
std::string_view trimmedWireSizeLabel(int index);
// The wire size index whose trimmed label equals text exactly, or none.
std::optional<int> wireSizeIndexOf(std::string_view text);

// Ohms per 1000 ft of one conductor.
float conductorResistance(Material material, int index);
// Square inches of one insulated conductor; 0 when the size is not made in that insulation.
float conductorArea(InsulationGroup group, int index);
// Allowable amperes of one conductor at 30 C ambient; 0 when the size is not rated.
int ampacity(AmpacityColumn column, int index);

float ambientFactor(CorrectionColumn column, int range);
// Upper end of the ambient range in degrees C (25, 30, ..., 60, 70, 80).
int ambientUpperBound(int range);

// Wire type codes 1..6: THW Cu, THWN Cu, THHN Cu, XHHW Cu, THHN Al, XHHW Al.
std::optional<WireType> wireType(int code);

// "1/2", "3/4", ..., "6" (shown before " Inch").
std::string_view tradeSizeLabel(int index);
float tradeSizeArea(int index);
// Smallest trade size that holds n conductors of the given total area, or none.
std::optional<int> selectTradeSize(int n, float totalArea);
// The share of a conduit's area that n conductors may fill, and the largest total area any
// trade size takes for them.
struct ConduitFill {
    float fraction;
    float limit;
};
ConduitFill conduitFill(int n);

float motorFullLoadCurrent(VoltageGroup group, int horsepowerIndex);

// The 37 standard overcurrent device ratings, ascending (15 .. 6000).
int standardRating(int index);
// Smallest standard rating at or above amperes (fuses also come in 10 A), or none above 6000 A.
std::optional<int> nextStandardRating(float amperes, bool isFuse);

}  // namespace ampworks
