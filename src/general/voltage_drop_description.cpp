// SPDX-License-Identifier: MIT
#include "general/voltage_drop.h"

namespace ampworks {

namespace {

using F = VoltageDropField;

constexpr Input inputs[] = {
    {.name = "length", .help = "length of the run in feet", .unit = "feet", .field = int(F::length)},
    {.name = "volts", .help = "source voltage", .unit = "volts", .field = int(F::volts)},
    {.name = "amps", .help = "current of the load in amperes", .unit = "amps", .field = int(F::amps)},
    {.name = "size", .help = "wire size, AWG or kcmil", .field = int(F::size)},
    {.name = "material", .help = "C copper or A aluminum", .field = int(F::material)},
};

Evaluation evaluate(CalculatorCase& c) {
    const Form& form = c.form();
    const auto input = parseVoltageDrop(form);
    if (!input) return refused(refusedInput("size", form.field(F::size).text + " is no wire size"));
    const VoltageDropResult r = computeVoltageDrop(*input);
    const auto texts = c.wantTexts ? voltageDropFigures(r) : std::array<std::string, 3>{};
    const float values[] = {r.drop, r.voltsAtLoad, r.percentDrop};
    return labelledFigures(c, voltageDropFigureTable, voltageDropLabels, voltageDropLabelCol, values, texts);
}

std::vector<Form> forms() { return {voltageDropForm()}; }

}  // namespace

const CalculatorDescription voltageDropDescription{
    .name = "vdrop",
    .summary = "voltage drop over a two-wire run",
    .forms = forms,
    .inputs = inputs,
    .figures = voltageDropFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
