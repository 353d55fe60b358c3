// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {
struct Ui;
// Minimum cover depths by location and wiring method, with a help page on Space; Esc on
// the table returns leaving it on screen.
void showUndergroundCover(Ui& ui);
}  // namespace ampworks
