#pragma once
#include <string>
#include <vector>

namespace ampworks {

struct Ui;

enum class EntryState { hidden, enabled, disabled, checked };

constexpr int maxMenus = 10;
constexpr int maxMenuItems = 20;
constexpr int maxTitleLength = 15;
constexpr int maxItemLength = 30;

struct MenuEntry {
    std::string text;
    int accessKey = 1;  // 1-based position of the access-key letter in text
    EntryState state = EntryState::hidden;
};

// The menu table: entry [m][0] is title m, [m][n] item n of menu m (1-based).
struct MenuTable {
    MenuEntry entries[maxMenus + 1][maxMenuItems + 1];
    void hideAll();
    // Number of items of menu m (up to the last non-hidden one).
    int itemCount(int m) const;
    int menuCount() const;
};

// Fills the table from titles and the flat definition list ("@" ends a menu, "-" is a
// separator, the letter before "/" is the access key).
void buildMenuEntries(MenuTable& table, const std::vector<std::string>& titles, const std::vector<std::string>& items,
                      EntryState state);

// Shows the bar and returns the choice code ("11", "37", "411") of the chosen item. Besides
// the keys, a click on a title opens or closes its pull-down, on an item chooses it, and
// anywhere else is Esc.
std::string selectFromMenuBar(Ui& ui, const std::vector<std::string>& titles, const std::vector<std::string>& items,
                              EntryState state);

// What the program says when its menu bar cannot fit the screen.
inline constexpr const char* menuBarTooWideMessage = "Menu bar longer than screen!  Cannot function!";

// Raised when the bar cannot fit the screen, after the message is shown; ends the program.
struct MenuBarTooWide {
    const char* what() const noexcept { return menuBarTooWideMessage; }
};

}  // namespace ampworks
