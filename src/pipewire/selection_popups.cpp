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

constexpr int closeAfterChoice = 1;
constexpr int singleWithShadow = 1;

// The chosen item number, or 0 when the list was left with Esc or gave anything else.
int chosenItem(const PickResult& pick, int count) {
    const int k = roundHalfEven(readNumber(pick.text));
    return k >= 1 && k <= count ? k : 0;
}

struct AmbientItem {
    std::string_view celsius;
    std::string_view piece;  // "C", the "=" and the right-aligned Fahrenheit band
};

constexpr std::array<AmbientItem, ambientRangeCount> ambientItems{{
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

constexpr std::array<CircuitItem, 6> circuitItems{{
    {"Single Phase 2 Wire (2 phase conductors or phase & neutral)", "", 1.0f, 2},
    {"Single Phase 3 Wire (2 phase conductors & neutral)", "", 1.0f, 3},
    {"Single Phase 3 Wire (2 phase & neutral from 4 wire Y system)", "", 0.8f, 3},
    {"3 Phase 3 Wire Cct. (3 phase conductors)", "", 1.0f, 3},
    {"3 Phase 4 Wire Y Cct. (3 phase & neutral)", "", 1.0f, 4},
    {"Previous W/Major Load Of Elec. Discharge Lighting, Data Processing, Etc.",
     "3 Phase 4 Wire Y Circuit With Majority Of Load Being Harmonic", 0.8f, 4},
}};

constexpr std::array<std::string_view, 6> wireTypeItems{
    "  THW  Copper", "  THWN Copper", "  THHN Copper", "  XHHW Copper", "  THHN Aluminum", "  XHHW Aluminum  ",
};

std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void selectAmbientTemperature(Ui& ui, int row, int col, int& upperBound, std::string& text, int& range) {
    std::vector<std::string> items;
    for (const AmbientItem& a : ambientItems)
        items.push_back(std::string(a.celsius) + glyph::degree + std::string(a.piece) + glyph::degree + "F");

    const int k = chosenItem(pickList(ui, row, col, closeAfterChoice, singleWithShadow, items,
                                      "Select Ambient Temperature"),
                             int(items.size()));
    if (k == 0) {
        text.clear();
        range = 0;
        return;
    }
    const std::string& item = items[size_t(k - 1)];
    upperBound = ambientUpperBound(k);
    text = item.substr(0, 7) + "  = " + item.substr(item.size() - 9);
    range = k;
}

void selectCircuitType(Ui& ui, int row, int col, float& derating, std::string& text, int& code,
                       int& conductors) {
    std::vector<std::string> items;
    for (const CircuitItem& c : circuitItems) items.emplace_back(c.item);

    const int k = chosenItem(
        pickList(ui, row, col, closeAfterChoice, singleWithShadow, items, "Select Circuit Type"),
        int(items.size()));
    if (k == 0) {
        text.clear();
        code = 0;
        return;
    }
    const CircuitItem& c = circuitItems[size_t(k - 1)];
    derating = c.derating;
    text = std::string(c.text.empty() ? c.item : c.text);
    code = k;
    conductors = c.conductors;
}

void selectWireType(Ui& ui, int row, int col, int& rating, int& code, std::string& text) {
    const std::vector<std::string> items(wireTypeItems.begin(), wireTypeItems.end());

    const int k = chosenItem(
        pickList(ui, row, col, closeAfterChoice, singleWithShadow, items, "Select Wire Type"),
        int(items.size()));
    if (k == 0) {
        text.clear();
        code = 0;
        return;
    }
    rating = wireType(k)->rating;
    code = k;
    text = std::string(trimBlanks(wireTypeItems[size_t(k - 1)]));
}

}  // namespace ampworks
