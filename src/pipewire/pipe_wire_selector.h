// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipewire/selection_popups.h"
#include "ui/calculator_description.h"
#include "ui/form.h"
#include "ui/table_layout.h"

namespace ampworks {

struct Ui;

// The form's fields, numbered as on screen.
enum class PipeWireField { percent = 1, amperes, volts, length };

// A load above this many amperes is refused: the amperage is emptied when its field is left.
inline constexpr float maxLoadAmperes = 750.0f;

// What the three choosers gave; none where a chooser was never used or was left with Esc.
struct PipeWireSelections {
    std::optional<CircuitChoice> circuit;
    std::optional<WireTypeChoice> wire;
    std::optional<AmbientChoice> ambient;
};

enum class Consistency { incomplete, unsuitable, consistent };
// Incomplete while a choice is missing; unsuitable when the wire's temperature rating is
// below the ambient range's upper end (a 75 C wire at 71-80 C).
Consistency checkConsistency(const PipeWireSelections& s);

struct PipeWireInput {
    float percent = 0;  // allowed voltage drop, 0 = no drop test
    float amperes = 0;
    float volts = 0;
    float lengthFeet = 0;
    int circuitCode = 1;  // 1..6
    float derating = 1;
    int conductors = 2;
    int wireTypeCode = 1;  // 1..6
    int ambientRange = 2;  // 1..10
};

struct PipeWireResult {
    float ambientFactor = 0;
    float derating = 0;
    int conductors = 0;
    std::optional<int> wireSize;  // wire size index; none when no size carries the load
    int ampacity = 0;             // of that size at 30 C
    float adjustedAmpacity = 0;
    bool dropTest = false;
    float drop = 0;  // with the drop test only
    float voltsAtLoad = 0;
    float percentDrop = 0;
    std::optional<int> tradeSize;  // none when no conduit holds the conductors
};

// The calculator's form with every field empty.
Form pipeWireForm();
// The form's texts and the choices as an input; none while a text or a choice is missing,
// the choices do not suit each other or the amperage is above maxLoadAmperes.
std::optional<PipeWireInput> parsePipeWire(const Form& form, const PipeWireSelections& s);
// The smallest size a load of this many amperes may have on this wire type (0: no floor).
int minimumWireSize(int wireTypeCode, float amperes);
// Single precision in the order the trade formulas are written; each table value, each wire
// size tried and each formula go into the working when there is one.
PipeWireResult computePipeWire(const PipeWireInput& in, Working* working = nullptr);

// The labels of the result box: the selections', the rows' and the figures' (the drop's too,
// with the drop test or without).
std::vector<PlacedText> pipeWireLabelTexts();
extern const std::string_view outOfRangeMessage;
extern const std::string_view unsuitableWireMessage;
// The figures and their places, ten columns each; the drop figures only with the drop test.
enum class PipeWireFigure {
    ambientFactor,
    derating,
    conductors,
    wireAmpacity,
    adjustedAmpacity,
    wireSize,
    pipeSize,
    voltsDropped,
    voltsAtLoad,
    percentDrop,
};
inline constexpr FigureTable<PipeWireFigure, 10> pipeWireFigureTable{{
    {.name = "ambient_factor",
     .label = "Ambient Temperature .......... :",
     .labelCol = 4,
     .row = 16,
     .col = 37,
     .width = 10},
    {.name = "derating", .label = "Current Carrying Conductors .. :", .labelCol = 4, .row = 17, .col = 37, .width = 10},
    {.name = "conductors", .label = "WIRE QUANTITY:", .labelCol = 4, .row = 21, .col = 19, .width = 10},
    {.name = "wire_ampacity",
     .unit = "amps",
     .label = "WIRE AMPACITY (Table 310-16) . :",
     .labelCol = 4,
     .row = 14,
     .col = 37,
     .width = 10},
    {.name = "adjusted_ampacity",
     .unit = "amps",
     .label = "Adjusted Ampacity ............ :",
     .labelCol = 4,
     .row = 19,
     .col = 37,
     .width = 10},
    {.name = "wire_size", .label = "WIRE SIZE:", .labelCol = 30, .row = 21, .col = 41, .width = 10},
    {.name = "pipe_size",
     .unit = "inches",
     .column = "pipe_size",
     .label = "PIPE SIZE:",
     .labelCol = 55,
     .row = 21,
     .col = 66,
     .width = 10},
    {.name = "volts_dropped",
     .unit = "volts",
     .label = "Volts Dropped .... :",
     .labelCol = 48,
     .row = 15,
     .col = 69,
     .width = 10},
    {.name = "volts_at_load",
     .unit = "volts",
     .label = "Volts at Load .... :",
     .labelCol = 48,
     .row = 16,
     .col = 69,
     .width = 10},
    {.name = "percent_drop",
     .unit = "percent",
     .label = "Percent Drop ..... :",
     .labelCol = 48,
     .row = 17,
     .col = 69,
     .width = 10},
}};
// What the results print, by the table; nothing when no size carries the load (the screen
// then shows outOfRangeMessage).
std::vector<std::optional<FigureValue>> pipeWireFigureValues(const PipeWireResult& r);
std::vector<PlacedText> pipeWireFigures(const PipeWireResult& r);

// The selections a case makes, numbered as the description numbers them.
enum class PipeWireSelection { circuit = 1, wireType, ambient };
// Where each selection's text stands, blanked as wide.
struct PipeWireSelectionPlace {
    int row, col, width;
};
constexpr PipeWireSelectionPlace pipeWireSelectionPlace(PipeWireSelection s) {
    switch (s) {
    case PipeWireSelection::circuit: return {11, 18, 61};
    case PipeWireSelection::wireType: return {12, 59, 20};
    case PipeWireSelection::ambient: break;
    }
    return {12, 18, 20};
}
extern const CalculatorDescription pipeWireDescription;

// The pipe and wire selector; returns on Esc.
void runPipeWireSelector(Ui& ui);

}  // namespace ampworks
