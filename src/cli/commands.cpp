// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include <algorithm>

#include "ui/calculator_description.h"

namespace ampworks::cli {

// Finds calculators by exact, case-sensitive name and words them for output. The pointer returned
// leads into the caller's own array behind the span, so it is good only as long as that array is.
const MenuCalculator* calculatorNamed(Calculators all, std::string_view name) {
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const MenuCalculator& c) { return c.description.name == name; });
    return found == all.end() ? nullptr : &*found;
}

std::vector<std::string> calculatorNames(Calculators all) {
    std::vector<std::string> names;
    for (const MenuCalculator& c : all) names.emplace_back(c.description.name);
    return names;
}

std::string summaryOf(const MenuCalculator& c) { return std::string(c.description.summary) + " (" + c.path + ")"; }

}  // namespace ampworks::cli
