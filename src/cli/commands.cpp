#include "cli/commands.h"

namespace ampworks::cli {

const std::vector<CalcCommand>& calcCommands() {
    static const std::vector<CalcCommand> commands = {
        voltageDropCommand(),
    };
    return commands;
}

}  // namespace ampworks::cli
