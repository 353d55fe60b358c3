#pragma once

namespace ampworks {
struct Ui;
// The voltage drop calculator (General menu); returns on Esc.
void runVoltageDrop(Ui& ui);
}  // namespace ampworks
