// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "ui/menu_bar.h"

namespace ampworks {

struct Ui;

// The main menu: seven titles, each item with the screen or setting it runs (and a
// calculator's description, which the command line and the manual read from here). The
// Setup items have the console keep the settings.
std::vector<Menu> mainMenu();
// The path to the item that ends the program ("Quit > Quit Ampworks").
std::string quitPath();

// Start-up (windows, colour scheme from the settings the console keeps) and the main loop;
// returns when the user chooses Quit Ampworks.
void runShell(Ui& ui);

}  // namespace ampworks
