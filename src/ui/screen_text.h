// SPDX-License-Identifier: MIT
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

// The name of the nth saved screen: ampworks-001.txt to ampworks-999.txt, then one x for
// each digit beyond three (ampworks-x1000.txt ... ampworks-x9999.txt, ampworks-xx10000.txt
// ...), so that the names sort by number: a letter sorts after every digit.
std::string screenFileName(int n);

// Writes text to ampworks-NNN.txt in dir, NNN the first number from 001 at which nothing
// stands, and returns
// the file's path; nothing when it could not be written. The file takes its name only when
// complete, so none is ever left half written, none is replaced, and a kill leaves nothing.
std::optional<std::filesystem::path> saveScreenFile(const std::string& text, const std::filesystem::path& dir);

}  // namespace ampworks
