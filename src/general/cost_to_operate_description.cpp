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
    const CostToOperateResult r = computeCostToOperate(*parseCostToOperate(c.form()));
    const auto texts = c.wantTexts ? costToOperateFigures(r) : std::array<std::string, 3>{};
    const float values[] = {r.kilowattHours, r.pricePerKwh, r.cost};
    Evaluation e;
    e.figures.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) e.figures.push_back(FigureValue{values[i], texts[i]});
    if (!c.wantLines) return e;
    std::vector<PlacedText> shown;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Figure& f = costToOperateFigureTable[i];
        shown.push_back({f.row, costLabelCol, costToOperateLabels[i]});
        shown.push_back({f.row, f.col, texts[i]});
    }
    e.lines = placedLines(shown);
    return e;
}

std::vector<Form> forms() { return {costToOperateForm()}; }

}  // namespace

const CalculatorDescription costToOperateDescription{
    .name = "cost",
    .summary = "energy and cost of running a load (General > Cost To Operate)",
    .forms = forms,
    .inputs = inputs,
    .figures = costToOperateFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
