// SPDX-License-Identifier: MIT
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_bar.h"

namespace ampworks::cli {

// The calculators `ampworks calc` runs: those the menu carries, in its order, as the program
// hands them over from its menu tree.
using Calculators = std::span<const MenuCalculator>;

// The calculator of that name, or nullptr.
const MenuCalculator* calculatorNamed(Calculators all, std::string_view name);
std::vector<std::string> calculatorNames(Calculators all);
// Its summary with the menu path to its screen ("voltage drop over a two-wire run (General >
// Voltage Drop Calcs)").
std::string summaryOf(const MenuCalculator& c);

}  // namespace ampworks::cli
