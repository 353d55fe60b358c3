// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/pull_box.h"
#include "general/voltage_drop.h"
#include "lighting/lighting_calc.h"
#include "motor/motor_calc.h"
#include "pipewire/conduit_selector.h"
#include "pipewire/pipe_wire_selector.h"

namespace ampworks::cli {

// Returns one list, built on the first call and kept until the program ends, so the reference
// stays valid for callers. It holds the addresses of descriptions defined with each calculator,
// and a new calculator needs its entry here.
const std::vector<const CalculatorDescription*>& calculators() {
    static const std::vector<const CalculatorDescription*> all = {
        &lightingDescription,     &motorDescription,     &boxFillDescription,
        &straightPullDescription, &anglePullDescription, &costToOperateDescription,
        &voltageDropDescription,  &conduitDescription,   &pipeWireDescription,
    };
    return all;
}

}  // namespace ampworks::cli
