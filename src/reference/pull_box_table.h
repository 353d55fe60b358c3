// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {
struct Ui;
// Standard pull and junction boxes; returns after one key, leaving the table on screen.
void showPullBoxTable(Ui& ui);
}  // namespace ampworks
