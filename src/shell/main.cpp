#include <cstdio>

#include "console/terminal_console.h"
#include "shell/shell.h"
#include "ui/menu_bar.h"
#include "ui/ui.h"

int main() {
    using namespace ampworks;
    int status = 0;
    bool tooWide = false;
    try {
        TerminalConsole console;
        Ui ui(console);
        try {
            runShell(ui);
            console.present(ui.screen);
        } catch (const InputClosed&) {
            // The terminal went away or a signal asked us to stop: just leave.
        } catch (const MenuBarTooWide&) {
            tooWide = true;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ampworks: %s\n", e.what());
        status = 1;
    }
    // Ended by a signal or Ctrl+C: the terminal is back; end as that signal says.
    raiseEndingSignal();
    if (tooWide) {
        // Said again on the restored terminal, where it stays readable.
        std::puts("Menu bar longer than screen!  Cannot function!");
        status = 1;
    }
    return status;
}
