// SPDX-License-Identifier: MIT
#include "ui/working_window.h"

#include <algorithm>

#include "console/glyph.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

namespace {

// Shows a working as a scrolling page over the current screen and puts that screen back at the
// end. The steps are wrapped into lines once, the frame is drawn once, and a loop then presents,
// reads a key and redraws the text when the first line in view changes. Keys come straight from
// the console and not through Ui::readKey, so Ctrl+P saves the whole working here and not the
// picture of the screen. A key with no use here closes the page.
constexpr Key ctrlP = ordinaryKey(16);
// The box from row 3 to row 23 across the whole screen: text from column 2 to 79, as wide as
// any line a screen prints inside its frame, so a figure's line is never broken.
constexpr int boxTop = 3, boxBottom = 23, boxLeft = 1, boxRight = 80;
// Rows 4 to 22, so 19 lines show at once.
constexpr int textTop = boxTop + 1, textRows = boxBottom - boxTop - 1;
constexpr int textLeft = boxLeft + 1, textWidth = boxRight - boxLeft - 1;

std::string cut(std::string text, int width) {
    if (int(text.size()) > width) text.resize(size_t(width));
    return text;
}

}  // namespace

// Continued lines are indented by two blanks and have two columns less: 78 wide, then 76. The
// width must therefore be over 2 for a long step to get shorter on each pass. An empty step still
// gives one empty line.
std::vector<std::string> wrappedWorking(const Working& working, int width) {
    std::vector<std::string> out;
    for (const WorkingStep& step : working.steps) {
        std::string rest = step.text;
        std::string indent;
        for (;;) {
            const int room = width - int(indent.size());
            if (int(rest.size()) <= room) {
                out.push_back(indent + rest);
                break;
            }
            // The search starts one past the last column, so a word ending right at the edge stays
            // whole: "alpha beta gamma" at width 10 breaks after "beta". With no blank to break
            // at, the text is split at the full width.
            size_t at = rest.rfind(' ', size_t(room));
            if (at == std::string::npos || at == 0) at = size_t(room);
            out.push_back(indent + rest.substr(0, at));
            rest.erase(0, at);
            // Drops the blanks at the break; if nothing else was left, no further line is added.
            rest.erase(0, rest.find_first_not_of(' '));
            if (rest.empty()) break;
            indent = "  ";
        }
    }
    return out;
}

void showWorking(Ui& ui, const Working& working) {
    // The loop is left only by its break, which leads to the line that assigns this copy back.
    const Screen saved = ui.screen;
    const std::vector<std::string> lines = wrappedWorking(working, textWidth);
    const int count = int(lines.size());
    const int lastFirst = std::max(0, count - textRows);
    const int fore = ui.scheme.textFore, back = ui.scheme.textBack;

    drawBox(ui, boxTop, boxLeft, boxBottom, boxRight, fore, back, doubleBorder, true);
    ui.screen.colour(colour::brightWhite, back);
    ui.screen.printAt(boxTop, (boxLeft + boxRight + 1 - int(std::string_view(workingTitle).size())) / 2, workingTitle);
    ui.screen.colour(fore, back);
    const std::string hint =
        std::string(" ") + glyph::upArrow + " " + glyph::downArrow + " PgUp PgDn Home End   Ctrl+P Save   ESC Back ";
    ui.screen.printAt(boxBottom, boxLeft + 2, hint);
    ui.screen.showCursor(false);

    int first = 0;
    auto draw = [&] {
        ui.screen.colour(fore, back);
        for (int i = 0; i < textRows; ++i) {
            const int n = first + i;
            std::string line = n < count ? cut(lines[size_t(n)], textWidth) : std::string();
            // Padded to the full width so that the line overwrites whatever stood there before.
            line.resize(size_t(textWidth), ' ');
            ui.screen.printAt(textTop + i, textLeft, line);
        }
        // where the view stands, on the bottom border at the right
        if (count <= textRows) return;
        const std::string where = " " + std::to_string(first + 1) + "-" +
                                  std::to_string(std::min(count, first + textRows)) + " of " + std::to_string(count) +
                                  " ";
        const int width = 18;
        // The position text changes length, so its 18 columns are set back to border first; the
        // text then ends at column 78.
        ui.screen.printAt(boxBottom, boxRight - width - 1, std::string(size_t(width), char(glyph::doubleHorizontal)));
        ui.screen.printAt(boxBottom, boxRight - 1 - int(where.size()), where);
    };
    draw();

    for (;;) {
        ui.console.present(ui.screen);
        const Key k = ui.console.readKey();
        if (k == ctrlP) {
            // as a screen is saved: in UTF-8, or in the ASCII stand-ins the terminal shows
            const bool kept = ui.console.saveText(ui.asciiText ? working.asciiText() : working.utf8Text());
            ui.beep();
            if (!kept) ui.beep();
            continue;
        }
        // Paging moves 18 lines, one less than shows, so one line stays in view. The keys must be
        // extended ones: a typed capital H closes the page and does not scroll it.
        int to = first;
        if (k.isPointer() && k.point.button == PointerButton::wheelUp)
            to = first - 3;
        else if (k.isPointer() && k.point.button == PointerButton::wheelDown)
            to = first + 3;
        else if (k.extended && k.code == keys::up)
            to = first - 1;
        else if (k.extended && k.code == keys::down)
            to = first + 1;
        else if (k.extended && k.code == keys::pgUp)
            to = first - (textRows - 1);
        else if (k.extended && k.code == keys::pgDn)
            to = first + (textRows - 1);
        else if (k.extended && k.code == keys::home)
            to = 0;
        else if (k.extended && k.code == keys::end)
            to = lastFirst;
        else
            break;
        // Steps past either end stop there: PgDn from 25 asks for 43 and gets 31 when that is the
        // last start.
        to = std::clamp(to, 0, lastFirst);
        if (to != first) {
            first = to;
            draw();
        }
    }
    ui.screen = saved;
}

}  // namespace ampworks
