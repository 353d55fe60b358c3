#include "pipewire/pipe_wire_selector.h"

namespace ampworks {

void runPipeWireSelector(Ui&) {}

}  // namespace ampworks
