// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "cli/options.h"

namespace ampworks::cli {

// `ampworks calc --help`: the usage and every calculator with its summary.
std::string listOfCalculators(Calculators calculators);
// `ampworks calc NAME --help`: the usage and each option with what it takes.
std::string helpOf(const Command& command);

}  // namespace ampworks::cli
