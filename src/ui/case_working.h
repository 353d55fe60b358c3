// SPDX-License-Identifier: MIT
#pragma once
#include <string_view>

#include "ui/calculator_description.h"
#include "ui/working.h"

namespace ampworks {

// The working of a case as a screen holds it: the description's evaluation with its steps,
// or, while a required input is still empty, which ones are. A case without figures ends on
// the reason, and on what the screen still shows from an earlier pass.
Working caseWorking(const CalculatorDescription& description, CalculatorCase c);
// The same for a screen whose one form is the whole case (nothing chosen from a list).
Working formWorking(const CalculatorDescription& description, const Form& form);

// The rounding rule of a figure printed as a plain number ("  0.87", "$237.35"), its places
// read from its text; nothing for a figure of another kind.
void noteFigureRounding(Working& working, const FigureValue& figure);

// A figure's step with the label the screen prints before it on its row, as the screen shows
// the two.
void figureAfterLabel(Working& working, const Figure& figure, std::string_view shown);

}  // namespace ampworks
