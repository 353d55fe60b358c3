// SPDX-License-Identifier: MIT
#include "general/box_fill.h"

namespace ampworks {

namespace {

using F = BoxFillField;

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
    const auto texts = c.wantTexts || w ? boxFillFigures(r) : std::array<std::string, 5>{};
    const float values[] = {r.conductors, r.straps, r.fittings, r.grounding, r.minimum};
    Evaluation e = labelledFigures(c, boxFillFigureTable, boxFillLabels, boxFillLabelCol, values, texts);
    if (w) {
        for (size_t i = 0; i < texts.size(); ++i) w->rounding(values[i], 2, texts[i]);
        for (size_t i = 0; i < texts.size(); ++i)
            w->figure(boxFillFigureTable[i].name, boxFillLabels[i], texts[i],
                      blanksBetween(boxFillLabelCol, boxFillLabels[i], boxFillFigureTable[i].col));
        e.working = std::move(working);
    }
    return e;
}

std::vector<Form> forms() { return {boxFillForm()}; }

}  // namespace

const CalculatorDescription boxFillDescription{
    .name = "boxfill",
    .summary = "minimum device box volume in cubic inches for its conductors and devices",
    .forms = forms,
    .inputs = inputs,
    .figures = boxFillFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
