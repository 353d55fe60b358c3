// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "shell/shell.h"
#include "ui/menu_bar.h"

namespace ampworks::test {

// The calculators of the program's menu, as the program hands them to the command line.
inline const std::vector<MenuCalculator>& menuCalculators() {
    static const std::vector<MenuCalculator> all = ampworks::menuCalculators(mainMenu());
    return all;
}

}  // namespace ampworks::test
