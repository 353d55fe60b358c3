#include "motor/motor_calc.h"

namespace ampworks {

void runMotorCalculator(Ui&) {}

}  // namespace ampworks
