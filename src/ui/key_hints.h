// SPDX-License-Identifier: MIT
#pragma once
#include <optional>

#include "console/key.h"
#include "console/screen.h"

namespace ampworks {

// The row of a calculator's or table's key hint ("ESC = Abort     F2 = Calculate").
constexpr int hintRow = 24;

// The key named on the screen's row at the column, as a click there means it: the key's
// own name (F1-F10, ESC, ENTER, Tab, Shift+Tab, Home, End, PgUp, PgDn, Page Up, Page Down,
// Space Bar, the up and down arrows, in any case), or a part of the row that names exactly
// one key, parts being set apart by two blanks or more ("F2 = Calculate"). Read from the
// cells as shown, so no screen has to say where its hint is.
std::optional<Key> hintKeyAt(const Screen& screen, int row, int col);

}  // namespace ampworks
