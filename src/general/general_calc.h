#pragma once
#include <string_view>

namespace ampworks {

struct Ui;

// The General menu's calculators by choice code: 31 box fill, 32 straight pull, 33 angle pull, 35 cost to operate; any other code returns at once.
void runGeneralCalc(Ui& ui, std::string_view choiceCode);

}  // namespace ampworks
