// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "shell/shell.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/menu_bar.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Runs the main menu's bar on a cleared screen with the session's keys and returns the
// choice code, or "" when the keys ran out first.
std::string mainMenuChoice(Session& s) {
    // Stays empty unless selectFromMenuBar returns: when the scripted keys run out, the run ends
    // before the assignment is reached.
    std::string code;
    s.ui.textColour();
    s.ui.screen.clear();
    s.run([&](Ui& ui) { code = choiceCode(selectFromMenuBar(ui, mainMenu())); });
    return code;
}

}  // namespace

// Entries are indexed by menu and item, both counted from 1, with index 0 of a menu holding its
// title. Separators take a place of their own, so General's count of 7 includes the ones at 4 and
// 6, and Reference's 11 the ones at 4, 7 and 10.
TEST(MenuEntries, AccessKeysAndSeparatorsFromTheMenuTree) {
    const MenuTable t(mainMenu());
    EXPECT_EQ(t.menuCount(), 7);
    EXPECT_EQ(t.itemCount(3), 7);
    EXPECT_EQ(t.itemCount(4), 11);
    EXPECT_EQ(t.entries[3][3].text, "Junction, Pull Box -Angle Or U");
    // An access key is a position in the text counted from 1, not a character. This text is
    // exactly 30 characters long, so 30 is its final U.
    EXPECT_EQ(t.entries[3][3].accessKey, 30);  // its first capital U is its last letter
    EXPECT_EQ(t.entries[3][1].text, "Device Box Fill");
    // The B of Box is the eighth character, which is why the letter b picks this item rather than
    // d for Device.
    EXPECT_EQ(t.entries[3][1].accessKey, 8);
    EXPECT_TRUE(t.entries[3][4].separator);
    EXPECT_EQ(t.entries[3][5].accessKey, 9);  // the O of Operate, not the o of Cost
    EXPECT_EQ(t.entries[4][1].accessKey, 1);
    EXPECT_EQ(t.entries[4][2].text, "Standard Pull & Junction Boxes");
    // Exactly the longest text the table keeps, so it must come through uncut.
    EXPECT_EQ(t.entries[4][2].text.size(), 30u);
    EXPECT_EQ(t.entries[7][1].text, "Quit Ampworks");
}

TEST(MenuEntries, TextsAreCutAndEntriesBeyondTheTableIgnored) {
    // Built to overflow each limit: the first menu gets 1 + 25 = 26 items and a 31-character item
    // text, and twelve more menus make 13 in all.
    std::vector<Menu> menus(1);
    menus[0].title = "A title longer than fifteen";
    menus[0].items.push_back({"123456789012345678901234567890X"});
    for (int i = 0; i < 25; ++i) menus[0].items.push_back({"Item"});
    for (int i = 0; i < 12; ++i) menus.push_back({"Menu", {{"Item"}}});
    // Marks the thirteenth menu. If the table had room for it, the last check below would read
    // this text instead of "Item".
    menus.back().items[0].text = "Too far";
    const MenuTable t(menus);
    EXPECT_EQ(t.entries[1][0].text, "A title longer ");
    EXPECT_EQ(t.entries[1][1].text, "123456789012345678901234567890");
    EXPECT_EQ(t.itemCount(1), maxMenuItems);
    EXPECT_EQ(t.menuCount(), maxMenus);
    EXPECT_EQ(t.entries[maxMenus][1].text, "Item");
}

// Choice codes follow from where an item stands, separators counted.
TEST(MenuEntries, ChoiceCodesAndItemsByPlace) {
    const std::vector<Menu> menus = mainMenu();
    // The code is the menu number followed by the item number, written without a gap: 4 and 11
    // give "411".
    EXPECT_EQ(choiceCode({4, 11}), "411");
    EXPECT_EQ(menuItemAt(menus, {3, 7})->text, "Voltage Drop Calcs");
    EXPECT_EQ(menuItemAt(menus, {4, 11})->text, "Underground Cover Requirements");
    EXPECT_EQ(menuItemAt(menus, {7, 1})->text, "Quit Ampworks");
    struct Place {
        int menu, item;
    };
    // separators (34, 36, 44, 47, 410) and places beyond the menus hold no item
    for (Place p : {Place{3, 4}, Place{3, 6}, Place{4, 4}, Place{4, 7}, Place{4, 10}, Place{3, 8}, Place{8, 1},
                    Place{0, 1}, Place{1, 0}})
        EXPECT_EQ(menuItemAt(menus, {p.menu, p.item}), nullptr) << p.menu << "," << p.item;
}

// Every item of the main menu, reached by pull-down letter keys.
TEST(MenuBar, ChoiceCodesOfEveryItem) {
    struct Case {
        const char* keys;
        const char* code;
    };
    // In each pair the first letter opens a pull-down from the bar and the second chooses in it.
    // The codes jump over 34, 36, 44, 47 and 410, which are separators. "gu" gives 33 because that
    // item answers to the U at its end, not to its first letter.
    const Case cases[] = {
        {"ll", "11"},  {"mm", "21"}, {"gb", "31"}, {"gs", "32"}, {"gu", "33"}, {"go", "35"}, {"gd", "37"},
        {"rm", "41"},  {"rp", "42"}, {"rf", "43"}, {"re", "45"}, {"rg", "46"}, {"rk", "48"}, {"rt", "49"},
        {"ru", "411"}, {"pc", "51"}, {"pp", "52"}, {"sc", "61"}, {"sm", "62"}, {"qq", "71"},
    };
    for (const Case& c : cases) {
        Session m;
        m.type(c.keys);
        EXPECT_EQ(mainMenuChoice(m), c.code) << "keys " << c.keys;
        // Both letters must have been used up: a choice made already on the first one would leave
        // the second waiting.
        EXPECT_EQ(m.pending(), 0) << "keys " << c.keys;
    }
}

TEST(MenuBar, ArrowsEnterAndWrapRound) {
    struct Case {
        std::vector<Key> keys;
        const char* code;
    };
    using namespace ampworks::test::key;
    // Enter or Down on the bar opens the pull-down with its first item marked. In the third case
    // two Rights reach General, the first Down opens it on item 1, and three more go to 2, 3 and
    // then 5, since 4 is a separator. In the seventh, seven Rights pass all seven titles and end
    // on Lighting again. In "62", Down opens Lighting, two Lefts carry the open pull-down through
    // Quit to Setup, and Down marks its second item.
    const Case cases[] = {
        {{enter, enter}, "11"},
        {{down, enter}, "11"},
        {{right, right, down, down, down, down, enter}, "35"},  // separators skipped
        {{right, right, down, up, enter}, "37"},                // up from the first wraps to the last
        {{right, right, right, down, up, down, enter}, "41"},   // down from the last wraps to the first
        {{left, enter, enter}, "71"},                           // left from Lighting wraps to Quit
        {{right, right, right, right, right, right, right, enter, enter}, "11"},
        {{down, right, enter}, "21"},  // right moves the open pull-down
        {{down, left, left, down, enter}, "62"},
        {{ordinaryKey('g'), esc, enter, enter}, "11"},  // Esc goes back to Lighting
        {{ordinaryKey('R'), ordinaryKey('U')}, "411"},  // capitals work too
        {{up, space, f1, enter, enter}, "11"},
    };
    for (const Case& c : cases) {
        Session m;
        m.press(c.keys);
        EXPECT_EQ(mainMenuChoice(m), c.code);
    }
}

TEST(MenuBar, LettersSearchFromTheCurrentEntry) {
    Session m;
    // "q" inside Lighting is ignored; Esc, then "q" opens Quit and "q" chooses.
    m.type("lq").press(key::esc).type("qq");
    EXPECT_EQ(mainMenuChoice(m), "71");

    // With Reference open, "g" from "Equipment..." finds Grounding Electrode.
    Session g;
    // Reference opens on item 1; three Downs mark 2, 3 and 5, skipping the separator at 4. The
    // search for g then goes on from there to item 6.
    g.type("r").press({key::down, key::down, key::down}).type("g");
    EXPECT_EQ(mainMenuChoice(g), "46");
}

TEST(MenuBar, ChoosingRestoresTheScreenAndBlanksRowsOneAnd25) {
    Session m;
    m.ui.screen.clear();
    m.type("gd");
    EXPECT_EQ(mainMenuChoice(m), "37");
    EXPECT_EQ(rowText(m.ui.screen, 1), std::string(80, ' '));
    EXPECT_EQ(rowText(m.ui.screen, 25), std::string(80, ' '));
    // The helper clears the screen before the bar is drawn, so what the pull-down covered was
    // blank and has to be blank again once the choice is made.
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(rowText(m.ui.screen, r), std::string(80, ' ')) << r;
    // This cell lay inside General's pull-down, so the colours must come back as well as the
    // characters.
    EXPECT_EQ(m.ui.screen.at(5, 20).attr, makeAttr(7, 0));
}

TEST(MenuBar, TitlesStartAtTheirColumns) {
    Session m;
    // With no keys the run ends at once and the choice is empty; only the bar left on the screen
    // matters here.
    mainMenuChoice(m);
    const Screen& s = m.shown();
    // Each title starts two columns after the previous one ends, leaving a blank on either side of
    // both: Lighting takes columns 3 to 10, so Motor starts at 3 + 8 + 2 = 13, and General at 13 +
    // 5 + 2 = 20.
    const std::pair<int, const char*> titles[] = {{3, "Lighting"},   {13, "Motor"},       {20, "General"},
                                                  {29, "Reference"}, {40, "Pipe & Wire"}, {53, "Setup"},
                                                  {60, "Quit"}};
    // The last column given to rowText is included, hence the minus one.
    for (auto [col, text] : titles) EXPECT_EQ(rowText(s, 1, col, col + int(strlen(text)) - 1), text);
    // Cursor on Lighting: one blank either side in cursor colours, its key letter brighter.
    EXPECT_EQ(s.at(1, 2).attr, makeAttr(7, 0));
    EXPECT_EQ(s.at(1, 3).attr, makeAttr(15, 0));
    EXPECT_EQ(s.at(1, 4).attr, makeAttr(7, 0));
    EXPECT_EQ(s.at(1, 11).attr, makeAttr(7, 0));
    EXPECT_EQ(s.at(1, 12).attr, makeAttr(0, 7));
    EXPECT_EQ(s.at(1, 13).attr, makeAttr(15, 7));
    EXPECT_EQ(s.at(1, 14).attr, makeAttr(0, 7));
}

TEST(MenuBar, TooWideEndsWithAMessage) {
    Session s;
    // Even with the titles cut to 15 characters, six of them with two blanks each need 6 * 17 =
    // 102 columns, more than the 80 of a row.
    const std::vector<Menu> menus(6, Menu{"A long menu title", {{"x"}}});
    // The beep and the message come before the exception leaves the call, so both can still be
    // checked after it.
    EXPECT_THROW(selectFromMenuBar(s.ui, menus), MenuBarTooWide);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(rowText(s.ui.screen, 1, 1, 46), "Menu bar longer than screen!  Cannot function!");
}

// The main screen and every pull-down, as golden screens.
TEST(MenuBarGolden, MainScreenAndPullDowns) {
    struct Case {
        const char* name;
        const char* keys;
        ColourScheme scheme;
    };
    const Case cases[] = {
        {"main_mono", "", monoPreset},           {"main_colour", "", colourPreset},
        {"pulldown_lighting", "l", monoPreset},  {"pulldown_motor", "m", monoPreset},
        {"pulldown_general", "g", monoPreset},   {"pulldown_reference", "r", monoPreset},
        {"pulldown_pipe_wire", "p", monoPreset}, {"pulldown_setup", "s", monoPreset},
        {"pulldown_quit", "q", monoPreset},      {"pulldown_reference_colour", "r", colourPreset},
    };
    for (const Case& c : cases) {
        Session s;
        // The session starts in the mono colours. Choosing Setup's item by its letter c switches
        // to colour and comes back to the bar, so the case's own keys start from the same place
        // under either scheme.
        if (c.scheme == colourPreset) s.type("sc");
        s.type(c.keys);
        // The shell runs until the keys are used up; the golden screen is compared with what stood
        // there at that moment.
        s.run([&](Ui& ui) { runShell(ui); });
        EXPECT_TRUE(matchesGolden(c.name, s.shown())) << c.name;
    }
}

// Pointing does what the keys do: the same choices, the same screens.
TEST(MenuBarPointer, ClicksOnTitlesAndItemsChoose) {
    // Items stand from row 3 down, below the border in row 2, so item n is on row n + 2: a click
    // on row 9 in General is item 7, and row 13 in Reference is item 11. In the case of clicks
    // that do nothing, the pull-down has to stay open through all of them, for the last click, on
    // row 7, to choose item 5.
    struct Case {
        const char* what;
        std::vector<Key> script;
        std::string code;
    } cases[] = {
        {"General, Voltage Drop Calcs", {clickAt(1, 20), clickAt(9, 22)}, "37"},
        {"the blank after a title is the title", {clickAt(1, 27), clickAt(9, 40)}, "37"},
        {"Quit, its item", {clickAt(1, 62), clickAt(3, 60)}, "71"},
        {"Reference, its last item", {clickAt(1, 29), clickAt(13, 30)}, "411"},
        {"another title while one is open", {clickAt(1, 3), clickAt(1, 13), clickAt(3, 14)}, "21"},
        {"a separator, a border and the wheel do nothing",
         {clickAt(1, 20), clickAt(6, 22), clickAt(5, 18), clickAt(2, 25), pointerKey({3, 22, PointerButton::wheelDown}),
          pointerKey({3, 22, PointerButton::right}), clickAt(7, 22)},
         "35"},
        {"keys after a click", {clickAt(1, 40), extendedKey(keys::down), ordinaryKey(keys::enter)}, "52"},
        {"a click elsewhere is Esc: the bar starts again on Lighting",
         {clickAt(1, 40), clickAt(12, 70), ordinaryKey(keys::enter), ordinaryKey(keys::enter)},
         "11"},
        {"a second click on the open title closes it, the cursor stays",
         {clickAt(1, 20), clickAt(1, 20), extendedKey(keys::down), ordinaryKey(keys::enter)},
         "31"},
    };
    for (const Case& c : cases) {
        Session m;
        m.press(c.script);
        EXPECT_EQ(mainMenuChoice(m), c.code) << c.what;
        // Clicks that do nothing must still be taken from the queue, so none may be left over.
        EXPECT_EQ(m.pending(), 0) << c.what;
    }
}

// The names are those of the golden screens made with keys, so a clicked path has to end on the
// same cells as the keyed one. Closing a pull-down by a second click on Lighting, or by a click
// elsewhere, must give the untouched main screen.
TEST(MenuBarPointerGolden, ClickedScreensMatchTheKeyedOnes) {
    struct Case {
        const char* name;
        std::vector<Key> script;
    } cases[] = {
        {"pulldown_general", {clickAt(1, 20)}},
        {"pulldown_quit", {clickAt(1, 3), clickAt(1, 61)}},
        {"pulldown_reference", {clickAt(1, 30), clickAt(6, 30)}},  // on a separator
        {"main_mono", {clickAt(1, 3), clickAt(1, 3)}},
        {"main_mono", {clickAt(1, 53), clickAt(20, 40)}},
        {"main_mono", {clickAt(25, 1)}},
    };
    for (const Case& c : cases) {
        Session s;
        s.press(c.script);
        s.run([&](Ui& ui) { runShell(ui); });
        EXPECT_TRUE(matchesGolden(c.name, s.shown())) << c.name;
    }
}
