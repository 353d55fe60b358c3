// SPDX-License-Identifier: MIT
#pragma once
#include "ui/calculator_description.h"
#include "ui/working.h"

namespace ampworks {

// The working of a case as a screen holds it: the description's evaluation with its steps,
// or, while a required input is still empty, which ones are. A case without figures ends on
// the reason, and on what the screen still shows from an earlier pass.
Working caseWorking(const CalculatorDescription& description, CalculatorCase c);

}  // namespace ampworks
