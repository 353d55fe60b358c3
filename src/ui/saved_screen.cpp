// SPDX-License-Identifier: MIT
#include "ui/saved_screen.h"

#include "ui/ui.h"

namespace ampworks {

// Copies the screen's cells and current attribute on construction and writes both back on
// destruction.
SavedScreen::SavedScreen(Ui& ui)
    : ui_(ui), cells_(saveScreenBlock(ui, 1, 1, screenRows, screenCols)), attr_(ui.screen.attr()) {}

SavedScreen::~SavedScreen() {
    restoreScreenBlock(ui_, 1, 1, cells_);
    ui_.screen.setAttr(attr_);
}

void showTableOverScreen(Ui& ui, void (*table)(Ui&)) {
    // The copy must exist before the table draws.
    SavedScreen saved(ui);
    table(ui);
}

}  // namespace ampworks
