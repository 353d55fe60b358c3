// SPDX-License-Identifier: MIT
#include "ui/calculator.h"

#include "ui/windows.h"

namespace ampworks {

// Steps one form until Esc; afterForm must see exitKey before it is zeroed, since the form writes
// it only for a function key.
void runCalculator(Ui& ui, Calculator& calculator) {
    calculator.drawScreen(ui);
    Form& form = calculator.form();
    for (;;) {
        calculator.beforeForm(ui);
        form.run(ui);
        if (form.cancelled()) break;
        calculator.afterForm(ui, form.result());
        form.result().exitKey = 0;
    }
    closeWindow(ui, 0);
}

}  // namespace ampworks
