#include "pipewire/voltage_drop.h"
// Placeholder until the calculator lands.
namespace ampworks {
void runVoltageDrop(Ui&) {}
}  // namespace ampworks
