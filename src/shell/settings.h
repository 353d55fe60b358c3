#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "ui/colour_scheme.h"

namespace ampworks {

inline constexpr const char* settingsFileName = "ampworks.ini";

// The first nine integers, separated by commas, blanks or line breaks, each in its colour
// range (what follows them is ignored); anything else (or no file) gives nothing.
std::optional<ColourScheme> parseSettings(const std::string& contents);
std::optional<ColourScheme> loadSettings(const std::filesystem::path& file);

// The one line the file holds: "7,1,0,7,4,8,15,0,12" and CR LF.
std::string settingsLine(const ColourScheme& scheme);
// Writes through a temporary file renamed into place, so a failed write leaves the old
// file whole and a link of that name is replaced rather than followed. False on failure.
bool saveSettings(const std::filesystem::path& file, const ColourScheme& scheme);

}  // namespace ampworks
