#pragma once
#include "cli/calc_command.h"

namespace ampworks::cli {

// Each calculator's command: its options, read through the screen's own parse step, and its
// figures printed by the screen's own formatting.
CalcCommand lightingCommand();
CalcCommand motorCommand();
CalcCommand boxFillCommand();
CalcCommand straightPullCommand();
CalcCommand anglePullCommand();
CalcCommand costToOperateCommand();
CalcCommand voltageDropCommand();
CalcCommand conduitCommand();
CalcCommand pipeWireCommand();

}  // namespace ampworks::cli
