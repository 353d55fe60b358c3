// SPDX-License-Identifier: MIT
#include "general/cost_to_operate.h"

#include <string>

#include "console/glyph.h"
#include "ui/calculator.h"
#include "ui/case_working.h"
#include "ui/format.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

Form costToOperateForm() {
    return Form(
        {.top = 7, .left = 20, .bottom = 13, .right = 61, .number = 1, .style = BorderStyle::doubleLine},
        {
            {.label = "Enter Power Of Load in Watts .. :", .row = 1, .col = 2, .width = 5, .type = FieldType::decimal},
            {.label = "Enter Daily Use in Hours ...... :", .row = 3, .col = 2, .width = 2, .type = FieldType::decimal},
            {.label = "Enter Number of Days .......... :", .row = 5, .col = 2, .width = 3, .type = FieldType::digits},
            {.label = "Enter Price/KwH ............. : $",
             .row = 7,
             .col = 2,
             .width = 4,
             .type = FieldType::decimal,
             .text = ".10"},
        });
}

// Yields an input for every form, which evaluate in the description relies on when it dereferences
// the answer untested.
std::optional<CostToOperateInput> parseCostToOperate(const Form& form) {
    using F = CostToOperateField;
    return CostToOperateInput{
        .watts = form.field(F::watts).value(),
        .hoursPerDay = form.field(F::hoursPerDay).value(),
        .days = form.field(F::days).value(),
        .pricePerKwh = form.field(F::pricePerKwh).value(),
    };
}

CostToOperateResult computeCostToOperate(const CostToOperateInput& in, Working* working) {
    CostToOperateResult r;
    r.kilowattHours = in.watts * in.hoursPerDay * in.days / 1000.0f;
    r.pricePerKwh = in.pricePerKwh;
    r.cost = in.pricePerKwh * r.kilowattHours;
    if (working) {
        working->input("Power of load", in.watts, "watts")
            .input("Daily use", in.hoursPerDay, "hours")
            .input("Number of days", in.days, "days")
            .input("Price per kWh", in.pricePerKwh, "dollars");
        working->formula("Kilowatt hours = " + valueText(in.watts) + " x " + valueText(in.hoursPerDay) + " x " +
                             valueText(in.days) + " / 1000",
                         r.kilowattHours, "kWh");
        working->formula("Cost = " + valueText(in.pricePerKwh) + " x " + valueText(r.kilowattHours), r.cost, "dollars");
        working->rule("The dollar figures are rounded to the cent.");
    }
    return r;
}

FigureValue costToOperateFigure(const CostToOperateResult& r, CostToOperateFigure name, bool withText) {
    using G = CostToOperateFigure;
    const float value = name == G::kilowattHours ? r.kilowattHours : name == G::pricePerKwh ? r.pricePerKwh : r.cost;
    if (!withText) return {value};
    return {value, formatPicture(name == G::kilowattHours ? "#######.##" : "$$#####.##", value)};
}

namespace {

// The result box, from (16, 21) to (21, 60).
constexpr int boxTop = 16, boxLeft = 21, boxBottom = 21, boxRight = 60;
constexpr int ruleCol = 23, ruleRow = 19;

class CostToOperateScreen : public Calculator {
public:
    CostToOperateScreen() : Calculator(costToOperateForm()) {}

    void drawScreen(Ui& ui) override {
        showTitle(ui, "COST TO OPERATE");
        showHint(ui, std::string(1, glyph::upArrow) + "  " + glyph::downArrow + "  To Move," + "       ESC To Quit");
        drawFrame(ui, boxTop, boxLeft, boxBottom, boxRight, ui.scheme.textFore, ui.scheme.textBack, 0);
        ui.textColour();
        printFigureLabels(ui, costToOperateFigureTable);
        ui.screen.printAt(ruleRow, ruleCol, std::string(36, glyph::singleHorizontal));
    }

    // Every return recomputes, empty fields counting 0.
    void afterForm(Ui& ui, const FormResult&) override {
        const auto input = parseCostToOperate(form_);
        if (!input) return;
        const CostToOperateResult r = computeCostToOperate(*input);
        clearFigures(ui, costToOperateFigureTable);
        // a figure too wide for its picture runs over the box's right side
        for (const CostToOperateFigure name : costToOperateFigureTable.names()) {
            const Figure& f = costToOperateFigureTable[name];
            figures_.print(ui, f.row, f.col, f.lastCol(), costToOperateFigure(r, name).text);
        }
    }

    Working working() override { return formWorking(costToOperateDescription, form_); }

private:
    FigurePlaces figures_;
};

}  // namespace

void runCostToOperate(Ui& ui) { runCalculator<CostToOperateScreen>(ui); }

}  // namespace ampworks
