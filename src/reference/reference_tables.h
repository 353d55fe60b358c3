// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {

struct Ui;

// The entry of the Reference menu's tables but the two box tables: clears the screen, draws
// the frame and the heading "QUICK REFERENCE TABLES", then shows the table (none: the framed
// heading stays).
void showReferenceTable(Ui& ui, void (*table)(Ui&));

// The three one-page tables, shown through that entry; each waits for the one key that
// dismisses it.
void showFuseBreakerSizes(Ui& ui);
void showEquipmentGrounding(Ui& ui);
void showElectrodeConductors(Ui& ui);

}  // namespace ampworks
