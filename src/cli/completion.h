// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "cli/commands.h"

namespace ampworks::cli {

// A completion script for bash, zsh or fish, naming every calculator, option and listed value.
std::string completionScript(Calculators calculators, const std::string& shell);

}  // namespace ampworks::cli
