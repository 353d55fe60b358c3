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

// Builds the main menu and runs the loop that shows it. The menu is data: an item's action takes
// the Ui and returns a bool, and the templates below turn screen functions that return nothing
// into actions by returning true. The loop draws the frame, takes a choice from the bar, clears
// the screen and calls the action; false, which only the quit item returns, ends it. The colours
// are shared through ui.scheme, so a scheme set by a Setup item shows on the loop's next pass.
template <void (*screen)(Ui&)>
bool run(Ui& ui) {
    screen(ui);
    return true;
}

// The function is a template argument, not a captured value, so each use is a plain function of
// its own that fits an item's action. Use it for calculators that need runGeneralCalc around them;
// Voltage Drop sits under General but goes through run.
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

// The preset is captured by value because the action stays in the menu long after this call has
// returned. The scheme is replaced before the save, so the outcome of the write decides only
// whether the user hears a beep.
MenuAction applyPreset(const ColourScheme& preset) {
    return [preset](Ui& ui) {
        ui.scheme = preset;
        // A failed write (read-only folder, say) keeps the new colours for this run.
        if (!saveSettings(ui.console, ui.scheme)) ui.beep();
        return true;
    };
}

// An item that runs a calculator, with its description.
MenuItem calculator(std::string text, char key, MenuAction action, const CalculatorDescription& description) {
    // The item keeps the address of the description, so the description must outlive the menu:
    // pass a lasting object, never a temporary.
    return {.text = std::move(text),
            .key = key,
            .action = std::move(action),
            .about = description.manual,
            .calculator = &description};
}

// The last title: its one item ends the program.
Menu quitMenu() {
    // quitPath takes the front item of this menu, so the item that ends the program must stay
    // first.
    return {"Quit",
            {{"Quit Ampworks", 'Q', [](Ui&) { return false; },
              "End the program with status 0, leaving the terminal as it was found."}}};
}

}  // namespace

// Each call builds a new vector. Access keys repeat between menus (M stands in Motor, Reference
// and Setup) but must differ within one menu, as they do here.
std::vector<Menu> mainMenu() {
    return {
        {"Lighting", {calculator("Lighting Calcs", 'L', run<runLightingCalc>, lightingDescription)}},
        {"Motor", {calculator("Motor Calcs", 'M', run<runMotorCalculator>, motorDescription)}},
        {"General",
         {
             calculator("Device Box Fill", 'B', general<runBoxFill>, boxFillDescription),
             calculator("Junction, Pull Box -Straight", 'S', general<runStraightPull>, straightPullDescription),
             calculator("Junction, Pull Box -Angle Or U", 'U', general<runAnglePull>, anglePullDescription),
             menuSeparator(),
             calculator("Cost To Operate", 'O', general<runCostToOperate>, costToOperateDescription),
             menuSeparator(),
             calculator("Voltage Drop Calcs", 'D', run<runVoltageDrop>, voltageDropDescription),
         }},
        {"Reference",
         {
             {"Metal Device Box Table", 'M', run<showDeviceBoxTable>,
              "Device box sizes, their volume in cubic inches and the number of conductors of each size they may "
              "hold."},
             {"Standard Pull & Junction Boxes", 'P', run<showPullBoxTable>, "Standard box sizes and their volumes."},
             {"Standard Fuse & Breaker Sizes", 'F', reference<showFuseBreakerSizes>,
              "The standard ampere ratings of fuses and inverse-time breakers."},
             menuSeparator(),
             {"Equipment Grounding Conductors", 'E', reference<showEquipmentGrounding>,
              "The minimum copper and aluminum equipment grounding conductor for each rating of the overcurrent "
              "device ahead of it."},
             {"Grounding Electrode Conductors", 'G', reference<showElectrodeConductors>,
              "The grounding electrode conductor for each size of the largest service-entrance conductor."},
             menuSeparator(),
             {"KW To Ampere Conversion", 'K', reference<showKilowattToAmpereTable>,
              "Amperes for each kilowatt rating at the common voltages, single- and three-phase; two pages (PgUp, "
              "PgDn)."},
             {"Transformer KVA & Amperes", 'T', reference<showTransformerAmpereTable>,
              "Full-load amperes for each transformer kVA rating at the common voltages; four pages (PgUp, PgDn)."},
             menuSeparator(),
             {"Underground Cover Requirements", 'U', reference<showUndergroundCover>,
              "The least cover depth of buried cables and raceways by wiring method and location; Space shows a "
              "help page."},
         },
         "Each table fills the screen; the bottom line says which keys page it or return."},
        {"Pipe & Wire",
         {
             calculator("Conduit Selector", 'C', run<runConduitSelector>, conduitDescription),
             calculator("Pipe & Wire Selector", 'P', run<runPipeWireSelector>, pipeWireDescription),
         }},
        {"Setup",
         {
             {"Color Display", 'C', applyPreset(colourPreset),
              "Redraw the screen at once in grey on blue with red access keys, and keep the choice in the settings "
              "file (see FILES)."},
             {"Mono Display", 'M', applyPreset(monoPreset),
              "Redraw the screen at once in grey on black with bright white access keys, and keep the choice in the "
              "settings file (see FILES)."},
         }},
        quitMenu(),
    };
}

// The path is made from the same quitMenu that the main menu uses, so a change of wording there
// shows here too.
std::string quitPath() {
    const Menu quit = quitMenu();
    return menuPath(quit, quit.items.front());
}

void runShell(Ui& ui) {
    initWindows(ui);
    // Set first as the fallback: with no settings, or with one bad value among the nine,
    // loadSettings gives nothing and this scheme stands whole, never half replaced.
    ui.scheme = monoPreset;
    if (auto loaded = loadSettings(ui.console)) ui.scheme = *loaded;

    // Built once, outside the loop, so a choice from the bar is looked up in the very menus the
    // bar was given.
    const std::vector<Menu> menus = mainMenu();
    for (;;) {
        // Set again on every pass, because the action just run may have replaced ui.scheme.
        ui.textColour();
        ui.screen.clear();
        drawFrame(ui, 1, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        drawFrame(ui, 2, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        const MenuChoice choice = selectFromMenuBar(ui, menus);
        // The action starts on a cleared screen, without the frame or the bar. A Setup action
        // changes the scheme only after this, so its colours first appear when the loop comes
        // round.
        ui.textColour();
        ui.screen.clear();
        // The bar returns only items, never a separator.
        if (const MenuItem* item = menuItemAt(menus, choice); item && !item->action(ui)) break;
    }
    // Leave grey on black for whatever the terminal shows next.
    ui.screen.colour(7, 0);
}

}  // namespace ampworks
