// SPDX-License-Identifier: MIT
#include "ui/table_layout.h"

#include "console/glyph.h"
#include "ui/ui.h"

namespace ampworks {

// Turns a column rule and a text into a starting column, used to place cells straight on the
// screen or into a line built in memory first.
int ColumnRule::startFor(std::string_view text) const {
    const int length = int(text.size());
    switch (kind) {
    case Kind::start: return col;
    case Kind::end: return col - length + 1;
    case Kind::point: {
        // For column 20, "12.50" starts at 18 with its point on 20, and "125" starts at 17 and
        // ends on 19.
        const auto dot = text.find('.');
        return col - int(dot == std::string_view::npos ? text.size() : dot);
    }
    }
    return col;
}

void printCell(Ui& ui, int row, ColumnRule rule, std::string_view text) {
    ui.screen.printAt(row, rule.startFor(text), text);
}

TextLine& TextLine::put(ColumnRule rule, std::string_view text) {
    const int offset = rule.startFor(text) - from_;
    // A cell that would begin left of the line's start is left out whole.
    if (offset < 0) return *this;
    const std::size_t end = std::size_t(offset) + text.size();
    // The line only grows, so cells may come in any order; where they overlap, the later one
    // stands.
    if (text_.size() < end) text_.resize(end, ' ');
    text_.replace(std::size_t(offset), text.size(), text);
    return *this;
}

void TextLine::print(Ui& ui, int row) const { ui.screen.printAt(row, from_, text_); }

void printDividerRow(Ui& ui, int row) {
    ui.screen.printAt(row, 1, glyph::doubleLeftTee + repeated(glyph::doubleHorizontal, 78) + glyph::doubleRightTee);
}

}  // namespace ampworks
