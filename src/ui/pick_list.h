// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ui/windows.h"

namespace ampworks {

struct Ui;

// What becomes of the list's window when a choice is made.
enum class PickClose {
    keepShown = 0,  // the list stays on screen; the caller closes its window
    restore = 1,    // the screen under the list comes back before returning
};

// Where and how a pick list shows. row / col place the top-left border corner; 0 centres the
// window on that axis. Border styles singleShadow, single and doubleLine are the ones lists use.
struct PickListOptions {
    int row = 0, col = 0;
    PickClose close = PickClose::restore;
    BorderStyle border = BorderStyle::singleShadow;
    std::string title;
};

// A modal pop-up list, one entry per row, chosen with the arrows and Enter. A click on an
// entry chooses it, a click outside the list is Esc, the wheel moves the highlight. Returns
// the chosen entry's number (from 1), or nothing on Esc.
std::optional<int> pickList(Ui& ui, const std::vector<std::string>& items, const PickListOptions& options = {});

}  // namespace ampworks
