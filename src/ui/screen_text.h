#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace ampworks {

// Code page 437 text as UTF-8.
std::string cp437ToUtf8(std::string_view text);

// The screen as text: one line per row in UTF-8 (or the ASCII stand-ins), trailing blanks
// trimmed, each line ended by a newline.
std::string screenText(const Screen& screen, bool ascii = false);

// Writes text to ampworks-NNN.txt in dir, NNN the first free number from 001, and returns
// the file's path; nothing when it could not be written. The text goes to a temporary file
// first and is linked to its name only when complete, so no file is ever left half written
// and none is replaced.
std::optional<std::filesystem::path> saveScreenFile(const std::string& text, const std::filesystem::path& dir);

}  // namespace ampworks
