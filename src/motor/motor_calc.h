// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipewire/selection_popups.h"
#include "tables/electrical.h"
#include "ui/calculator_description.h"
#include "ui/form.h"
#include "ui/table_layout.h"

namespace ampworks {

struct Ui;

// The nameplate form's fields, numbered as on screen.
enum class MotorField { fullLoadAmps = 1, serviceFactor, temperatureRise, powerFactor };

// The locked-rotor code letter groups and the overcurrent device types, numbered as their
// pick lists number them.
enum class CodeLetterGroup { none = 1, fToV, bToE, a };
enum class OvercurrentType { nonTimeDelayFuse = 1, timeDelayFuse, instantaneousTripBreaker, inverseTimeBreaker };
constexpr bool isFuse(OvercurrentType t) {
    return t == OvercurrentType::nonTimeDelayFuse || t == OvercurrentType::timeDelayFuse;
}

// A selection as shown beside its label, and the number the calculation takes from it.
// An empty text means not chosen (or its pick list left with Esc).
struct MotorChoice {
    std::string text;
    int number = 0;
    friend bool operator==(const MotorChoice&, const MotorChoice&) = default;
};

struct MotorSelections {
    MotorChoice voltage;      // volts (110 .. 240)
    MotorChoice horsepower;   // horsepower index 1..12
    MotorChoice codeLetter;   // CodeLetterGroup
    MotorChoice wireType;     // wire type code 1..6
    MotorChoice overcurrent;  // OvercurrentType
};

// What each pick list's item k (1-based; 0 after Esc) makes of its selection.
MotorChoice voltageChoice(int k);      // the item's text read as volts: "     208" gives "208", 208
MotorChoice horsepowerChoice(int k);   // "1/6" .. "3/4", then "1" .. "10"; the index k
MotorChoice codeLetterChoice(int k);   // the item and its group
MotorChoice overcurrentChoice(int k);  // the item and its type
MotorChoice wireTypeChoice(const std::optional<WireTypeChoice>& chosen);

struct MotorInput {
    float nameplateAmps = 0;    // A
    float serviceFactor = 0;    // S
    float temperatureRise = 0;  // T, degrees C
    int powerFactor = 100;      // F, percent
    int volts = 115;            // one of the seven the voltage list offers
    int horsepowerIndex = 1;    // 1..12
    CodeLetterGroup codeLetter = CodeLetterGroup::none;
    OvercurrentType device = OvercurrentType::nonTimeDelayFuse;
    int wireTypeCode = 1;  // 1..6
};

struct MotorResult {
    float fullLoadAmps = 0;        // C, from the table
    float multiplier = 1;          // m, for the power factor
    float requiredAmpacity = 0;    // R = C x m x 1.25
    std::optional<int> wireSize;   // the first size whose ampacity holds R; none: beyond the column
    float devicePercent = 0;       // p as a fraction (3.0 for 300 %)
    float deviceAmps = 0;          // D = C x m x p
    std::optional<int> nextSize;   // the standard rating, only when it lies above D
    float nameplateAmps = 0;       // A
    float overloadMultiplier = 0;  // o
    float overloadAmps = 0;        // A x o
};

// The form with every field empty.
Form motorForm();
// The full-load current group of a voltage of the list, or none.
std::optional<VoltageGroup> motorVoltageGroup(int volts);
// The form's texts and the selections as an input; none while a text is empty or a
// selection's number is not one its list gives.
std::optional<MotorInput> parseMotor(const Form& form, const MotorSelections& selections);
// The first wire size index whose ampacity in the column is at least amperes, or none.
std::optional<int> conductorSizeFor(AmpacityColumn column, float amperes);
// Single precision in the order the trade rules are written; each table value, each wire size
// tried and each formula go into the working when there is one.
MotorResult computeMotor(const MotorInput& in, Working* working = nullptr);

// The three result lines as printed after "CONDUCTOR:", "OVERCURRENT:" and "OVERLOAD:".
// With no wire size the conductor line is the range error and the other two are empty.
struct MotorResultLines {
    std::string conductor, overcurrent, overload;
};
extern const std::string_view motorRangeError;
MotorResultLines motorResultLines(const MotorResult& r);
// The figures: the three result lines after their labels (and as wide as their blanked
// places), the wire size and the next standard size within them.
enum class MotorFigure { conductor, wireSize, overcurrent, nextStandardSize, overload };
inline constexpr FigureTable<MotorFigure, 5> motorFigureTable{{
    {.name = "conductor", .unit = "amps", .label = "CONDUCTOR:", .labelCol = 3, .row = 16, .col = 13, .width = 67},
    {.name = "wire_size"},
    {.name = "overcurrent", .unit = "amps", .label = "OVERCURRENT:", .labelCol = 3, .row = 18, .col = 15, .width = 65},
    {.name = "next_standard_size", .unit = "amps"},
    {.name = "overload", .unit = "amps", .label = "OVERLOAD:", .labelCol = 3, .row = 20, .col = 12, .width = 68},
}};
// The result labels and lines at their places on the screen.
std::vector<PlacedText> motorResultTexts(const MotorResult& r);

// The screen's parts: the fixed frame and texts; the five selections, each in its blanked
// place; the result lines (blanked with none; the range error rings the bell).
void drawMotorScreen(Ui& ui);
void showMotorSelections(Ui& ui, const MotorSelections& selections);
void showMotorResults(Ui& ui, const std::optional<MotorResult>& result);

// The selections a case makes, numbered as the description numbers them.
enum class MotorSelection { volts = 1, horsepower, codeLetter, wireType, device };
extern const CalculatorDescription motorDescription;

// The single-phase motor branch-circuit calculator; returns on Esc.
void runMotorCalculator(Ui& ui);

}  // namespace ampworks
