// SPDX-License-Identifier: MIT
#include "ui/pick_list.h"

#include <algorithm>

#include "ui/format.h"
#include "ui/ui.h"

namespace ampworks {
namespace {

// Works out a window from the number of entries and the longest one, opens it and draws one entry
// per row. A key loop then moves the highlight by redrawing just the row it leaves and the row it
// reaches. The result stays empty until Enter or a click on an entry fills it, so every other way
// out of the loop reports no choice. The text colour is set again on both return paths.
constexpr int listFore = colour::grey, listBack = colour::black;
constexpr int highlightFore = colour::black, highlightBack = colour::grey;

void drawEntry(Ui& ui, const WindowSpec& win, const std::vector<std::string>& items, int width, int entry,
               bool highlighted) {
    // A blank on the left and padding to width + 2 make the bar fill the window from win.left to
    // win.right, so a redraw in the other colours leaves no part of the old bar.
    std::string line = " " + items[size_t(entry - 1)];
    line.resize(size_t(width) + 2, ' ');
    if (highlighted)
        ui.screen.colour(highlightFore, highlightBack);
    else
        ui.screen.colour(listFore, listBack);
    ui.screen.printAt(win.top + entry - 1, win.left, line);
}

}  // namespace

std::optional<int> pickList(Ui& ui, const std::vector<std::string>& items, const PickListOptions& options) {
    const int row = options.row, col = options.col;
    const int count = int(items.size());
    int width = 0;
    for (const std::string& item : items) width = std::max(width, int(item.size()));

    WindowSpec win;
    win.number = nextFreeWindowNumber(ui);
    // Five entries give 13 - 2.5 = 10.5, which rounds to the even 10, so they take rows 10 to 14.
    // A given row is that of the border, hence the + 1 to reach the first entry.
    win.top = row == 0 ? roundHalfEven(13.0f - float(count) / 2.0f) : row + 1;
    win.bottom = win.top + count - 1;
    // The two extra columns are the blanks beside the text: a longest entry of 10 gives 40 - 6 =
    // 34 on the left and 45 on the right.
    win.left = col == 0 ? roundHalfEven(40.0f - float(width + 2) / 2.0f) : col + 1;
    win.right = win.left + width + 1;
    win.textFore = win.borderFore = win.highlight = listFore;
    win.textBack = win.borderBack = listBack;
    win.style = options.border;
    win.modal = true;
    win.title = options.title;

    if (count > 0 && win.number != 0) openWindow(ui, win);
    if (count == 0 || win.number == 0 || !windowIsOpen(ui, win.number)) {
        // Nothing could be shown (no entries, no free window, or off the screen): a list the
        // user cannot see must not hold the keyboard, so it counts as Esc.
        ui.textColour();
        return std::nullopt;
    }

    ui.screen.showCursor(false);
    int current = 1;
    std::optional<int> chosen;
    for (int i = 1; i <= count; ++i) drawEntry(ui, win, items, width, i, i == current);

    for (;;) {
        const Key key = ui.readKey();
        // Keys and wheel only propose a new entry, held between 1 and count without wrapping; the
        // drawing happens once, at the end of the loop.
        int next = current;
        if (key.isPointer()) {
            const Pointer p = key.point;
            if (p.button == PointerButton::wheelUp) next = std::max(1, current - 1);
            if (p.button == PointerButton::wheelDown) next = std::min(count, current + 1);
            if (p.button == PointerButton::left) {
                const bool onEntry = p.row >= win.top && p.row <= win.bottom && p.col >= win.left && p.col <= win.right;
                const bool onBorder =
                    p.row >= win.top - 1 && p.row <= win.bottom + 1 && p.col >= win.left - 1 && p.col <= win.right + 1;
                if (onEntry) {
                    // Chosen as the highlight and Enter would choose it, so the list looks the same.
                    drawEntry(ui, win, items, width, current, false);
                    // With the first entry on row 10, a click on row 12 is entry 3.
                    current = p.row - win.top + 1;
                    drawEntry(ui, win, items, width, current, true);
                    chosen = current;
                    break;
                }
                // A click on the border itself does nothing; one beyond it leaves the loop with no
                // choice.
                if (!onBorder) break;
            }
        } else if (key.extended) {
            switch (key.code) {
            case keys::up: next = std::max(1, current - 1); break;
            case keys::down: next = std::min(count, current + 1); break;
            case keys::home:
            case keys::pgUp: next = 1; break;
            case keys::end:
            case keys::pgDn: next = count; break;
            default: break;
            }
        } else if (key.code == keys::enter) {
            chosen = current;
            break;
        } else if (key.code == keys::esc) {
            break;
        }
        if (next != current) {
            drawEntry(ui, win, items, width, current, false);
            drawEntry(ui, win, items, width, next, true);
            current = next;
        }
    }

    // This runs for Esc as well as for a choice, so with keepShown the window stays open in both
    // cases.
    if (options.close == PickClose::restore) closeWindow(ui, win.number);
    ui.textColour();
    return chosen;
}

}  // namespace ampworks
