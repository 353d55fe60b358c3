#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calc_command.h"
#include "console/terminal_console.h"
#include "shell/shell.h"
#include "ui/menu_bar.h"
#include "ui/ui.h"

int main(int argc, char* argv[]) {
    using namespace ampworks;
    if (argc > 1 && std::string_view(argv[1]) == "calc")
        return cli::runCalc(std::vector<std::string>(argv + 2, argv + argc), std::cin, std::cout, std::cerr);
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
    if (tooWide) {
        // Said again on the restored terminal, where it stays readable.
        std::puts(menuBarTooWideMessage);
        status = 1;
    }
    return status;
}
