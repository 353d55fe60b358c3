// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>

#include "ui/calculator_description.h"
#include "ui/form.h"

namespace ampworks {

struct Ui;

// The form's fields, numbered as on screen.
enum class CostToOperateField { watts = 1, hoursPerDay, days, pricePerKwh };

struct CostToOperateInput {
    float watts = 0;
    float hoursPerDay = 0;
    float days = 0;
    float pricePerKwh = 0;  // dollars
};

struct CostToOperateResult {
    float kilowattHours = 0;
    float pricePerKwh = 0;
    float cost = 0;  // dollars
};

// The calculator's form: the price ".10", the other fields empty.
Form costToOperateForm();
// The form's values as an input; an empty field counts 0.
std::optional<CostToOperateInput> parseCostToOperate(const Form& form);
// Each formula with its numbers goes into the working when there is one.
CostToOperateResult computeCostToOperate(const CostToOperateInput& in, Working* working = nullptr);

// The result rows 17, 18 and 20 of the box: labels at column 23, figures at column 49 up to
// the box's right side.
enum class CostToOperateFigure { kilowattHours, pricePerKwh, cost };
inline constexpr FigureTable<CostToOperateFigure, 3> costToOperateFigureTable{{
    {.name = "kilowatt_hours",
     .unit = "kWh",
     .column = "kilowatt_hours",
     .label = "KiloWatt Hours ........ :",
     .labelCol = 23,
     .row = 17,
     .col = 49,
     .width = 11},
    {.name = "price_per_kwh",
     .unit = "dollars",
     .label = "Cost Per Kwh .......... :",
     .labelCol = 23,
     .row = 18,
     .col = 49,
     .width = 11},
    {.name = "cost",
     .unit = "dollars",
     .label = "Cost To Operate ....... :",
     .labelCol = 23,
     .row = 20,
     .col = 49,
     .width = 11},
}};
// A figure's value and, withText, the screen's text for it ("#######.##" for the hours,
// "$$#####.##" for the dollars).
FigureValue costToOperateFigure(const CostToOperateResult& r, CostToOperateFigure name, bool withText = true);

extern const CalculatorDescription costToOperateDescription;

// Cost to operate (General menu); returns on Esc.
void runCostToOperate(Ui& ui);

}  // namespace ampworks
