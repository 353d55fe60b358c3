#include "pipewire/conduit_selector.h"

namespace ampworks {

void runConduitSelector(Ui&) {}

}  // namespace ampworks
