// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ampworks {

struct Ui;
struct CalculatorDescription;

enum class EntryState { hidden, enabled, disabled, checked };

constexpr int maxMenus = 10;
constexpr int maxMenuItems = 20;
constexpr int maxTitleLength = 15;
constexpr int maxItemLength = 30;

// What a menu item does when it is chosen; false ends the loop that shows the menu.
using MenuAction = std::function<bool(Ui&)>;

// One line of a pull-down: an item with the letter that chooses it and what it runs, or a
// separator line (no text, no action), which takes a place in the numbering all the same.
// An item that runs a calculator carries its description, which every other front end
// reads from the menu.
struct MenuItem {
    std::string text;
    char key = 0;  // the highlighted letter, at its first place in text; 0: the first character
    MenuAction action;
    std::string_view about;  // what the manual says of it; a calculator's is its description's
    const CalculatorDescription* calculator = nullptr;
    EntryState state = EntryState::enabled;

    bool separator() const { return text.empty(); }
};

inline MenuItem menuSeparator() { return {}; }

// A title of the bar (its first letter chooses it) and its pull-down.
struct Menu {
    std::string title;
    std::vector<MenuItem> items;
    std::string_view about;  // what the manual says of all its items, where it says anything
    EntryState state = EntryState::enabled;
};

// Where a chosen item stands: menu and item numbered from 1, separators counted.
struct MenuChoice {
    int menu = 0, item = 0;
    bool operator==(const MenuChoice&) const = default;
};

// A calculator of the menu and the path to its item ("General > Voltage Drop Calcs").
struct MenuCalculator {
    const CalculatorDescription& description;
    std::string path;
};
// Every calculator the menus carry, in their order.
std::vector<MenuCalculator> menuCalculators(const std::vector<Menu>& menus);
// The path to an item of a menu: its title, " > ", its text.
std::string menuPath(const Menu& menu, const MenuItem& item);

// The menu number followed by the item number, as decimal text ("11", "37", "411").
std::string choiceCode(MenuChoice choice);
// The item at that place, or nullptr where there is none or only a separator.
const MenuItem* menuItemAt(const std::vector<Menu>& menus, MenuChoice choice);

struct MenuEntry {
    std::string text;
    int accessKey = 1;  // 1-based position of the access-key letter in text
    EntryState state = EntryState::hidden;
    bool separator = false;
};

// The bar's table: entry [m][0] is title m, [m][n] item n of menu m (1-based). Titles are
// cut to 15 characters and items to 30; menus beyond 10 and items beyond 20 are left out.
struct MenuTable {
    MenuEntry entries[maxMenus + 1][maxMenuItems + 1];
    explicit MenuTable(const std::vector<Menu>& menus);
    // Number of items of menu m (up to the last non-hidden one).
    int itemCount(int m) const;
    int menuCount() const;
};

// Shows the bar and returns where the chosen item stands; Esc only starts the bar again.
// Besides the keys, a click on a title opens or closes its pull-down, on an item chooses it,
// and anywhere else is Esc.
MenuChoice selectFromMenuBar(Ui& ui, const std::vector<Menu>& menus);

// What the program says when its menu bar cannot fit the screen.
inline constexpr const char* menuBarTooWideMessage = "Menu bar longer than screen!  Cannot function!";

// Raised when the bar cannot fit the screen, after the message is shown; ends the program.
struct MenuBarTooWide : std::runtime_error {
    MenuBarTooWide() : std::runtime_error(menuBarTooWideMessage) {}
};

}  // namespace ampworks
