// SPDX-License-Identifier: MIT
#include "reference/box_pair_table.h"

#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

// Draws a whole screen from a caller's layout and box pairs, with each pair becoming one text line
// from firstRow down; row grows without a bound check, so the caller's list must leave room for
// the hint.
void showBoxPairTable(Ui& ui, const BoxPairLayout& layout, std::span<const BoxPair> boxes) {
    ui.screen.clear();
    drawCalculatorFrame(ui);
    showTitle(ui, layout.title);
    layout.drawHeadings(ui);

    int row = layout.firstRow;
    for (const BoxPair& b : boxes)
        TextLine(layout.lineStart)
            .put(layout.leftBox, b.leftBox)
            .put(layout.leftFigure, b.leftFigure)
            .put(layout.rightBox, b.rightBox)
            .put(layout.rightFigure, b.rightFigure)
            .print(ui, row++);

    showHint(ui, layout.hint);
    waitKey(ui);
}

}  // namespace ampworks
