// SPDX-License-Identifier: MIT
#include "ui/calculator.h"

#include "console/key.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"
#include "ui/working_window.h"

namespace ampworks {

// Runs one calculator from its first drawing to Esc, alternating between the form and the
// calculator's hooks, which share the form's result.
void runCalculator(Ui& ui, Calculator& calculator) {
    calculator.drawScreen(ui);
    Form& form = calculator.form();
    bool explain = false;
    for (;;) {
        calculator.beforeForm(ui);
        // F1's working opens over the screen once the screen shows what the key left
        if (explain)
            if (const Working w = calculator.working(); !w.empty()) showWorking(ui, w);
        form.run(ui);
        if (form.cancelled()) break;
        calculator.afterForm(ui, form.result());
        // Noted before the key is cleared below, and acted on only in the next pass, after
        // beforeForm.
        explain = form.result().exitKey == keys::f1;
        form.result().exitKey.reset();
    }
    closeWindow(ui, 0);
}

void printFigureLabels(Ui& ui, std::span<const Figure> figures) {
    for (const Figure& f : figures)
        if (!f.label.empty()) ui.screen.printAt(f.row, f.labelCol, f.label);
}

void clearFigures(Ui& ui, std::span<const Figure> figures) {
    // A figure with row 0 or no width has no place on the screen and is passed over.
    for (const Figure& f : figures)
        if (f.row != 0 && f.width > 0) clearBlock(ui, f.row, f.row, f.col, f.lastCol());
}

}  // namespace ampworks
