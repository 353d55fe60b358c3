#include "general/general_calc.h"

namespace ampworks {

void runGeneralCalc(Ui&, std::string_view) {}

}  // namespace ampworks
