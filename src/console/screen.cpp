// SPDX-License-Identifier: MIT
#include "console/screen.h"

namespace ampworks {

// Writes text into the cell grid in the current colour. The column advances over clipped cells
// too, so text starting left of column 1 still shows its visible tail.
void Screen::print(std::string_view text) {
    for (char ch : text) {
        if (inside(row_, col_)) cells_[index(row_, col_)] = Cell{std::uint8_t(ch), attr_};
        ++col_;
    }
    if (col_ > screenCols + 1) col_ = screenCols + 1;
}

void Screen::clear() {
    cells_.fill(Cell{' ', attr_});
    row_ = 1;
    col_ = 1;
}

}  // namespace ampworks
