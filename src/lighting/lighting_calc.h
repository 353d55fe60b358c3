// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/calculator_description.h"
#include "ui/form.h"
#include "ui/table_layout.h"

namespace ampworks {

struct Ui;

// The form's fields, numbered as on screen.
enum class LightingField {
    length = 1,
    width,
    ceilingHeight,
    fixtureHeight,
    workHeight,
    footcandles,
    ceilingReflectance,
    wallReflectance,
    floorReflectance,
    maintenanceFactor,
};

// The room as typed: feet, footcandles, reflectances in percent, the maintenance factor.
struct LightingInput {
    float length = 0;
    float width = 0;
    float ceilingHeight = 0;
    float fixtureHeight = 0;
    float workHeight = 0;
    float footcandles = 0;
    float ceilingReflectance = 0;
    float wallReflectance = 0;
    float floorReflectance = 0;
    float maintenanceFactor = 0;
};

// The fixture the user chose with F2. An empty type text means no fixture, whatever the
// other members hold.
inline constexpr int specifiedFixture = -99;
struct LightingFixture {
    std::string typeText;
    std::string lampText;
    int number = 0;  // 1..13 built-in, specifiedFixture when typed in, else 0
    int lampsPerFixture = 0;
    float lumensPerLamp = 0;
    float cu = 0;  // typed for a specified fixture, else the latest lookup
    bool chosen() const { return !typeText.empty(); }
    bool builtIn() const { return number != specifiedFixture; }
};

// The three checks of the room, each empty while one of the texts it reads is empty.
struct RoomChecks {
    std::optional<bool> noFloor;              // length or width is 0
    std::optional<bool> fixtureAboveCeiling;  // fixture height above the ceiling height
    std::optional<bool> workNotBelowFixture;  // work height at or above the fixture height
};

// The calculator's form: every field empty but the maintenance factor (".8").
Form lightingForm();
RoomChecks checkRoom(const Form& form);
// The form's texts as an input; none while a field is empty or a check of the room fails.
std::optional<LightingInput> parseLighting(const Form& form);

// Where a cavity ratio above 10 ended the computation.
enum class CavityStop { none, ceiling, floor };
struct CavityResult {
    float area = 0;
    float ccr = 0;
    int pcc = 0;  // percent
    float rcr = 0;
    float fcr = 0;
    int pfc = 0;  // percent
    CavityStop stop = CavityStop::none;
};
// 5 x depth x (L + W) / (W x L), in double precision.
double cavityRatio(double depth, float length, float width);
// Area, cavity ratios and effective reflectances in the order the method takes them; after
// a ratio above 10 the later values stay as they were in kept.
// Each ratio with its numbers and each table value go into the working when there is one.
CavityResult computeCavities(const LightingInput& in, const CavityResult& kept = {}, Working* working = nullptr);

enum class CountOutcome {
    none,            // no fixture, or a cavity ratio above 10
    fixtures,        // one or more
    lessThanOne,     // fewer than one fixture
    rcrBeyondTable,  // a built-in fixture's CU table has no row for the room cavity ratio
};
struct CountResult {
    float cu = 0;  // the CU now in effect
    CountOutcome outcome = CountOutcome::none;
    double fixtures = 0;  // rounded once, halves to even
};
// (L x W x FC) / (lamps x MF x CU x lumens) in double precision, rounded once, halves to even.
double fixtureCount(const LightingInput& in, int lampsPerFixture, float lumensPerLamp, float cu);
// What runs on every pass with the cavities kept: the fixture's CU in this room, then the count.
CountResult countFixtures(const LightingInput& in, const CavityResult& cavities, const LightingFixture& fixture,
                          Working* working = nullptr);

struct LightingResult {
    CavityResult cavities;
    CountResult count;
};
// The whole calculation for a room and a fixture; after a cavity ratio above 10 no count, and
// a CU only where the room has an RCR (or the fixture's own, typed in).
LightingResult computeLighting(const LightingInput& in, const LightingFixture& fixture, Working* working = nullptr);

// The labels the screen prints: its figures' and the fixture's.
std::vector<PlacedText> lightingLabelTexts();
inline constexpr std::string_view fixtureAboveCeilingMessage = "Fixture Height Cannot Be Greater Than Ceiling Height";
inline constexpr std::string_view workNotBelowFixtureMessage = "Work Height Must Be Less Than Fixture Height";
inline constexpr std::string_view noFloorMessage = "Room Length And Width Must Be Greater Than 0";
inline constexpr std::string_view lessThanOneMessage = " ERROR: Calculation Results In Less Than 1 Fixture ";
inline constexpr std::string_view rcrBeyondTableMessage =
    " ERROR: Room Cavity Ratio Above 10 Is Beyond The Fixture Table ";

struct CavityFigures {
    std::string area, ccr, pcc, rcr, fcr, pfc;  // " ERROR " for the ratio that stopped
};
CavityFigures cavityFigures(const CavityResult& r);
struct FixtureFigures {
    std::string type, cu, lamps, lumensPerLamp, lumensPerFixture, lamp;
};
FixtureFigures fixtureFigures(const LightingFixture& f);
// The message row after a count; empty for CountOutcome::none.
std::string countMessage(const CountResult& r);

// The figures at their places on the screen; the cavities' stop after a " ERROR ".
std::vector<PlacedText> cavityTexts(const CavityFigures& f);
std::vector<PlacedText> fixtureTexts(const FixtureFigures& f);

// What the specify window takes, and the fixtures the dialogue makes: built-in fixture
// number 1..13 (with lamp 1..3 where its lamp comes from the incandescent list), or one
// typed in. None where the dialogue would not take the values.
bool lampCountAccepted(float v);
bool lumensAccepted(float v);
bool cuAccepted(float v);
std::optional<LightingFixture> builtInFixture(int number, int lamp = 0);
std::optional<LightingFixture> specifiedFixtureOf(float lamps, float lumens, float cu);

// The specify window's three entries, numbered as asked: lamps per fixture, lumens per lamp, CU.
Form specifyFixtureForm();

// The figures: the cavities and the CU at their places (as many cells as the place takes),
// the count in the message row.
enum class LightingFigure { area, ccr, pcc, rcr, fcr, pfc, cu, fixtures };
inline constexpr FigureTable<LightingFigure, 8> lightingFigureTable{{
    {.name = "area",
     .unit = "square feet",
     .label = "Room Square Footage .............. :",
     .labelCol = 32,
     .row = 5,
     .col = 68,
     .width = 11},
    {.name = "ccr",
     .label = "Ceiling Cavity Ratio ................ :",
     .labelCol = 32,
     .row = 7,
     .col = 72,
     .width = 7},
    {.name = "pcc",
     .unit = "percent",
     .label = "Percent Ceiling Effective Reflectance :",
     .labelCol = 32,
     .row = 8,
     .col = 72,
     .width = 7},
    {.name = "rcr",
     .label = "Room Cavity Ratio ................... :",
     .labelCol = 32,
     .row = 10,
     .col = 72,
     .width = 7},
    {.name = "fcr",
     .label = "Floor Cavity Ratio .................. :",
     .labelCol = 32,
     .row = 12,
     .col = 72,
     .width = 7},
    {.name = "pfc",
     .unit = "percent",
     .label = "Percent Floor Effective Reflectance . :",
     .labelCol = 32,
     .row = 13,
     .col = 72,
     .width = 7},
    {.name = "cu", .column = "fixture_cu", .label = "Fixture CU  :", .labelCol = 32, .row = 16, .col = 45, .width = 9},
    {.name = "fixtures"},
}};
// The selections a case makes, numbered as the description numbers them.
enum class LightingSelection { fixture = 1, lamp };
extern const CalculatorDescription lightingDescription;

// The F2 dialogue: a built-in fixture through the pick lists, or one typed in; changes the
// fixture only.
void selectFixture(Ui& ui, LightingFixture& fixture);

// The lighting calculator (zonal cavity method); returns on Esc.
void runLightingCalc(Ui& ui);

}  // namespace ampworks
