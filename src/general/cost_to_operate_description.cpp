// SPDX-License-Identifier: MIT
#include "general/cost_to_operate.h"

namespace ampworks {

namespace {

using F = CostToOperateField;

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
    const auto texts = c.wantTexts || w ? costToOperateFigures(r) : std::array<std::string, 3>{};
    const float values[] = {r.kilowattHours, r.pricePerKwh, r.cost};
    Evaluation e = labelledFigures(c, costToOperateFigureTable, costToOperateLabels, costLabelCol, values, texts);
    if (w) {
        for (size_t i = 0; i < texts.size(); ++i) w->rounding(values[i], 2, texts[i]);
        for (size_t i = 0; i < texts.size(); ++i)
            w->figure(costToOperateFigureTable[i].name, costToOperateLabels[i], texts[i],
                      blanksBetween(costLabelCol, costToOperateLabels[i], costToOperateFigureTable[i].col));
        e.working = std::move(working);
    }
    return e;
}

std::vector<Form> forms() { return {costToOperateForm()}; }

}  // namespace

const CalculatorDescription costToOperateDescription{
    .name = "cost",
    .summary = "energy and cost of running a load",
    .forms = forms,
    .inputs = inputs,
    .figures = costToOperateFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
