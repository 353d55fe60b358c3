#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ampworks {

struct Ui;

// The seven titles and the 31-entry definition list of the main menu.
const std::vector<std::string>& mainMenuTitles();
const std::vector<std::string>& mainMenuItems();

// Start-up (menu table, windows, colour scheme from the settings file in dir) and the main
// loop; returns when the user chooses Quit Ampworks.
void runShell(Ui& ui, const std::filesystem::path& dir = ".");

// One pass's dispatch of a choice code. Returns false for Quit.
bool dispatchChoice(Ui& ui, const std::string& code, const std::filesystem::path& dir);

}  // namespace ampworks
