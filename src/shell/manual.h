// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "ui/menu_bar.h"

namespace ampworks {

// The manual page's list of screens, in roff: each menu a subsection, each item its text in
// bold and what the manual says of it (a calculator's paragraph from its description).
std::string manPageScreens(const std::vector<Menu>& menus);
// The names `ampworks calc` takes, in the menus' order, as a roff list in bold
// ("a, b and c;"), in lines of at most 80 characters.
std::string manPageCalculatorNames(const std::vector<Menu>& menus);

}  // namespace ampworks
