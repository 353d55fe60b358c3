// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "ui/calculator_description.h"

namespace ampworks::cli {

// The calculators `ampworks calc` runs, in the menu's order.
const std::vector<const CalculatorDescription*>& calculators();

}  // namespace ampworks::cli
