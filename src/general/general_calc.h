#pragma once
#include <string_view>

namespace ampworks {

struct Ui;

// The General menu's calculators by choice code: 31 box fill, 32 straight pull, 33 angle
// pull, 35 cost to operate. Draws the frame they share first; any other code then returns.
void runGeneralCalc(Ui& ui, std::string_view choiceCode);

// Shows a reference table over the whole screen and gives the screen back as it was.
void showTableOverScreen(Ui& ui, void (*table)(Ui&));

}  // namespace ampworks
