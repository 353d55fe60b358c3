// SPDX-License-Identifier: MIT
#include "ui/calculator.h"

#include "console/key.h"
#include "ui/windows.h"
#include "ui/working_window.h"

namespace ampworks {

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
        explain = form.result().exitKey == keys::f1;
        form.result().exitKey.reset();
    }
    closeWindow(ui, 0);
}

}  // namespace ampworks
