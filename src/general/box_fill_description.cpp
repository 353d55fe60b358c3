// SPDX-License-Identifier: MIT
#include "general/box_fill.h"

#include <variant>

#include "ui/case_working.h"

namespace ampworks {

namespace {

using F = BoxFillField;

// Offers the box fill calculation by named inputs instead of the screen, using the same form,
// parser and arithmetic as the interactive calculator. Each input names the form field it belongs
// to, and evaluate reads the form of the case, computes, and returns the labelled figures. None of
// the inputs is required, because an empty quantity counts nothing and an empty answer is a no.
constexpr Input inputs[] = {
    {.name = "wires-18", .help = "number of # 18 conductors", .field = int(F::quantity18), .required = false},
    {.name = "wires-16", .help = "number of # 16 conductors", .field = int(F::quantity16), .required = false},
    {.name = "wires-14", .help = "number of # 14 conductors", .field = int(F::quantity14), .required = false},
    {.name = "wires-12", .help = "number of # 12 conductors", .field = int(F::quantity12), .required = false},
    {.name = "wires-10", .help = "number of # 10 conductors", .field = int(F::quantity10), .required = false},
    {.name = "wires-8", .help = "number of # 8 conductors", .field = int(F::quantity8), .required = false},
    {.name = "wires-6", .help = "number of # 6 conductors", .field = int(F::quantity6), .required = false},
    {.name = "straps", .help = "number of device straps", .field = int(F::straps), .required = false},
    {.name = "hickeys", .help = "any hickeys, y or n", .field = int(F::hickeys), .required = false},
    {.name = "clamps", .help = "any cable clamps, y or n", .field = int(F::clamps), .required = false},
    {.name = "studs", .help = "any fixture studs, y or n", .field = int(F::studs), .required = false},
    {.name = "grounding", .help = "any grounding conductors, y or n", .field = int(F::grounding), .required = false},
    {.name = "isolated",
     .help = "any isolated ground conductors, y or n",
     .field = int(F::isolated),
     .required = false},
};

Evaluation evaluate(CalculatorCase& c) {
    const auto input = parseBoxFill(c.form());
    if (!input) return refused({.what = "the answers are y or n"});
    Working working;
    Working* w = c.wantWorking ? &working : nullptr;
    const BoxFillResult r = computeBoxFill(*input, w);
    const bool texts = c.wantTexts || w;
    Evaluation e =
        labelledFigures(c, boxFillFigureTable, [&](BoxFillFigure name) { return boxFillFigure(r, name, texts); });
    if (w) {
        for (const BoxFillFigure name : boxFillFigureTable.names()) {
            const FigureValue& shown = *e.figures[size_t(name)];
            w->rounding(std::get<float>(shown.number), 2, shown.text);
        }
        for (const BoxFillFigure name : boxFillFigureTable.names())
            figureAfterLabel(*w, boxFillFigureTable[name], e.figures[size_t(name)]->text);
        e.working = std::move(working);
    }
    return e;
}

std::vector<Form> forms() { return {boxFillForm()}; }

}  // namespace

const CalculatorDescription boxFillDescription{
    .name = "boxfill",
    .summary = "minimum device box volume in cubic inches for its conductors and devices",
    .manual =
        "How many cubic inches a device box must hold for its conductors, devices and fittings; F2 shows the metal "
        "device box table.",
    .forms = forms,
    .inputs = inputs,
    .figures = boxFillFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
