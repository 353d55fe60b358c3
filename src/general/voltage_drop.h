// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>

#include "ui/calculator_description.h"
#include "ui/form.h"

namespace ampworks {

struct Ui;

// The form's fields, numbered as on screen.
enum class VoltageDropField { length = 1, volts, amps, size, material };

struct VoltageDropInput {
    float lengthFeet = 0;
    float sourceVolts = 0;
    float loadAmperes = 0;
    float ohmsPer1000Feet = 0;  // one conductor
};

struct VoltageDropResult {
    float drop = 0;  // volts lost in both conductors
    float voltsAtLoad = 0;
    float percentDrop = 0;
};

// The calculator's form with every field empty.
Form voltageDropForm();
// The form's texts as an input; none while a field is empty or the size is no wire size.
std::optional<VoltageDropInput> parseVoltageDrop(const Form& form);
// Two-wire run, single precision in the order the trade formula is written; each formula
// with its numbers goes into the working when there is one.
VoltageDropResult computeVoltageDrop(const VoltageDropInput& in, Working* working = nullptr);
// The three result rows of the box: each label at column 22, its figure after it.
enum class VoltageDropFigure { drop, voltsAtLoad, percentDrop };
inline constexpr FigureTable<VoltageDropFigure, 3> voltageDropFigureTable{{
    {.name = "drop",
     .unit = "volts",
     .label = "Voltage Drop ..... :",
     .labelCol = 22,
     .row = 19,
     .col = 43,
     .width = 17},
    {.name = "volts_at_load",
     .unit = "volts",
     .label = "Volts at Load .... :",
     .labelCol = 22,
     .row = 20,
     .col = 43,
     .width = 17},
    {.name = "percent_drop",
     .unit = "percent",
     .label = "Percent Drop ..... :",
     .labelCol = 22,
     .row = 21,
     .col = 43,
     .width = 17},
}};
// A figure's value and, withText, the screen's text for it ("   7.72 Volts").
FigureValue voltageDropFigure(const VoltageDropResult& r, VoltageDropFigure name, bool withText = true);

// Its inputs and figures for every front end.
extern const CalculatorDescription voltageDropDescription;

// The voltage drop calculator (General menu); returns on Esc.
void runVoltageDrop(Ui& ui);

}  // namespace ampworks
