// SPDX-License-Identifier: MIT
#include "ui/key_hints.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "console/glyph.h"

namespace ampworks {

namespace {

// Works out which key a click on a hint row stands for, from the characters on the screen alone.
// hintKeyAt rebuilds the row as text, has namedKeys find the key names in it, then picks the name
// under the column or the only name in the part around it. HintLines remembers the hint texts
// reported to it and compares them with the cells to tell whether a row still shows one.
struct HintName {
    std::string_view text;
    Key key;
};

// Longer names first, so that Shift+Tab is not read as Tab.
constexpr HintName hintNames[] = {
    {"shift+tab", extendedKey(keys::shiftTab)},
    {"page down", extendedKey(keys::pgDn)},
    {"space bar", ordinaryKey(keys::space)},
    {"page up", extendedKey(keys::pgUp)},
    {"enter", ordinaryKey(keys::enter)},
    {"home", extendedKey(keys::home)},
    {"pgup", extendedKey(keys::pgUp)},
    {"pgdn", extendedKey(keys::pgDn)},
    {"f10", extendedKey(keys::f10)},
    {"esc", ordinaryKey(keys::esc)},
    {"tab", ordinaryKey(keys::tab)},
    {"end", extendedKey(keys::end)},
    {"f1", extendedKey(keys::f1)},
    {"f2", extendedKey(keys::f2)},
    {"f3", extendedKey(keys::f3)},
    {"f4", extendedKey(keys::f4)},
    {"f5", extendedKey(keys::f5)},
    {"f6", extendedKey(keys::f6)},
    {"f7", extendedKey(keys::f7)},
    {"f8", extendedKey(keys::f8)},
    {"f9", extendedKey(keys::f9)},
};

struct Named {
    int first, last;  // 0-based columns
    Key key;
};

bool wordChar(unsigned char c) { return c < 128 && std::isalnum(c); }

// Scans left to right, so the spans come out in row order and never overlap. Columns are 0-based
// with both ends included.
std::vector<Named> namedKeys(const std::string& row) {
    std::vector<Named> found;
    const int n = int(row.size());
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(row[size_t(i)]);
        if (c == std::uint8_t(glyph::upArrow) || c == std::uint8_t(glyph::downArrow)) {
            found.push_back({i, i, extendedKey(c == std::uint8_t(glyph::upArrow) ? keys::up : keys::down)});
            continue;
        }
        // A name can begin only where a word begins: the "end" in "Send" is passed over.
        if (!wordChar(c) || (i > 0 && wordChar(static_cast<unsigned char>(row[size_t(i - 1)])))) continue;
        for (const HintName& name : hintNames) {
            const int len = int(name.text.size());
            if (i + len > n) continue;
            bool same = true;
            for (int j = 0; j < len && same; ++j)
                same = std::tolower(static_cast<unsigned char>(row[size_t(i + j)])) == name.text[size_t(j)];
            // The name must also end its word, so F1 is not found in "F12".
            if (!same || (i + len < n && wordChar(static_cast<unsigned char>(row[size_t(i + len)])))) continue;
            found.push_back({i, i + len - 1, name.key});
            // Goes to the last character of the match, and the loop's own step leaves it. Without
            // this the "Tab" in "Shift+Tab" would be found again, since '+' is not a word
            // character.
            i += len - 1;
            break;
        }
    }
    return found;
}

}  // namespace

void HintLines::drawn(int row, int col, std::string_view text) {
    if (!Screen::inside(row, col)) return;
    for (Line& line : lines_)
        if (line.row == row) {
            // Replaces the old entry because shows judges a row by the first entry it finds for
            // it.
            line = {row, col, std::string(text)};
            return;
        }
    lines_.push_back({row, col, std::string(text)});
}

bool HintLines::shows(const Screen& screen, int row) const {
    for (const Line& line : lines_) {
        if (line.row != row) continue;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const int col = line.col + int(i);
            // One differing cell, or text running past the screen's edge, means the row no longer
            // shows this hint.
            if (!Screen::inside(row, col) || screen.at(row, col).ch != std::uint8_t(line.text[i])) return false;
        }
        return true;
    }
    return false;
}

std::optional<Key> hintKeyAt(const Screen& screen, int row, int col) {
    if (!Screen::inside(row, col)) return std::nullopt;
    std::string text;
    for (int c = 1; c <= screenCols; ++c) text += char(screen.at(row, c).ch);
    const int at = col - 1;
    if (text[size_t(at)] == ' ' &&
        (at == 0 || text[size_t(at - 1)] == ' ' || at + 1 == screenCols || text[size_t(at + 1)] == ' '))
        return std::nullopt;  // between the parts
    const std::vector<Named> named = namedKeys(text);
    // The name under the column wins before parts are considered, so each half of "PgUp/PgDn"
    // gives its own key although the part names two.
    for (const Named& k : named)
        if (at >= k.first && at <= k.last) return k.key;
    // The part around the column: up to two blanks in a row on either side.
    int first = at, last = at;
    while (first > 0 && !(text[size_t(first - 1)] == ' ' && (first < 2 || text[size_t(first - 2)] == ' '))) --first;
    while (last + 1 < screenCols &&
           !(text[size_t(last + 1)] == ' ' && (last + 2 >= screenCols || text[size_t(last + 2)] == ' ')))
        ++last;
    // In "ESC = Abort     F2 = Calculate", a click on the C (index 21) has widened to 16 through
    // 29 here, which holds F2 alone.
    std::optional<Key> only;
    int count = 0;
    for (const Named& k : named)
        if (k.first >= first && k.last <= last) {
            only = k.key;
            ++count;
        }
    // Mentions are counted, not different keys, so a part naming one key twice gives nothing.
    return count == 1 ? only : std::nullopt;
}

}  // namespace ampworks
