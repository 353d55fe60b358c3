// SPDX-License-Identifier: MIT
#include "general/cost_to_operate.h"

#include <variant>

#include "ui/case_working.h"

namespace ampworks {

namespace {

using F = CostToOperateField;

// Offers the cost calculation through a description instead of the screen, with the same parse,
// compute and format functions. Each input is tied to its form field by number, and none is
// required because an empty field counts 0. In evaluate the values and texts must follow the order
// of costToOperateFigureTable, since labelledFigures gets them as plain arrays.
constexpr Input inputs[] = {
    {.name = "watts", .help = "power of the load in watts", .unit = "watts", .field = int(F::watts), .required = false},
    {.name = "hours", .help = "hours of use per day", .unit = "hours", .field = int(F::hoursPerDay), .required = false},
    {.name = "days", .help = "number of days", .unit = "days", .field = int(F::days), .required = false},
    {.name = "price",
     .help = "price per kilowatt-hour in dollars",
     .unit = "dollars",
     .field = int(F::pricePerKwh),
     .required = false},
};

Evaluation evaluate(CalculatorCase& c) {
    Working working;
    Working* w = c.wantWorking ? &working : nullptr;
    const CostToOperateResult r = computeCostToOperate(*parseCostToOperate(c.form()), w);
    const bool texts = c.wantTexts || w;
    Evaluation e = labelledFigures(c, costToOperateFigureTable,
                                   [&](CostToOperateFigure name) { return costToOperateFigure(r, name, texts); });
    if (w) {
        for (const CostToOperateFigure name : costToOperateFigureTable.names()) {
            const FigureValue& shown = *e.figures[size_t(name)];
            w->rounding(std::get<float>(shown.number), 2, shown.text);
        }
        for (const CostToOperateFigure name : costToOperateFigureTable.names())
            figureAfterLabel(*w, costToOperateFigureTable[name], e.figures[size_t(name)]->text);
        e.working = std::move(working);
    }
    return e;
}

std::vector<Form> forms() { return {costToOperateForm()}; }

}  // namespace

const CalculatorDescription costToOperateDescription{
    .name = "cost",
    .summary = "energy and cost of running a load",
    .manual = "What a load costs to run, from its power, the hours of use and the rate.",
    .forms = forms,
    .inputs = inputs,
    .figures = costToOperateFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
