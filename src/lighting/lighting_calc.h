#pragma once
#include <string_view>

namespace ampworks {

struct Ui;

// The lighting calculator (zonal cavity method); returns on Esc.
void runLightingCalc(Ui& ui);

}  // namespace ampworks
