#include "general/general_calc.h"

#include "ui/saved_screen.h"
#include "ui/screen_helpers.h"

namespace ampworks {

void runGeneralCalc(Ui& ui, void (*calculator)(Ui&)) {
    drawCalculatorFrame(ui);
    calculator(ui);
}

void showTableOverScreen(Ui& ui, void (*table)(Ui&)) {
    SavedScreen saved(ui);
    table(ui);
}

}  // namespace ampworks
