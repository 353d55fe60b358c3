#pragma once
#include <string_view>

namespace ampworks {

struct Ui;

// The single-phase motor branch-circuit calculator; returns on Esc.
void runMotorCalculator(Ui& ui);

}  // namespace ampworks
