#include "lighting/lighting_calc.h"

namespace ampworks {

void runLightingCalc(Ui&) {}

}  // namespace ampworks
