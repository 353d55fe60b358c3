// SPDX-License-Identifier: MIT
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace ampworks::cli {

// `ampworks calc NAME [options]`: args are the words after "calc". One case from the options,
// or many from --csv FILE (or - for standard input). Returns the exit status.
int runCalc(Calculators calculators, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace ampworks::cli
