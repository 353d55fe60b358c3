// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "cli/commands.h"

namespace ampworks::cli {

// The manual page's section on the calculators, in roff: each one's options and results,
// drawn from its description.
std::string manPageCalculators(Calculators calculators);

}  // namespace ampworks::cli
