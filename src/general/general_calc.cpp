#include "general/general_calc.h"

#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/pull_box.h"
#include "ui/saved_screen.h"
#include "ui/screen_helpers.h"

namespace ampworks {

void runGeneralCalc(Ui& ui, std::string_view choiceCode) {
    drawCalculatorFrame(ui);
    if (choiceCode == "31")
        runBoxFill(ui);
    else if (choiceCode == "32")
        runStraightPull(ui);
    else if (choiceCode == "33")
        runAnglePull(ui);
    else if (choiceCode == "35")
        runCostToOperate(ui);
}

void showTableOverScreen(Ui& ui, void (*table)(Ui&)) {
    SavedScreen saved(ui);
    table(ui);
}

}  // namespace ampworks
