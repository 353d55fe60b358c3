#include "shell/shell.h"

#include <cstdlib>

#include "general/general_calc.h"
#include "lighting/lighting_calc.h"
#include "motor/motor_calc.h"
#include "pipewire/conduit_selector.h"
#include "pipewire/pipe_wire_selector.h"
#include "pipewire/voltage_drop.h"
#include "reference/device_box_table.h"
#include "reference/pull_box_table.h"
#include "reference/reference_tables.h"
#include "shell/settings.h"
#include "ui/menu_bar.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

const std::vector<std::string>& mainMenuTitles() {
    static const std::vector<std::string> titles = {"Lighting",    "Motor", "General", "Reference",
                                                    "Pipe & Wire", "Setup", "Quit"};
    return titles;
}

const std::vector<std::string>& mainMenuItems() {
    static const std::vector<std::string> items = {
        "Lighting Calcs",
        "@",
        "Motor Calcs",
        "@",
        "Device B/ox Fill",
        "Junction, Pull Box -S/traight",
        "Junction, Pull Box -Angle Or U/",
        "-",
        "Cost To O/perate",
        "-",
        "Voltage D/rop Calcs",
        "@",
        "Metal Device Box Table",
        "Standard P/ull & Junction Boxes",
        "Standard F/use & Breaker Sizes",
        "-",
        "Equipment Grounding Conductors",
        "Grounding Electrode Conductors",
        "-",
        "KW To Ampere Conversion",
        "Transformer KVA & Amperes",
        "-",
        "Underground Cover Requirements",
        "@",
        "Conduit Selector",
        "Pipe & Wire Selector",
        "@",
        "Color Display",
        "Mono Display",
        "@",
        "Q/uit Ampworks",
    };
    return items;
}

namespace {

void applyPreset(Ui& ui, const ColourScheme& preset, const std::filesystem::path& dir) {
    ui.scheme = preset;
    // A failed write (read-only folder, say) keeps the new colours for this run.
    if (!saveSettings(dir / settingsFileName, ui.scheme)) ui.beep();
}

// One row of the dispatch: the choice codes from..to go to run. A row returns false to end
// the program.
struct DispatchRow {
    int from, to;
    bool (*run)(Ui& ui, const std::string& code, const std::filesystem::path& dir);
};

template <void (*screen)(Ui&)>
bool plain(Ui& ui, const std::string&, const std::filesystem::path&) {
    screen(ui);
    return true;
}

template <void (*screen)(Ui&, std::string_view)>
bool withCode(Ui& ui, const std::string& code, const std::filesystem::path&) {
    screen(ui, code);
    return true;
}

// In the menu's order; the first row whose range holds the code is taken.
constexpr DispatchRow dispatchTable[] = {
    {11, 11, plain<runLightingCalc>},        // Lighting Calcs
    {21, 21, plain<runMotorCalculator>},     // Motor Calcs
    {31, 36, withCode<runGeneralCalc>},      // the General menu's calculators
    {37, 37, plain<runVoltageDrop>},         // Voltage Drop Calcs
    {41, 41, plain<showDeviceBoxTable>},     // Metal Device Box Table
    {42, 42, plain<showPullBoxTable>},       // Standard Pull & Junction Boxes
    {43, 49, withCode<showReferenceTable>},  // the other reference tables
    {411, 411, withCode<showReferenceTable>},
    {51, 51, plain<runConduitSelector>},   // Conduit Selector
    {52, 52, plain<runPipeWireSelector>},  // Pipe & Wire Selector
    {61, 61,
     [](Ui& ui, const std::string&, const std::filesystem::path& dir) {
         applyPreset(ui, colourPreset, dir);
         return true;
     }},
    {62, 62,
     [](Ui& ui, const std::string&, const std::filesystem::path& dir) {
         applyPreset(ui, monoPreset, dir);
         return true;
     }},
    {71, 71, [](Ui&, const std::string&, const std::filesystem::path&) { return false; }},  // Quit
};

}  // namespace

bool dispatchChoice(Ui& ui, const std::string& code, const std::filesystem::path& dir) {
    const int n = std::atoi(code.c_str());
    for (const DispatchRow& row : dispatchTable)
        if (n >= row.from && n <= row.to) return row.run(ui, code, dir);
    return true;
}

void runShell(Ui& ui, const std::filesystem::path& dir) {
    ui.menu.hideAll();
    initWindows(ui);
    ui.scheme = monoPreset;
    if (auto loaded = loadSettings(dir / settingsFileName)) ui.scheme = *loaded;

    for (;;) {
        ui.textColour();
        ui.screen.clear();
        drawFrame(ui, 1, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        drawFrame(ui, 2, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        const std::string code = selectFromMenuBar(ui, mainMenuTitles(), mainMenuItems(), EntryState::enabled);
        ui.textColour();
        ui.screen.clear();
        if (!dispatchChoice(ui, code, dir)) break;
    }
    // Leave grey on black for whatever the terminal shows next.
    ui.screen.colour(7, 0);
}

}  // namespace ampworks
