// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

#include "console/screen.h"

namespace ampworks {

// Code page 437 text as UTF-8.
std::string cp437ToUtf8(std::string_view text);

// The screen as text: one line per row in UTF-8 (or the ASCII stand-ins), trailing blanks
// trimmed, each line ended by a newline.
std::string screenText(const Screen& screen, bool ascii = false);

}  // namespace ampworks
