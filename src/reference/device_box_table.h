// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {
struct Ui;
// Metal device box capacities; returns after one key, leaving the table on screen.
void showDeviceBoxTable(Ui& ui);
}  // namespace ampworks
