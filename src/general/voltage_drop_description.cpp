// SPDX-License-Identifier: MIT
#include "general/voltage_drop.h"

#include <cctype>
#include <variant>

#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/case_working.h"

namespace ampworks {

namespace {

using F = VoltageDropField;

// Each input points at a form field by its VoltageDropField number, so the order of this list is
// free but the numbers must agree with voltageDropForm.
constexpr Input inputs[] = {
    {.name = "length", .help = "length of the run in feet", .unit = "feet", .field = int(F::length)},
    {.name = "volts", .help = "source voltage", .unit = "volts", .field = int(F::volts)},
    {.name = "amps", .help = "current of the load in amperes", .unit = "amps", .field = int(F::amps)},
    {.name = "size", .help = "wire size, AWG or kcmil", .field = int(F::size)},
    {.name = "material", .help = "C copper or A aluminum", .field = int(F::material)},
};

// Runs the same parse, computation and figure texts as the screen. The working is built in reading
// order: inputs, table value, formulas, roundings, then the finished figure lines.
Evaluation evaluate(CalculatorCase& c) {
    const Form& form = c.form();
    const auto input = parseVoltageDrop(form);
    if (!input) return refused(refusedInput("size", form.field(F::size).text + " is no wire size"));
    Working working;
    // The null pointer doubles as the switch for every step below and inside computeVoltageDrop.
    Working* w = c.wantWorking ? &working : nullptr;
    if (w) {
        const bool copper = std::toupper(static_cast<unsigned char>(form.field(F::material).text[0])) == 'C';
        // The index can be dereferenced without a test because parseVoltageDrop has already found
        // this same text in the wire size list.
        const std::string size(trimmedWireSizeLabel(*wireSizeIndexOf(form.field(F::size).text)));
        w->input("Length of run", input->lengthFeet, "feet")
            .input("Source voltage", input->sourceVolts, "volts")
            .input("Load", input->loadAmperes, "amps")
            .input("Wire", size + (copper ? " Copper" : " Aluminum"))
            .table(conductorResistanceTable, size + " " + (copper ? "copper" : "aluminum"), input->ohmsPer1000Feet,
                   "ohms per 1000 feet");
    }
    const VoltageDropResult r = computeVoltageDrop(*input, w);
    // The rounding and figure lines quote the texts, so a wanted working needs them even when the
    // caller did not ask for texts.
    const bool texts = c.wantTexts || c.wantWorking;
    Evaluation e = labelledFigures(c, voltageDropFigureTable,
                                   [&](VoltageDropFigure name) { return voltageDropFigure(r, name, texts); });
    if (w) {
        // Figures are reached by enumerator value, which counts from 0 in table order. The get
        // expects a float, which is what voltageDropFigure stores.
        for (const VoltageDropFigure name : voltageDropFigureTable.names()) {
            const FigureValue& shown = *e.figures[size_t(name)];
            w->rounding(std::get<float>(shown.number), 2, shown.text);
        }
        for (const VoltageDropFigure name : voltageDropFigureTable.names())
            figureAfterLabel(*w, voltageDropFigureTable[name], e.figures[size_t(name)]->text);
        // w still points at the local working, so nothing may be added through it after this move.
        e.working = std::move(working);
    }
    return e;
}

std::vector<Form> forms() { return {voltageDropForm()}; }

}  // namespace

const CalculatorDescription voltageDropDescription{
    .name = "vdrop",
    .summary = "voltage drop over a two-wire run",
    .manual =
        "The voltage drop over a run. Type the length of the run in feet, the source voltage, the current of the load, "
        "the wire size (18 to 4/0 AWG, 250 to 2000 kcmil) and C for copper or A for aluminum, Enter after each. Once "
        "all five hold a value the screen shows the drop in volts, the volts at the load and the drop in percent, and "
        "recalculates after every change.",
    .forms = forms,
    .inputs = inputs,
    .figures = voltageDropFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
