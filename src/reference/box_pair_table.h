// SPDX-License-Identifier: MIT
#pragma once
#include <span>
#include <string_view>

#include "ui/table_layout.h"

namespace ampworks {

struct Ui;

// One row of a table that lists boxes in two halves: a box and its figure on each side.
struct BoxPair {
    std::string_view leftBox, leftFigure, rightBox, rightFigure;
};

struct BoxPairLayout {
    std::string_view title;
    std::string_view hint;
    int lineStart;  // the rows are written as one line from this column
    ColumnRule leftBox, leftFigure, rightBox, rightFigure;
    int firstRow;
    void (*drawHeadings)(Ui&);
};

// The whole-screen table: frame, title, headings, one row per pair, hint; returns after one
// key with the table still on screen.
void showBoxPairTable(Ui& ui, const BoxPairLayout& layout, std::span<const BoxPair> boxes);

}  // namespace ampworks
