// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calc_command.h"
#include "console/terminal_console.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "ui/menu_bar.h"
#include "ui/ui.h"

int main(int argc, char* argv[]) {
    using namespace ampworks;
    // The calculators without the full screen: a front end of their own.
    if (argc > 1 && std::string_view(argv[1]) == "calc")
        return cli::runCalc(menuCalculators(mainMenu()), std::vector<std::string>(argv + 2, argv + argc), std::cin,
                            std::cout, std::cerr);
    // Options first: --help and --version work through a pipe and leave the terminal alone.
    const CommandLine commandLine = readCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.runFullScreen) return commandLine.exitStatus;
    if (auto message = notATerminalMessage(::isatty(STDIN_FILENO), ::isatty(STDOUT_FILENO))) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    // --ascii or AMPWORKS_ASCII=1: boxes and arrows in ASCII.
    const bool ascii = commandLine.options.ascii || asciiWanted(std::getenv("AMPWORKS_ASCII"));
    // --no-mouse or AMPWORKS_NO_MOUSE=1: the terminal keeps its own selection.
    const bool mouse = !commandLine.options.noMouse && !noMouseWanted(std::getenv("AMPWORKS_NO_MOUSE"));

    int status = 0;
    bool tooWide = false, lost = false;
    try {
        const bool terminalPalette =
            terminalPaletteWanted(commandLine.options.palette, std::getenv("AMPWORKS_PALETTE"));
        TerminalConsole console(TerminalOptions{
            .ascii = ascii,
            .mouse = mouse,
            .terminalPalette = terminalPalette,
            .settingsFile = settingsFile(commandLine.options.settings, std::getenv("AMPWORKS_SETTINGS"))});
        Ui ui(console);
        ui.asciiText = console.asciiGlyphs();  // Ctrl+P saves the screen as the terminal shows it
        try {
            runShell(ui);
            console.present(ui.screen);
        } catch (const InputClosed&) {
            // The terminal went away or a signal asked us to stop: just leave.
            lost = console.terminalLost();
        } catch (const MenuBarTooWide&) { tooWide = true; }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ampworks: %s\n", e.what());
        status = 1;
    }
    // Ended by a signal or Ctrl+C: the terminal is back; end as that signal says.
    raiseEndingSignal();
    if (tooWide) {
        // Said again on the restored terminal, where it stays readable.
        std::puts(menuBarTooWideMessage);
        status = 1;
    }
    return lost ? 1 : status;
}
