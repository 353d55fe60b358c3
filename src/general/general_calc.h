// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {

struct Ui;

// The entry of the General menu's calculators (box fill, the two pull boxes, cost to operate):
// draws the frame they share, then runs the one chosen.
void runGeneralCalc(Ui& ui, void (*calculator)(Ui&));

}  // namespace ampworks
