// SPDX-License-Identifier: MIT
#include "shell/shell.h"

#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/general_calc.h"
#include "general/pull_box.h"
#include "general/voltage_drop.h"
#include "lighting/lighting_calc.h"
#include "motor/motor_calc.h"
#include "pipewire/conduit_selector.h"
#include "pipewire/pipe_wire_selector.h"
#include "reference/ampere_tables.h"
#include "reference/device_box_table.h"
#include "reference/pull_box_table.h"
#include "reference/reference_tables.h"
#include "reference/underground_cover.h"
#include "shell/settings.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

namespace {

template <void (*screen)(Ui&)>
bool run(Ui& ui) {
    screen(ui);
    return true;
}

template <void (*calculator)(Ui&)>
bool general(Ui& ui) {
    runGeneralCalc(ui, calculator);
    return true;
}

template <void (*table)(Ui&)>
bool reference(Ui& ui) {
    showReferenceTable(ui, table);
    return true;
}

MenuAction applyPreset(const ColourScheme& preset) {
    return [preset](Ui& ui) {
        ui.scheme = preset;
        // A failed write (read-only folder, say) keeps the new colours for this run.
        if (!saveSettings(ui.console, ui.scheme)) ui.beep();
        return true;
    };
}

}  // namespace

std::vector<Menu> mainMenu() {
    return {
        {"Lighting", {{"Lighting Calcs", 'L', run<runLightingCalc>, &lightingDescription}}},
        {"Motor", {{"Motor Calcs", 'M', run<runMotorCalculator>, &motorDescription}}},
        {"General",
         {
             {"Device Box Fill", 'B', general<runBoxFill>, &boxFillDescription},
             {"Junction, Pull Box -Straight", 'S', general<runStraightPull>, &straightPullDescription},
             {"Junction, Pull Box -Angle Or U", 'U', general<runAnglePull>, &anglePullDescription},
             menuSeparator(),
             {"Cost To Operate", 'O', general<runCostToOperate>, &costToOperateDescription},
             menuSeparator(),
             {"Voltage Drop Calcs", 'D', run<runVoltageDrop>, &voltageDropDescription},
         }},
        {"Reference",
         {
             {"Metal Device Box Table", 'M', run<showDeviceBoxTable>},
             {"Standard Pull & Junction Boxes", 'P', run<showPullBoxTable>},
             {"Standard Fuse & Breaker Sizes", 'F', reference<showFuseBreakerSizes>},
             menuSeparator(),
             {"Equipment Grounding Conductors", 'E', reference<showEquipmentGrounding>},
             {"Grounding Electrode Conductors", 'G', reference<showElectrodeConductors>},
             menuSeparator(),
             {"KW To Ampere Conversion", 'K', reference<showKilowattToAmpereTable>},
             {"Transformer KVA & Amperes", 'T', reference<showTransformerAmpereTable>},
             menuSeparator(),
             {"Underground Cover Requirements", 'U', reference<showUndergroundCover>},
         }},
        {"Pipe & Wire",
         {
             {"Conduit Selector", 'C', run<runConduitSelector>, &conduitDescription},
             {"Pipe & Wire Selector", 'P', run<runPipeWireSelector>, &pipeWireDescription},
         }},
        {"Setup",
         {
             {"Color Display", 'C', applyPreset(colourPreset)},
             {"Mono Display", 'M', applyPreset(monoPreset)},
         }},
        {"Quit", {{"Quit Ampworks", 'Q', [](Ui&) { return false; }}}},
    };
}

void runShell(Ui& ui) {
    initWindows(ui);
    ui.scheme = monoPreset;
    if (auto loaded = loadSettings(ui.console)) ui.scheme = *loaded;

    const std::vector<Menu> menus = mainMenu();
    for (;;) {
        ui.textColour();
        ui.screen.clear();
        drawFrame(ui, 1, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        drawFrame(ui, 2, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        const MenuChoice choice = selectFromMenuBar(ui, menus);
        ui.textColour();
        ui.screen.clear();
        // The bar returns only items, never a separator.
        if (const MenuItem* item = menuItemAt(menus, choice); item && !item->action(ui)) break;
    }
    // Leave grey on black for whatever the terminal shows next.
    ui.screen.colour(7, 0);
}

}  // namespace ampworks
