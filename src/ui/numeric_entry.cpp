// SPDX-License-Identifier: MIT
#include "ui/numeric_entry.h"

#include <algorithm>
#include <string>

#include "ui/format.h"
#include "ui/ui.h"

namespace ampworks {

// Draws a prompt and a bracketed field, then echoes keys into it one by one while keeping the
// accepted characters in a string. The cursor column and the string's length advance and retreat
// together, which is how the sign and backspace tests know where they stand. Enter turns the
// string into the result and replaces the field with the formatted value.
std::optional<float> numericEntry(Ui& ui, int row, int col, int fg, int bg, std::string_view prompt, int width) {
    Screen& s = ui.screen;
    s.colour(fg, bg);
    s.printAt(row, col, prompt);
    // One blank column separates prompt and bracket: a prompt of 6 characters at column 5 puts the
    // bracket at 12 and the first digit at 13.
    const int start = col + int(prompt.size()) + 1;
    s.showCursor(true);
    s.colour(bg, fg);
    s.printAt(row, start, "[" + std::string(std::max(0, width), ' ') + "]");
    s.locate(row, start + 1);
    std::string typed;
    for (;;) {
        Key k = ui.readKey();
        if (k.extended) continue;
        int c = k.code;
        if (c == keys::backspace) {
            if (s.col() > start + 1) {
                s.locate(row, s.col() - 1);
                s.print(" ");
                s.locate(row, s.col() - 1);
                if (!typed.empty()) typed.pop_back();
            }
        } else if (c == keys::enter) {
            break;
        } else if (c == keys::esc) {
            s.colour(fg, bg);
            return std::nullopt;
        } else if (c == '-') {
            // A minus is taken only in the first position, so it can only lead the number.
            if (s.col() == start + 1 && int(typed.size()) < width) {
                s.print("-");
                typed += '-';
            }
        } else if (c == '.' || (c >= '0' && c <= '9')) {
            if (int(typed.size()) < width) {
                s.print(std::string(1, char(c)));
                typed += char(c);
            } else {
                ui.console.tone(fullEntryTone.hz, fullEntryTone.ms);
                s.locate(row, start + 1 + int(typed.size()));
            }
        }
    }
    float value = readNumber(typed);
    s.colour(fg, bg);
    s.showCursor(false);
    s.printAt(row, start, std::string(std::max(0, width) + 2, ' '));
    // A zero is returned like other values but leaves the field blank.
    if (value != 0) s.printAt(row, start, formatNumber(value));
    return value;
}

}  // namespace ampworks
