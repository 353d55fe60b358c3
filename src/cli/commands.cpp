#include "cli/commands.h"

namespace ampworks::cli {

const std::vector<CalcCommand>& calcCommands() {
    static const std::vector<CalcCommand> commands = {
        lightingCommand(),      motorCommand(),       boxFillCommand(), straightPullCommand(), anglePullCommand(),
        costToOperateCommand(), voltageDropCommand(), conduitCommand(), pipeWireCommand(),
    };
    return commands;
}

}  // namespace ampworks::cli
