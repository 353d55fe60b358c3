// SPDX-License-Identifier: MIT
#include "pipewire/selection_popups.h"

#include <array>
#include <string_view>
#include <vector>

#include "console/glyph.h"
#include "tables/electrical.h"
#include "ui/format.h"
#include "ui/pick_list.h"

namespace ampworks {
namespace {

// The chosen item number, or 0 when the list was left with Esc or gave anything else.
int chooseItem(Ui& ui, int row, int col, const std::vector<std::string>& items, std::string_view title) {
    // Items count from 1, so 0 lies outside every list and the choice functions below turn it into
    // none.
    return pickList(ui, items, {.row = row, .col = col, .title = std::string(title)}).value_or(0);
}

struct AmbientItem {
    std::string_view celsius;
    std::string_view piece;  // "C", the "=" and the right-aligned Fahrenheit band
};

// A row's place plus one is the ambient range passed to ambientFactor and ambientUpperBound, so
// the order must match those tables. ambientChoice cuts the text by position: keep five characters
// of Celsius and equally long pieces.
constexpr std::array<AmbientItem, ambientRangeCount> ambientRows{{
    {"21-25", "C     =      70-77"},
    {"26-30", "C     =      79-86"},
    {"31-35", "C     =      88-95"},
    {"36-40", "C     =     97-104"},
    {"41-45", "C     =    106-113"},
    {"46-50", "C     =    115-122"},
    {"51-55", "C     =    124-131"},
    {"56-60", "C     =    133-140"},
    {"61-70", "C     =    142-158"},
    {"71-80", "C     =    160-176"},
}};

struct CircuitItem {
    std::string_view item;
    std::string_view text;  // empty: the item itself
    float derating;
    int conductors;
};

// The place in this table becomes the circuit code. computePipeWire takes codes 1 to 3 as single
// phase, so moving a row across that border changes its voltage drop.
constexpr std::array<CircuitItem, 6> circuitRows{{
    {"Single Phase 2 Wire (2 phase conductors or phase & neutral)", "", 1.0f, 2},
    {"Single Phase 3 Wire (2 phase conductors & neutral)", "", 1.0f, 3},
    {"Single Phase 3 Wire (2 phase & neutral from 4 wire Y system)", "", 0.8f, 3},
    {"3 Phase 3 Wire Cct. (3 phase conductors)", "", 1.0f, 3},
    {"3 Phase 4 Wire Y Cct. (3 phase & neutral)", "", 1.0f, 4},
    {"Previous W/Major Load Of Elec. Discharge Lighting, Data Processing, Etc.",
     "3 Phase 4 Wire Y Circuit With Majority Of Load Being Harmonic", 0.8f, 4},
}};

// The order gives the wire type code, and minimumWireSize counts codes from 5 as aluminium. The
// blanks only serve the list; wireTypeChoice trims them.
constexpr std::array<std::string_view, 6> wireTypeRows{
    "  THW  Copper", "  THWN Copper", "  THHN Copper", "  XHHW Copper", "  THHN Aluminum", "  XHHW Aluminum  ",
};

}  // namespace

std::vector<std::string> ambientItems() {
    std::vector<std::string> items;
    for (const AmbientItem& a : ambientRows)
        items.push_back(std::string(a.celsius) + glyph::degree + std::string(a.piece) + glyph::degree + "F");
    return items;
}

std::optional<AmbientChoice> ambientChoice(int k) {
    if (k < 1 || k > ambientRangeCount) return std::nullopt;
    const std::string item = ambientItems()[size_t(k - 1)];
    // The first 7 characters are the Celsius band with its degree sign and C, the last 9 the
    // padded Fahrenheit band with its sign and F. With the 4 between them the text is 20 wide,
    // exactly the room it has on the screen.
    return AmbientChoice{ambientUpperBound(k), item.substr(0, 7) + "  = " + item.substr(item.size() - 9), k};
}

std::vector<std::string> circuitItems() {
    std::vector<std::string> items;
    for (const CircuitItem& c : circuitRows) items.emplace_back(c.item);
    return items;
}

std::optional<CircuitChoice> circuitChoice(int k) {
    if (k < 1 || k > int(circuitRows.size())) return std::nullopt;
    const CircuitItem& c = circuitRows[size_t(k - 1)];
    // The sixth item refers to the one above it in the list, so it could not stand alone on the
    // result screen; its own text is used there. It gives a derating of 0.8 and 4 conductors.
    return CircuitChoice{c.derating, std::string(c.text.empty() ? c.item : c.text), k, c.conductors};
}

std::vector<std::string> wireTypeItems() { return {wireTypeRows.begin(), wireTypeRows.end()}; }

std::optional<WireTypeChoice> wireTypeChoice(int k) {
    if (k < 1 || k > int(wireTypeRows.size())) return std::nullopt;
    // The rating is looked up under the item's number, so wireType must know every code in the
    // list; its result is not tested here.
    return WireTypeChoice{wireType(k)->rating, k, std::string(trimBlanks(wireTypeRows[size_t(k - 1)]))};
}

// This and the two choosers below differ only in list and title. Each passes the picked number
// through the same choice function that evaluate uses, so the screen and a described case get
// identical values.
std::optional<AmbientChoice> selectAmbientTemperature(Ui& ui, int row, int col) {
    return ambientChoice(chooseItem(ui, row, col, ambientItems(), "Select Ambient Temperature"));
}

std::optional<CircuitChoice> selectCircuitType(Ui& ui, int row, int col) {
    return circuitChoice(chooseItem(ui, row, col, circuitItems(), "Select Circuit Type"));
}

std::optional<WireTypeChoice> selectWireType(Ui& ui, int row, int col) {
    return wireTypeChoice(chooseItem(ui, row, col, wireTypeItems(), "Select Wire Type"));
}

}  // namespace ampworks
