// SPDX-License-Identifier: MIT
#pragma once
#include <span>

#include "cli/arguments.h"

namespace ampworks::cli {

// The options of `ampworks` itself, as its parser, its help and the completion scripts take
// them. The order is the help's.
enum class ProgramOption { help, version, ascii, noMouse, palette, settings };
std::span<const OptionDef> programOptions();

}  // namespace ampworks::cli
