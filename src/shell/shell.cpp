#include "shell/shell.h"

#include <cstdlib>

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
    static const std::vector<std::string> titles = {"Lighting", "Motor", "General", "Reference",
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
    saveSettings(dir / settingsFileName, ui.scheme);
}

}  // namespace

bool dispatchChoice(Ui& ui, const std::string& code, const std::filesystem::path& dir) {
    const int n = std::atoi(code.c_str());
    if (n == 11) {
        // lighting calculator: not built yet
    } else if (n == 21) {
        // motor calculator: not built yet
    } else if (n >= 31 && n <= 36) {
        // general calculators: not built yet
    } else if (n == 37) {
        runVoltageDrop(ui);
    } else if (n == 41) {
        showDeviceBoxTable(ui);
    } else if (n == 42) {
        showPullBoxTable(ui);
    } else if ((n >= 43 && n <= 49) || n == 411) {
        showReferenceTable(ui, code);
    } else if (n == 51) {
        // conduit selector: not built yet
    } else if (n == 52) {
        // pipe and wire selector: not built yet
    } else if (n == 61) {
        applyPreset(ui, colourPreset, dir);
    } else if (n == 62) {
        applyPreset(ui, monoPreset, dir);
    } else if (n == 71) {
        return false;
    }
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
