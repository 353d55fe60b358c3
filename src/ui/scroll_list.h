// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/windows.h"

namespace ampworks {

struct Ui;

// The list viewer numbers its borders 0 (none), 1 (single line) and 2 (double line), and
// never draws a shadow.
enum class ListBorder { none = 0, single = 1, doubleLine = 2 };
constexpr BorderStyle borderStyleOf(ListBorder b) {
    switch (b) {
    case ListBorder::single: return BorderStyle::single;
    case ListBorder::doubleLine: return BorderStyle::doubleLine;
    case ListBorder::none: break;
    }
    return BorderStyle::blank;
}
// Views lines (numbered from 1) in visibleRows rows; with a border the text starts one row
// lower and two columns to the right. The wheel scrolls it a line, as Up and Down. F1 calls
// onF1 where there is one (the list stays).
void scrollList(Ui& ui, int row, int col, ListBorder border, const std::vector<std::string>& lines, int count,
                int visibleRows, int width, const std::function<void()>& onF1 = {});

}  // namespace ampworks
