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
    Working working;
    Working* w = c.wantWorking ? &working : nullptr;
    if (w) {
        const bool copper = std::toupper(static_cast<unsigned char>(form.field(F::material).text[0])) == 'C';
        const std::string size(trimmedWireSizeLabel(*wireSizeIndexOf(form.field(F::size).text)));
        w->input("Length of run", input->lengthFeet, "feet")
            .input("Source voltage", input->sourceVolts, "volts")
            .input("Load", input->loadAmperes, "amps")
            .input("Wire", size + (copper ? " Copper" : " Aluminum"))
            .table(conductorResistanceTable, size + " " + (copper ? "copper" : "aluminum"), input->ohmsPer1000Feet,
                   "ohms per 1000 feet");
    }
    const VoltageDropResult r = computeVoltageDrop(*input, w);
    const bool texts = c.wantTexts || c.wantWorking;
    Evaluation e = labelledFigures(c, voltageDropFigureTable,
                                   [&](VoltageDropFigure name) { return voltageDropFigure(r, name, texts); });
    if (w) {
        for (const VoltageDropFigure name : voltageDropFigureTable.names()) {
            const FigureValue& shown = *e.figures[size_t(name)];
            w->rounding(std::get<float>(shown.number), 2, shown.text);
        }
        for (const VoltageDropFigure name : voltageDropFigureTable.names())
            figureAfterLabel(*w, voltageDropFigureTable[name], e.figures[size_t(name)]->text);
        e.working = std::move(working);
    }
    return e;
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
