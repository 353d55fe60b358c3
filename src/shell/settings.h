// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <optional>
#include <string>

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
// Nothing for a file that is not a regular file (never opened so as to wait, if a FIFO), or
// whose nine values do not stand within its first 64 KiB.
std::optional<ColourScheme> loadSettings(const std::filesystem::path& file);

// The one line the file holds: "7,1,0,7,4,8,15,0,12" and CR LF.
std::string settingsLine(const ColourScheme& scheme);
// Writes the file whole before it takes the name (see replaceFile), so a failed write leaves
// the old file whole and a kill leaves no temporary file; a link of that name is replaced
// rather than followed. The new file keeps the old one's permission bits (a first file gets
// 0666 less the umask); a file nobody may write, or this user may not, is left alone. False
// when the line was not kept (no write permission, full disk, file-size limit, a folder,
// FIFO, device or socket of that name).
bool saveSettings(const std::filesystem::path& file, const ColourScheme& scheme);

}  // namespace ampworks
