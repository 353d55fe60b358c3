// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "ui/working.h"

namespace ampworks {

struct Ui;

inline constexpr const char* workingTitle = " How These Figures Were Found ";

// The working's steps as the window shows them: each step's text wrapped at a blank to the
// width, its further lines indented by two.
std::vector<std::string> wrappedWorking(const Working& working, int width);

// Shows the working in a window over the screen until a key other than those that scroll it
// (Up, Down, PgUp, PgDn, Home, End, the wheel) comes; then gives the screen back cell for
// cell, cursor and colour included. Ctrl+P saves the whole working as a text file (UTF-8, or ASCII with --ascii),
// named as saved screens are (one beep when kept, two when not).
void showWorking(Ui& ui, const Working& working);

}  // namespace ampworks
