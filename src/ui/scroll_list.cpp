// SPDX-License-Identifier: MIT
#include "ui/scroll_list.h"

#include <algorithm>

#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

// Shows a window of visibleRows lines onto a longer list and runs its own key loop until Esc. The
// number of the top line is the only state that scrolling changes. Keys are compared by code
// alone, so a capital H also moves up.
void scrollList(Ui& ui, int row, int col, ListBorder border, const std::vector<std::string>& lines, int count,
                int visibleRows, int width, const std::function<void()>& onF1) {
    int top = row, left = col;
    if (border != ListBorder::none) {
        // The box is width + 2 inside, which leaves a blank column on each side of the text.
        drawBox(ui, row, col, row + visibleRows + 1, col + width + 3, ui.scheme.textFore, ui.scheme.textBack,
                borderSetOf(borderStyleOf(border)), true);
        top = row + 1;
        left = col + 2;
    }
    // Capped so that the lambda below cannot index past the vector.
    count = std::min<int>(count, int(lines.size()));
    auto line = [&](int n) {
        std::string t = n >= 1 && n <= count ? lines[n - 1] : std::string();
        if (int(t.size()) > width) t.resize(width);
        return t;
    };
    for (int i = 0; i < visibleRows; ++i) ui.screen.printAt(top + i, left, line(1 + i));
    int first = 1;
    for (;;) {
        const Key k = ui.readKey();
        if (onF1 && k == extendedKey(keys::f1)) {
            onF1();
            continue;
        }
        // the wheel moves by a line
        int code = k.code;
        if (k.isPointer() && k.point.button == PointerButton::wheelUp) code = keys::up;
        if (k.isPointer() && k.point.button == PointerButton::wheelDown) code = keys::down;
        int was = first;
        if (code == keys::esc) return;
        if (code == keys::home)
            first = 1;
        else if (code == keys::up) {
            if (first > 1) --first;
        } else if (code == keys::end)
            first = std::max(1, count - visibleRows + 1);
        else if (code == keys::down) {
            // Stops with the last line on the bottom row: 30 lines in 10 rows go no further than
            // first = 21, where End lands too.
            if (first + visibleRows - 1 < count) ++first;
        } else
            continue;
        if (first == was) continue;
        for (int i = 0; i < visibleRows; ++i) {
            // Lines are not padded, so a shorter one would leave the old line's tail standing.
            ui.screen.printAt(top + i, left, std::string(std::max(0, width), ' '));
            ui.screen.printAt(top + i, left, line(first + i));
        }
    }
}

}  // namespace ampworks
