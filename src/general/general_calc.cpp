// SPDX-License-Identifier: MIT
#include "general/general_calc.h"

#include "ui/screen_helpers.h"

namespace ampworks {

// Draws the frame first, so that the calculator prints over it.
void runGeneralCalc(Ui& ui, void (*calculator)(Ui&)) {
    drawCalculatorFrame(ui);
    calculator(ui);
}

}  // namespace ampworks
