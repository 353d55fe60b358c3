// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>

#include "console/console.h"
#include "ui/colour_scheme.h"

namespace ampworks {

inline constexpr const char* settingsFileName = "ampworks.ini";

// The first nine integers, separated by commas, blanks or line breaks, each in its colour
// range (what follows them is ignored; a UTF-8 byte order mark before them is skipped);
// anything else (or no file) gives nothing.
std::optional<ColourScheme> parseSettings(const std::string& contents);
// The same for the first bytes of a longer file: a value that reaches their end may go on
// beyond it, so only values a separator ends are taken; what it gives, the whole file gives.
std::optional<ColourScheme> parseSettingsStart(const std::string& start);
// The settings the console keeps: nothing where it keeps none, or where their nine values
// do not stand within the first 64 KiB of its text.
std::optional<ColourScheme> loadSettings(Console& console);

// The one line the file holds: "7,1,0,7,4,8,15,0,12" and CR LF.
std::string settingsLine(const ColourScheme& scheme);
// Has the console keep the scheme as its one line; false when it was not kept (a terminal's
// settings file: see replaceFile).
bool saveSettings(Console& console, const ColourScheme& scheme);

}  // namespace ampworks
