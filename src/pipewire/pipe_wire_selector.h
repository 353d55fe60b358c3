#pragma once
#include <string_view>

namespace ampworks {

struct Ui;

// The pipe and wire selector; returns on Esc.
void runPipeWireSelector(Ui& ui);

}  // namespace ampworks
