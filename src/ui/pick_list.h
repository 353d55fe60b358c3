#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ampworks {

struct Ui;

struct PickResult {
    std::string text;   // the chosen entry's number ("1", "12"); empty on Esc
    int cancelled = 0;  // -1 on Esc
};

// A modal pop-up list, one entry per row, chosen with the arrows and Enter.
// row / col place the top-left border corner; 0 centres the window on that axis.
// closeFlag 1 restores the screen under the list before returning; 0 leaves it shown.
// borderStyle: 1 single line with shadow, 3 single line, 4 double line.
PickResult pickList(Ui& ui, int row, int col, int closeFlag, int borderStyle,
                    const std::vector<std::string>& items, std::string_view title);

}  // namespace ampworks
