#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/windows.h"

namespace ampworks {

struct Ui;

struct PickResult {
    std::string text;   // the chosen entry's number ("1", "12"); empty on Esc
    int cancelled = 0;  // -1 on Esc
};

// What becomes of the list's window when a choice is made.
enum class PickClose {
    keepShown = 0,  // the list stays on screen; the caller closes its window
    restore = 1,    // the screen under the list comes back before returning
};

// A modal pop-up list, one entry per row, chosen with the arrows and Enter. A click on an
// entry chooses it, a click outside the list is Esc, the wheel moves the highlight.
// row / col place the top-left border corner; 0 centres the window on that axis.
// Border styles singleShadow, single and doubleLine are the ones lists use.
PickResult pickList(Ui& ui, int row, int col, PickClose close, BorderStyle border,
                    const std::vector<std::string>& items, std::string_view title);

}  // namespace ampworks
