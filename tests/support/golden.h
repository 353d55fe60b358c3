// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "console/screen.h"

namespace ampworks::test {

// The screen as 25 lines of glyphs (UTF-8), each framed by '|'.
std::string dumpText(const Screen& screen);
// The text layer, a blank line, the attribute layer (one letter per distinct attribute,
// assigned in reading order) and a legend "A=07 B=70 ..." (hex attribute bytes).
std::string dumpScreen(const Screen& screen);
// One row's characters as CP437 bytes (1-based, inclusive columns).
std::string rowText(const Screen& screen, int row, int firstCol = 1, int lastCol = 80);

// Compares the dump with tests/golden/<name>.txt. A missing or different golden fails and
// writes <name>.actual.txt beside it; UPDATE_GOLDEN=1 writes the golden instead.
::testing::AssertionResult matchesGolden(const std::string& name, const Screen& screen);
// The same for any text: tests/golden/<name>.txt holds it as it is.
::testing::AssertionResult matchesGoldenText(const std::string& name, const std::string& text);

}  // namespace ampworks::test
