// SPDX-License-Identifier: MIT
#include "ui/menu_bar.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "console/glyph.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

// Turns the program's menus into a bar with pull-downs and runs it until an item is chosen.
// selectFromMenuBar copies the menus into a MenuTable, whose fixed numbering keeps separators, and
// hands it to a MenuBar, which reads keys and clicks in a loop. The open pull-down, the
// highlighted title and the highlighted item are shared state, and the screen under the box is
// saved on opening and put back on closing. The choice comes back as two numbers, which menuItemAt
// turns into an item again.
std::vector<MenuCalculator> menuCalculators(const std::vector<Menu>& menus) {
    std::vector<MenuCalculator> found;
    for (const Menu& menu : menus)
        for (const MenuItem& item : menu.items)
            if (item.calculator) found.push_back({*item.calculator, menuPath(menu, item)});
    return found;
}

std::string menuPath(const Menu& menu, const MenuItem& item) { return menu.title + " > " + item.text; }

// Nothing divides the two numbers. With menus 1 to 10 and items from 1 the text is still unique,
// as only menu 10 puts a 0 second: menu 1 item 11 gives "111", menu 10 item 1 gives "101".
std::string choiceCode(MenuChoice choice) { return std::to_string(choice.menu) + std::to_string(choice.item); }

// Both numbers are checked before they become indexes. The pointer leads into the caller's menus,
// so it holds only while that vector lives unchanged.
const MenuItem* menuItemAt(const std::vector<Menu>& menus, MenuChoice choice) {
    if (choice.menu < 1 || choice.menu > int(menus.size())) return nullptr;
    const std::vector<MenuItem>& items = menus[size_t(choice.menu - 1)].items;
    if (choice.item < 1 || choice.item > int(items.size())) return nullptr;
    const MenuItem& item = items[size_t(choice.item - 1)];
    return item.separator() ? nullptr : &item;
}

// Slots that are not filled here keep their default hidden state, which is what itemCount and
// menuCount look for.
MenuTable::MenuTable(const std::vector<Menu>& menus) {
    for (size_t m = 0; m < menus.size() && m < size_t(maxMenus); ++m) {
        const Menu& menu = menus[m];
        entries[m + 1][0] = MenuEntry{menu.title.substr(0, maxTitleLength), 1, menu.state};
        for (size_t n = 0; n < menu.items.size() && n < size_t(maxMenuItems); ++n) {
            const MenuItem& item = menu.items[n];
            MenuEntry& e = entries[m + 1][n + 1];
            if (item.separator()) {
                // The separator takes its own slot, so item numbers here agree with those
                // menuItemAt uses on the full menus.
                e = MenuEntry{.state = item.state, .separator = true};
                continue;
            }
            // The search is case-sensitive and runs on the uncut text. Key 't' in "Motor" is found
            // at 2 and stored as 3; a letter that is absent falls back to 1. A position beyond the
            // cut text is kept, and accessLetter and printEntry then treat the entry as having no
            // letter.
            const size_t key = item.key ? item.text.find(item.key) : 0;
            e = MenuEntry{item.text.substr(0, maxItemLength), key == std::string::npos ? 1 : int(key) + 1, item.state};
        }
    }
}

// Counts back from the last slot, so a hidden item between visible ones keeps its number and is
// counted.
int MenuTable::itemCount(int m) const {
    if (m < 1 || m > maxMenus) return 0;
    for (int n = maxMenuItems; n >= 1; --n)
        if (entries[m][n].state != EntryState::hidden) return n;
    return 0;
}

int MenuTable::menuCount() const {
    for (int m = maxMenus; m >= 1; --m)
        if (entries[m][0].state != EntryState::hidden) return m;
    return 0;
}

namespace {

bool isSeparator(const MenuEntry& e) { return e.separator; }

bool selectable(const MenuEntry& e) { return e.state == EntryState::enabled || e.state == EntryState::checked; }

// Gives 0 when the position lies outside the text, which no typed letter equals.
char accessLetter(const MenuEntry& e) {
    if (e.accessKey < 1 || e.accessKey > int(e.text.size())) return 0;
    return char(std::toupper(static_cast<unsigned char>(e.text[size_t(e.accessKey - 1)])));
}

// The bar on screen: where each title sits and which pull-down is open.
class MenuBar {
public:
    // start_ is the column of the blank before a title, and each title takes its length plus two
    // blanks. With "General" and "Motor" the starts are 2 and 11. The table is held by reference
    // and must outlive the bar.
    MenuBar(Ui& ui, const MenuTable& table) : ui_(ui), t_(table), c_(ui.scheme) {
        menus_ = t_.menuCount();
        int s = 2;
        for (int k = 1; k <= menus_; ++k) {
            start_[k] = s;
            s += int(t_.entries[k][0].text.size()) + 2;
        }
    }

    // The last column tested is the blank after the title, since the highlight covers that too.
    bool fits() const {
        for (int k = 1; k <= menus_; ++k)
            if (start_[k] + int(t_.entries[k][0].text.size()) + 1 > screenCols) return false;
        return true;
    }

    // Leaves only with a choice. After Esc the highlight returns to the first title and the loop
    // goes on.
    MenuChoice run() {
        ui_.screen.showCursor(false);
        for (;;) {
            title_ = 1;
            drawBar();
            if (auto choice = interact()) return *choice;
        }
    }

private:
    // Returns the choice, or nothing after Esc.
    std::optional<MenuChoice> interact() {
        for (;;) {
            Key k = ui_.readKey();
            if (k.isPointer()) {
                const Pointed what = point(k.point);
                if (what.leave) return std::nullopt;
                if (what.item) return choose(what.item);
                continue;
            }
            // The range test comes first because isalpha is defined only for unsigned char values
            // and EOF.
            const bool letter = !k.extended && k.code < 128 && std::isalpha(k.code);
            if (!open_) {
                if (k.extended && (k.code == keys::left || k.code == keys::right)) {
                    title_ = wrapTitle(title_ + (k.code == keys::left ? -1 : 1));
                    drawBar();
                } else if ((k.extended && k.code == keys::down) || (!k.extended && k.code == keys::enter)) {
                    openPullDown();
                } else if (!k.extended && k.code == keys::esc) {
                    return std::nullopt;
                } else if (letter) {
                    // Starts at the highlighted title and goes round, so when titles share a
                    // letter the current one wins, then the next to its right.
                    for (int i = 0; i < menus_; ++i) {
                        int m = wrapTitle(title_ + i);
                        if (accessLetter(t_.entries[m][0]) == std::toupper(k.code)) {
                            title_ = m;
                            drawBar();
                            openPullDown();
                            break;
                        }
                    }
                }
            } else {
                if (k.extended && (k.code == keys::left || k.code == keys::right)) {
                    // The old box must go before the next one opens, or openPullDown would save
                    // its cells as part of the background.
                    closePullDown();
                    title_ = wrapTitle(title_ + (k.code == keys::left ? -1 : 1));
                    drawBar();
                    openPullDown();
                } else if (k.extended && (k.code == keys::down || k.code == keys::up)) {
                    moveItem(k.code == keys::down ? 1 : -1);
                } else if (!k.extended && k.code == keys::enter) {
                    return choose(item_);
                } else if (!k.extended && k.code == keys::esc) {
                    closePullDown();
                    return std::nullopt;
                } else if (letter) {
                    const int count = t_.itemCount(title_);
                    // Starts at the highlighted item and wraps: with item 3 of 5 the order is 3,
                    // 4, 5, 1, 2. The first selectable match is chosen at once, not just
                    // highlighted.
                    for (int i = 0; i < count; ++i) {
                        int n = (item_ - 1 + i) % count + 1;
                        const MenuEntry& e = t_.entries[title_][n];
                        if (!isSeparator(e) && selectable(e) && accessLetter(e) == std::toupper(k.code))
                            return choose(n);
                    }
                }
            }
        }
    }

    // Adding menus_ keeps the remainder from going negative. With 5 titles, 0 becomes 5 and 6
    // becomes 1.
    int wrapTitle(int k) const { return (k - 1 + menus_) % menus_ + 1; }

    // With both members at their defaults the click is already dealt with, and interact just reads
    // on.
    struct Pointed {
        bool leave = false;  // as Esc
        int item = 0;        // the item chosen
    };

    // A click on a title opens its pull-down, or closes it when it is open; on an item it
    // chooses it; anywhere else it is Esc. Within the open box, borders and separators are
    // not items.
    Pointed point(const Pointer& p) {
        if (p.button != PointerButton::left) return {};
        for (int k = 1; k <= menus_; ++k) {
            if (p.row != 1 || p.col < start_[k] || p.col > start_[k] + int(t_.entries[k][0].text.size()) + 1) continue;
            // Noted before closePullDown clears open_; otherwise a click on the open title would
            // open it again instead of closing it.
            const bool wasOpen = open_ && title_ == k;
            closePullDown();
            title_ = k;
            drawBar();
            if (!wasOpen) openPullDown();
            return {};
        }
        if (open_) {
            int left, right, bottom;
            boxGeometry(left, right, bottom);
            if (p.row >= 2 && p.row <= bottom && p.col >= left && p.col <= right) {
                // Row 2 is the box's top border, so item n stands on row 2 + n.
                const int n = p.row - 2;
                const bool item = n >= 1 && n <= t_.itemCount(title_) && p.col > left && p.col < right;
                if (item && !isSeparator(t_.entries[title_][n]) && selectable(t_.entries[title_][n]))
                    return {.item = n};
                // A click on a border, a separator or a disabled item leaves the pull-down open.
                return {};
            }
        }
        closePullDown();
        return {.leave = true};
    }

    // Puts back what the box covered, then blanks the first and last screen rows. title_ is still
    // the menu the item belongs to, as closing does not change it.
    MenuChoice choose(int n) {
        closePullDown();
        ui_.textColour();
        ui_.screen.printAt(1, 1, std::string(screenCols, ' '));
        ui_.screen.printAt(screenRows, 1, std::string(screenCols, ' '));
        return {title_, n};
    }

    // Prints text at (row, col) in `normal`, its access letter in `key` colours.
    void printEntry(int row, int col, const MenuEntry& e, std::uint8_t normal, std::uint8_t key) {
        // The whole text is printed first, then the access letter is put over it in its own
        // colour. A disabled entry gets no highlighted letter.
        ui_.screen.setAttr(normal);
        ui_.screen.printAt(row, col, e.text);
        if (e.accessKey >= 1 && e.accessKey <= int(e.text.size()) && e.state != EntryState::disabled)
            ui_.screen.put(row, col + e.accessKey - 1, e.text[size_t(e.accessKey - 1)], key);
    }

    // Repaints the whole row from title_, so the earlier highlight disappears without being
    // tracked. Callers set title_ first.
    void drawBar() {
        ui_.screen.colour(c_.menuFore, c_.menuBack);
        ui_.screen.printAt(1, 1, std::string(screenCols, ' '));
        for (int k = 1; k <= menus_; ++k) {
            const MenuEntry& e = t_.entries[k][0];
            if (k == title_) {
                ui_.screen.colour(c_.cursorFore, c_.cursorBack);
                ui_.screen.printAt(1, start_[k], std::string(e.text.size() + 2, ' '));
                printEntry(1, start_[k] + 1, e, makeAttr(c_.cursorFore, c_.cursorBack),
                           makeAttr(c_.cursorKey, c_.cursorBack));
            } else {
                const int fore = e.state == EntryState::disabled ? c_.menuDisabled : c_.menuFore;
                printEntry(1, start_[k] + 1, e, makeAttr(fore, c_.menuBack), makeAttr(c_.menuKey, c_.menuBack));
            }
        }
    }

    int longestItem(int m) const {
        int w = 0;
        for (int n = 1; n <= t_.itemCount(m); ++n) w = std::max(w, int(t_.entries[m][n].text.size()));
        return w;
    }

    // The width is the longest item plus a border and a blank on either side, which puts item text
    // directly under the title's text. A box reaching past column 78 is moved left: a 34-wide box
    // starting at 59 would end at 92, so it moves 14 columns to 45 through 78. That leaves two
    // columns free for the shadow.
    void boxGeometry(int& left, int& right, int& bottom) const {
        const int width = longestItem(title_) + 4;
        left = start_[title_] - 1;
        right = left + width - 1;
        if (right > 78) {
            left -= right - 78;
            right = 78;
        }
        bottom = 2 + t_.itemCount(title_) + 1;
    }

    // A menu without items stays closed, so open_ may still be false after this call.
    void openPullDown() {
        const int count = t_.itemCount(title_);
        if (count == 0) return;
        int left, right, bottom;
        boxGeometry(left, right, bottom);
        // Saved before anything is drawn. The block takes in one row below and two columns to the
        // right of the box, as far as the screen goes, so that the shadow is removed with it.
        under_ = saveScreenBlock(ui_, 2, left, std::min(bottom + 1, screenRows), std::min(right + 2, screenCols));
        underLeft_ = left;
        open_ = true;
        item_ = 1;
        // Moves the highlight past leading separators and entries that cannot be selected. This
        // must come before the items are drawn, because drawItem reads item_ for its colours.
        while (item_ < count && (isSeparator(t_.entries[title_][item_]) || !selectable(t_.entries[title_][item_])))
            ++item_;
        ui_.screen.colour(c_.menuFore, c_.menuBack);
        const std::string run(size_t(right - left - 1), glyph::singleHorizontal);
        ui_.screen.printAt(2, left, glyph::singleTopLeft + run + glyph::singleTopRight);
        ui_.screen.printAt(bottom, left, glyph::singleBottomLeft + run + glyph::singleBottomRight);
        for (int n = 1; n <= count; ++n) drawItem(n, left, right);
        drawShadow(ui_, 2, left, bottom, right);
    }

    void drawItem(int n, int left, int right) {
        const MenuEntry& e = t_.entries[title_][n];
        const int row = 2 + n;
        ui_.screen.colour(c_.menuFore, c_.menuBack);
        if (isSeparator(e)) {
            ui_.screen.printAt(row, left,
                               glyph::singleLeftTee + std::string(size_t(right - left - 1), glyph::singleHorizontal) +
                                   glyph::singleRightTee);
            return;
        }
        ui_.screen.printAt(row, left, std::string(1, glyph::singleVertical));
        ui_.screen.printAt(row, right, std::string(1, glyph::singleVertical));
        const bool current = n == item_;
        const int fore = current ? c_.cursorFore : (e.state == EntryState::disabled ? c_.menuDisabled : c_.menuFore);
        const int back = current ? c_.cursorBack : c_.menuBack;
        ui_.screen.colour(fore, back);
        // Fills the full inner width so the highlight runs from border to border, not just under
        // the text.
        ui_.screen.printAt(row, left + 1, std::string(size_t(right - left - 1), ' '));
        printEntry(row, left + 2, e, makeAttr(fore, back), makeAttr(current ? c_.cursorKey : c_.menuKey, back));
    }

    // Steps over separators and unselectable items, wrapping at both ends: from item 1 of 5, a
    // step of -1 gives 5. At most count steps are made, the last of which comes back to item_, so
    // a lone selectable item needs no redraw.
    void moveItem(int step) {
        const int count = t_.itemCount(title_);
        int n = item_;
        for (int i = 0; i < count; ++i) {
            n = (n - 1 + step + count) % count + 1;
            const MenuEntry& e = t_.entries[title_][n];
            if (!isSeparator(e) && selectable(e)) break;
        }
        if (n == item_) return;
        int left, right, bottom;
        boxGeometry(left, right, bottom);
        const int was = item_;
        // Changed before the redraw, since drawItem takes the normal or highlighted colours by
        // comparing with item_.
        item_ = n;
        drawItem(was, left, right);
        drawItem(item_, left, right);
    }

    // Does nothing when no box is open, so callers need not check. The saved column is used
    // because the block must go back exactly where it was taken.
    void closePullDown() {
        if (!open_) return;
        restoreScreenBlock(ui_, 2, underLeft_, under_);
        open_ = false;
    }

    Ui& ui_;
    const MenuTable& t_;
    const ColourScheme c_;
    int menus_ = 0;
    int start_[maxMenus + 1] = {};
    int title_ = 1;
    bool open_ = false;
    // Has meaning only while open_ is true; openPullDown sets it anew each time.
    int item_ = 1;
    ScreenBlock under_;
    int underLeft_ = 0;
};

}  // namespace

MenuChoice selectFromMenuBar(Ui& ui, const std::vector<Menu>& menus) {
    // Declared before the bar, which keeps a reference to it.
    const MenuTable table(menus);
    MenuBar bar(ui, table);
    // Checked before run, which draws titles without testing their columns.
    if (!bar.fits()) {
        ui.beep();
        ui.textColour();
        ui.screen.clear();
        ui.screen.printAt(1, 1, menuBarTooWideMessage);
        throw MenuBarTooWide{};
    }
    return bar.run();
}

}  // namespace ampworks
