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

// A completion script for bash, zsh or fish, naming every calculator, option and listed value.
std::string completionScript(Calculators calculators, const std::string& shell);

// The manual page's section on the calculators, in roff: each one's options and results,
// drawn from its description.
std::string manPageCalculators(Calculators calculators);

}  // namespace ampworks::cli
