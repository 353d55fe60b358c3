// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <vector>

#include "ui/menu_bar.h"

namespace ampworks {

struct Ui;

// The main menu: seven titles, each item with the screen or setting it runs (and a
// calculator's description, which the command line and the manual read from here). The
// Setup items save the settings file in settingsDir.
std::vector<Menu> mainMenu(const std::filesystem::path& settingsDir = ".");

// Start-up (windows, colour scheme from the settings file in dir) and the main loop;
// returns when the user chooses Quit Ampworks.
void runShell(Ui& ui, const std::filesystem::path& dir = ".");

}  // namespace ampworks
