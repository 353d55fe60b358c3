// SPDX-License-Identifier: MIT
// The program in a page: the same shell over the web console. The page has no terminal and
// no signals; settings and saved screens live in a folder of emscripten's file system that
// the console keeps in the page's storage.
#include <sys/stat.h>

#include "console/web_console.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "ui/menu_bar.h"
#include "ui/ui.h"

int main() {
    using namespace ampworks;
    // Emscripten starts with a umask that leaves new files unreadable, so the settings file
    // could never be replaced.
    ::umask(022);
    const std::filesystem::path dir = "/ampworks";
    WebConsole console(WebConsoleOptions{.keptFile = dir / settingsFileName, .saveDir = dir});
    Ui ui(console);
    ui.saveDir = dir;
    try {
        runShell(ui, dir);
        console.present(ui.screen);
    } catch (const InputClosed&) {
    } catch (const MenuBarTooWide&) {}
    console.ended();
    return 0;
}
