/*
 * Describes the voltage drop calculator as data, so that a case can be evaluated from a filled
 * form without the interactive screen, giving the figures as numbers and, when asked for, as texts
 * and placed lines.
 */
#include "pipewire/voltage_drop.h"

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
    // Without wantTexts the three texts stay empty, and the figures still carry their numbers.
    const auto texts = c.wantTexts ? voltageDropFigures(r) : std::array<std::string, 3>{};
    // Drop, volts at load, percent: the same index i picks the value, its text, its label and its
    // row in voltageDropFigureTable, so these orders must agree.
    const float values[] = {r.drop, r.voltsAtLoad, r.percentDrop};
    Evaluation e;
    e.figures.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) e.figures.push_back(FigureValue{values[i], texts[i]});
    if (!c.wantLines) return e;
    std::vector<PlacedText> shown;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Figure& f = voltageDropFigureTable[i];
        // Label and figure share the row from the table, which keeps them on one line.
        shown.push_back({f.row, voltageDropLabelCol, voltageDropLabels[i]});
        shown.push_back({f.row, f.col, texts[i]});
    }
    e.lines = placedLines(shown);
    return e;
}

std::vector<Form> forms() { return {voltageDropForm()}; }

}  // namespace

const CalculatorDescription voltageDropDescription{
    .name = "vdrop",
    .summary = "voltage drop over a two-wire run (General > Voltage Drop Calcs)",
    .forms = forms,
    .inputs = inputs,
    .figures = voltageDropFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
