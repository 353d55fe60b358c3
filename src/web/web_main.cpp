// SPDX-License-Identifier: MIT
// The program in a page: the same shell over the web console. The page has no terminal, no
// signals and no files: the console keeps the settings in the page's storage and offers
// saved screens as downloads.
#include "console/web_console.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "ui/menu_bar.h"
#include "ui/ui.h"

int main() {
    using namespace ampworks;
    WebConsole console(settingsFileName);
    Ui ui(console);
    try {
        runShell(ui);
        console.present(ui.screen);
    } catch (const InputClosed&) {
    } catch (const MenuBarTooWide&) {}
    console.ended();
    return 0;
}
