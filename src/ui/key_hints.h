// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The key hints a screen drew on other rows than hintRow (the motor screen's row 23), as
// drawn: a row reads as a hint while that text still stands where it was drawn, so the
// next screen, drawn over it, ends it without a word.
class HintLines {
public:
    void drawn(int row, int col, std::string_view text);
    bool shows(const Screen& screen, int row) const;

private:
    struct Line {
        int row = 0, col = 0;
        std::string text;
    };
    std::vector<Line> lines_;  // one a row at most
};

}  // namespace ampworks
