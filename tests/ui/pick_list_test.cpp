// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/glyph.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/pick_list.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Runs pickList on scripted input and checks both its answer and what it leaves on the screen. A
// case queues its keys or clicks in a PickSession before it calls pick, because the list reads
// them until one of them ends it. Afterwards ui.screen is the screen as the call left it, while
// shown() still holds the picture from when the list was up, so a list that closed itself is
// examined there. Cases about restoring copy the screen first and compare cells once the window
// has gone.
constexpr std::uint8_t normalAttr = 0x07;
// The background sits in the high four bits and the text colour in the low four, so this is
// normalAttr with its colours swapped: 0x07 becomes 0x70.
constexpr std::uint8_t highlightAttr = 0x70;
// A shadow recolours a cell but keeps its character, so the shadow tests check the two separately.
constexpr std::uint8_t shadowAttr = 0x08;

// Numbering starts at 1, like the answers of pickList, so answer 3 means "Entry 3". The text
// length matters to the centring: "Entry 5" is 7 long, "Entry 12" is 8.
std::vector<std::string> numberedItems(int count, std::string_view stem = "Entry ") {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back(std::string(stem) + std::to_string(i));
    return items;
}

// A session that shows pick lists, over a busy screen when asked.
struct PickSession : Session {
    // Takes the close flag and the style as plain numbers and casts them, so cases can put them in
    // tables. Flag 0 leaves the window open after the answer, flag 1 closes it. In the cases here
    // style 1 is a single line with a shadow, 3 a single line without one, and 4 a double line.
    std::optional<int> pick(int row, int col, int closeFlag, int style, const std::vector<std::string>& items,
                            std::string title = "") {
        return pickList(ui, items,
                        {.row = row,
                         .col = col,
                         .close = PickClose(closeFlag),
                         .border = BorderStyle(style),
                         .title = std::move(title)});
    }
    // A busy screen under the list, so that a restore can be checked cell by cell.
    void drawBackground() {
        // The scheme has to be set before the drawing that uses it. 14 on 1 also differs from the
        // list's own colours, which lets a case see that the text colour came back.
        ui.scheme.textFore = 14;
        ui.scheme.textBack = 1;
        drawStandardScreen(ui, "Background Screen", "Hint Line");
        // Stays inside the frame, in rows 4 to 22 and columns 2 to 79. Each row gets its own
        // letter, 'e' in row 4 up to 'w' in row 22, so a block put back one row off would not
        // compare equal.
        for (int r = 4; r <= 22; ++r) {
            ui.screen.colour(r % 16, r % 8);
            ui.screen.printAt(r, 2, std::string(78, char('a' + r % 26)));
        }
        // The loop leaves the colour of row 22 set; this returns to the text colour before the
        // list opens.
        ui.textColour();
    }
};

}  // namespace

// A row or column of 0 means centred, each on its own: row 5 with column 0 fixes the top and
// centres across. Halves go to the even neighbour, which is why 10.5 gives 10 but 11.5 gives 12.
// Any other value places the border, and the interior starts one cell further in.
TEST(PickList, PlacesTheInteriorByRowColumnAndCentring) {
    struct Case {
        int row, col, count, longest;
        int top, left;  // expected interior corner
    } cases[] = {
        {0, 0, 10, 6, 8, 36},                        // 13 - 5 = 8; 40 - 4 = 36
        {0, 0, 5, 6, 10, 36},                        // 13 - 2.5 = 10.5 -> 10
        {0, 0, 3, 6, 12, 36},                        // 13 - 1.5 = 11.5 -> 12
        {0, 0, 4, 20, 11, 29},                       // 40 - 11 = 29
        {0, 0, 4, 21, 11, 28},                       // 40 - 11.5 = 28.5 -> 28
        {13, 2, 6, 10, 14, 3}, {5, 0, 2, 7, 6, 36},  // 40 - 4.5 = 35.5 -> 36
    };
    for (const Case& c : cases) {
        PickSession p;
        p.press(key::enter);
        // The short stem keeps the other entries at three characters at most ("E10"), so the first
        // entry, replaced next, sets the width.
        std::vector<std::string> items = numberedItems(c.count, "E");
        items[0] = std::string(size_t(c.longest), 'x');
        p.pick(c.row, c.col, 0, 3, items);
        const Screen& s = p.ui.screen;
        // The interior is the longest entry plus a blank on either side: with longest 6 and left
        // 36 it ends at column 43, and the border stands on 35 and 44.
        const int bottom = c.top + c.count - 1, right = c.left + c.longest + 1;
        SCOPED_TRACE("row " + std::to_string(c.row) + " col " + std::to_string(c.col) + " count " +
                     std::to_string(c.count) + " longest " + std::to_string(c.longest));
        EXPECT_EQ(s.at(c.top - 1, c.left - 1).ch, std::uint8_t(glyph::singleTopLeft));
        EXPECT_EQ(s.at(bottom + 1, right + 1).ch, std::uint8_t(glyph::singleBottomRight));
        // Entry i: one blank, the text padded to longest + 1.
        EXPECT_EQ(rowText(s, c.top, c.left, right), " " + items[0] + " ");
        // Both ends are checked because the bar covers the padding blanks as well as the text.
        EXPECT_EQ(s.at(c.top, c.left).attr, highlightAttr);
        EXPECT_EQ(s.at(c.top, right).attr, highlightAttr);
        EXPECT_EQ(rowText(s, bottom, c.left, right),
                  " " + items.back() + std::string(size_t(c.longest + 1) - items.back().size(), ' '));
        // Each case has at least two entries, so the last one is never the highlighted first.
        EXPECT_EQ(s.at(bottom, c.left).attr, normalAttr);
    }
}

TEST(PickList, RowThirteenColumnTwoPutsTheTextAtColumnFour) {
    PickSession p;
    p.press(key::enter);
    p.pick(13, 2, 0, 1, {"First", "Second"});
    const Screen& s = p.ui.screen;
    EXPECT_EQ(s.at(13, 2).ch, std::uint8_t(glyph::singleTopLeft));
    EXPECT_EQ(s.at(14, 2).ch, std::uint8_t(glyph::singleVertical));
    EXPECT_EQ(s.at(14, 3).ch, ' ');
    EXPECT_EQ(rowText(s, 14, 4, 8), "First");
    EXPECT_EQ(rowText(s, 15, 4, 9), "Second");
}

// All twelve entries are on the screen at once, so PgUp and PgDn go straight to the first and last
// entry.
TEST(PickList, KeysMoveTheHighlightWithoutWrapping) {
    using namespace ampworks::test::key;
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::optional<int> chosen;  // nothing after Esc
    } cases[] = {
        {"enter at once", {enter}, 1},
        {"down", {down, enter}, 2},
        {"up on the first entry", {up, up, enter}, 1},
        {"down then up", {down, down, up, enter}, 2},
        {"end", {end, enter}, 12},
        {"page down", {pgDn, enter}, 12},
        {"down on the last entry", {end, down, down, enter}, 12},
        {"home", {end, home, enter}, 1},
        {"page up", {down, down, pgUp, enter}, 1},
        {"eleven downs", {down, down, down, down, down, down, down, down, down, down, down, enter}, 12},
        // Typed letters with the codes of Up, Down, End, PgDn, Home are no arrows.
        {"typed H P O Q G",
         {down, ordinaryKey('H'), ordinaryKey('P'), ordinaryKey('O'), ordinaryKey('Q'), ordinaryKey('G'), enter},
         2},
        {"other keys ignored",
         {tab, shiftTab, left, right, space, ordinaryKey('a'), f1, f10, extendedKey(keys::enter),
          extendedKey(keys::esc),  // Enter's and Esc's codes as extended keys
          down, enter},
         2},
        {"esc", {esc}, std::nullopt},
        {"esc after moving", {end, up, esc}, std::nullopt},
    };
    for (const Case& c : cases) {
        PickSession p;
        p.press(c.keys);
        EXPECT_EQ(p.pick(0, 0, 1, 1, numberedItems(12)), c.chosen) << c.name;
        // Nothing may be left in the queue: ignored keys are read and dropped, and the key that
        // ends the list is the last one in each script.
        EXPECT_EQ(p.pending(), 0) << c.name;
        EXPECT_EQ(p.beeps(), 0) << c.name;
    }
}

TEST(PickList, OnlyTheHighlightedRowIsBlackOnGrey) {
    PickSession p;
    p.press({key::down, key::down, key::enter});
    p.pick(0, 0, 1, 3, numberedItems(5));  // interior rows 10..14
    // Close flag 1 has already taken the list off ui.screen, so the picture is read from shown().
    // Two downs put the bar on entry 3, which is row 12.
    const Screen& shown = p.shown();
    for (int r = 10; r <= 14; ++r) {
        const std::uint8_t want = r == 12 ? highlightAttr : normalAttr;
        for (int c = 36; c <= 44; ++c) EXPECT_EQ(shown.at(r, c).attr, want) << r << "," << c;
        // The bar stops at the interior; the border beside it keeps its colour.
        EXPECT_EQ(shown.at(r, 35).attr, normalAttr) << r;
    }
    EXPECT_FALSE(shown.cursorVisible());
}

TEST(PickList, CloseFlagDecidesWhetherTheScreenComesBack) {
    for (int closeFlag : {0, 1}) {
        PickSession p;
        p.drawBackground();
        const Screen before = p.ui.screen;
        p.press({key::down, key::enter});
        EXPECT_EQ(p.pick(0, 0, closeFlag, 1, numberedItems(7), "Title"), 2);
        if (closeFlag == 1) {
            // Compares cells only, since the current colour is checked separately below.
            EXPECT_EQ(p.ui.screen.cells(), before.cells());
            EXPECT_TRUE(p.ui.windows.open.empty());
        } else {
            EXPECT_EQ(p.ui.screen.cells(), p.shown().cells());
            EXPECT_EQ(p.ui.windows.open.size(), 1u);
        }
        // Whatever happened, the colour is the scheme's text colour again.
        EXPECT_EQ(p.ui.screen.attr(), makeAttr(14, 1)) << closeFlag;
    }
}

// The form holds number 1, so the list must open as 2 and stay above it as a modal window. With
// close flag 0 even Esc leaves the list open, which lets the case close the two windows itself,
// one by one.
TEST(PickList, TakesTheNextFreeWindowNumberAboveAForm) {
    PickSession p;
    p.drawBackground();
    const Screen before = p.ui.screen;
    WindowSpec form;
    form.number = 1;
    form.top = 5, form.left = 5, form.bottom = 20, form.right = 70;
    openWindow(p.ui, form);
    const Screen withForm = p.ui.screen;
    p.press(key::esc);
    p.pick(0, 0, 0, 1, numberedItems(3));
    ASSERT_EQ(p.ui.windows.open.size(), 2u);
    EXPECT_EQ(p.ui.windows.open.back().win.number, 2);
    EXPECT_TRUE(p.ui.windows.open.back().win.modal);
    // Closed in the reverse order of opening, so that each step can be compared with a screen
    // copied earlier: first the form alone, then the bare background. Number 0 closes the window
    // still open.
    closeWindow(p.ui, 2);
    EXPECT_EQ(p.ui.screen.cells(), withForm.cells());
    closeWindow(p.ui, 0);
    EXPECT_EQ(p.ui.screen.cells(), before.cells());
}

TEST(PickList, ShadowAtTheScreenEdgeIsClipped) {
    PickSession p;
    p.drawBackground();
    const Screen before = p.ui.screen;
    // Longest entry 10: interior 68..79, border on 67 and 80; rows 21..23, bottom border on 24.
    p.press(key::enter);
    // The right border lands on column 80, so the part of the shadow beside the window falls off
    // the screen and only the row below is left to check.
    p.pick(20, 67, 0, 1, {"0123456789", "b", "c"});
    const Screen& s = p.ui.screen;
    EXPECT_EQ(s.at(20, 80).ch, std::uint8_t(glyph::singleTopRight));
    EXPECT_EQ(s.at(24, 80).ch, std::uint8_t(glyph::singleBottomRight));
    // The shadow row below the border runs from the interior's second column to the edge.
    EXPECT_EQ(s.at(25, 68), before.at(25, 68));
    for (int c = 69; c <= 80; ++c) {
        EXPECT_EQ(s.at(25, c).attr, shadowAttr) << c;
        EXPECT_EQ(s.at(25, c).ch, before.at(25, c).ch) << c;
    }
    closeWindow(p.ui, 0);
    EXPECT_EQ(p.ui.screen.cells(), before.cells());
}

TEST(PickList, ShadowBesideAndBelowTheWindow) {
    PickSession p;
    p.drawBackground();
    const Screen before = p.ui.screen;
    p.press(key::enter);
    p.pick(5, 10, 0, 1, {"abc", "def"});  // border rows 5..8, columns 10..16
    const Screen& s = p.ui.screen;
    for (int r = 5; r <= 9; ++r)
        for (int c = 17; c <= 18; ++c) {
            // The shadow is two columns wide and starts one row below the top border, so row 5
            // stays clear.
            const bool shaded = r >= 6;
            EXPECT_EQ(s.at(r, c).attr == shadowAttr, shaded) << r << "," << c;
            EXPECT_EQ(s.at(r, c).ch, before.at(r, c).ch) << r << "," << c;
        }
    // Below the window the shadow is shifted two columns right: it runs from 12, not 10, to 18,
    // two past the border at 16.
    for (int c = 10; c <= 19; ++c) EXPECT_EQ(s.at(9, c).attr == shadowAttr, c >= 12 && c <= 18) << c;
    EXPECT_EQ(s.at(6, 19), before.at(6, 19));

    // The same list in style 3: two cells that style 1 shades must keep the background.
    PickSession plain;
    plain.drawBackground();
    plain.press(key::enter);
    plain.pick(5, 10, 0, 3, {"abc", "def"});
    EXPECT_EQ(plain.ui.screen.at(9, 12), before.at(9, 12));
    EXPECT_EQ(plain.ui.screen.at(6, 17), before.at(6, 17));
}

TEST(PickList, BorderStylesAndTitle) {
    PickSession p;
    p.press(key::enter);
    // Interior 32..46 (width 15); " Pick One " (10) starts at 32 + int(7.5 - 5) - 1 = 33.
    p.pick(0, 0, 0, 4, {"Alpha", "Bravo Charlie", "Delta"}, "Pick One");
    const Screen& s = p.ui.screen;
    EXPECT_EQ(rowText(s, 11, 31, 47), "\xC9\xCD Pick One \xCD\xCD\xCD\xCD\xBB");
    // The bright colour takes in the blank on each side of the title, while the border keeps the
    // normal one.
    for (int c = 33; c <= 42; ++c) EXPECT_EQ(s.at(11, c).attr, 0x0F) << c;
    EXPECT_EQ(s.at(11, 31).attr, normalAttr);
    EXPECT_EQ(rowText(s, 15, 31, 47), "\xC8" + std::string(15, '\xCD') + "\xBC");
}

TEST(PickList, UnshowableListCountsAsEsc) {
    PickSession p;
    p.press(key::enter);
    EXPECT_EQ(p.pick(22, 0, 1, 1, numberedItems(5)), std::nullopt);  // bottom row 27
    // The Enter is still queued: a list that does not fit gives up before it reads a key.
    EXPECT_EQ(p.pending(), 1);
    EXPECT_EQ(p.pick(0, 0, 1, 1, {}), std::nullopt);
}

TEST(PickList, GoldenOverAFramedScreen) {
    PickSession p;
    p.ui.scheme.textFore = 7;
    p.ui.scheme.textBack = 0;
    drawStandardScreen(p.ui, "Framed Screen", "Hint");
    p.press({key::down, key::enter});
    p.pick(0, 0, 0, 1, {"Alpha", "Bravo Charlie", "Delta"}, "Pick One");
    const Screen& s = p.shown();
    EXPECT_EQ(rowText(s, 12, 32, 46), " Alpha         ");
    EXPECT_EQ(rowText(s, 13, 32, 46), " Bravo Charlie ");
    EXPECT_EQ(s.at(13, 32).attr, highlightAttr);
    EXPECT_EQ(s.at(12, 32).attr, normalAttr);
    EXPECT_TRUE(matchesGolden("pick_list_framed", s));
}

// The list of the golden above (interior rows 12-14, columns 32-46, border around it): the
// same choice and the same screen by pointer as by keys, whatever mix brought it there.
TEST(PickListPointer, ClicksAndWheelAgainstTheGolden) {
    // Row 20, column 5 is outside the list. Turning the wheel there still moves the bar and does
    // not count as a click outside.
    const Key wheelUp = pointerKey({20, 5, PointerButton::wheelUp});
    const Key wheelDown = pointerKey({20, 5, PointerButton::wheelDown});
    struct Case {
        const char* what;
        std::vector<Key> script;
        int chosen;
    } cases[] = {
        {"a click on the entry", {clickAt(13, 40)}, 2},
        {"on its first cell", {clickAt(13, 32)}, 2},
        {"on its last cell", {clickAt(13, 46)}, 2},
        {"the wheel, no wrap-round at either end", {wheelUp, wheelDown, wheelDown, wheelDown, wheelUp, key::enter}, 2},
        {"the border, the title and other buttons do nothing",
         {clickAt(11, 31), clickAt(11, 40), clickAt(15, 47), pointerKey({12, 35, PointerButton::right}), key::down,
          key::enter},
         2},
        {"keys, then a click", {key::down, key::down, clickAt(13, 33)}, 2},
    };
    // Each script ends on entry 2, the one highlighted in the golden. For the wheel the bar goes
    // 1, 1, 2, 3, 3, 2 before Enter.
    for (const Case& c : cases) {
        PickSession p;
        p.ui.scheme.textFore = 7;
        p.ui.scheme.textBack = 0;
        drawStandardScreen(p.ui, "Framed Screen", "Hint");
        p.press(c.script);
        EXPECT_EQ(p.pick(0, 0, 0, 1, {"Alpha", "Bravo Charlie", "Delta"}, "Pick One"), c.chosen) << c.what;
        // A click on an entry chooses it at once, with no Enter after it.
        EXPECT_EQ(p.pending(), 0) << c.what;
        EXPECT_TRUE(matchesGolden("pick_list_framed", p.ui.screen)) << c.what;
    }
}

TEST(PickListPointer, AClickOutsideIsEsc) {
    // Beside the border, on the shadow, far away, and on the hint row.
    for (const Key click : {clickAt(12, 30), clickAt(13, 48), clickAt(16, 40), clickAt(2, 2), clickAt(24, 40)}) {
        PickSession p;
        p.drawBackground();
        // Takes all 25 rows and 80 columns, so a trace left anywhere, shadow included, shows up.
        const ScreenBlock before = saveScreenBlock(p.ui, 1, 1, 25, 80);
        p.press(click);
        EXPECT_EQ(p.pick(0, 0, 1, 1, {"Alpha", "Bravo Charlie", "Delta"}), std::nullopt);
        EXPECT_EQ(saveScreenBlock(p.ui, 1, 1, 25, 80).cells, before.cells);
    }
}
