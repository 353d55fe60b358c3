// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/glyph.h"
#include "support/session.h"
#include "ui/key_hints.h"
#include "ui/pick_list.h"
#include "ui/screen_helpers.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

const std::string arrows = std::string(1, glyph::upArrow) + glyph::downArrow;

}  // namespace

// The hints the screens show, clicked at a word: the key it names, or the one key its part
// of the row names, or nothing.
TEST(KeyHints, TheKeyUnderAClick) {
    struct Case {
        std::string hint;
        std::string at;  // the click falls on the first character of this text
        std::optional<Key> key;
    };
    const auto none = std::nullopt;
    const std::string grid = arrows + ", Tab, Shift+Tab To Move     ESC = Abort     F2 = Calculate";
    const Case cases[] = {
        {grid, "F2", key::f2},
        {grid, "2 =", key::f2},
        {grid, "Calculate", key::f2},
        {grid, "= Calc", key::f2},
        {grid, "ESC", key::esc},
        {grid, "Abort", key::esc},
        {grid, arrows, key::up},
        {grid, std::string(1, glyph::downArrow), key::down},
        {grid, "Tab,", key::tab},
        {grid, "Shift", key::shiftTab},
        {grid, "+Tab", key::shiftTab},
        {grid, "Move", none},  // its part names four keys
        {grid, "     ESC", none},
        {"ESC = Quit    F2 = Circuit Type    F3 = Wire Type    F4 = Ambient Temp", "Wire", key::f3},
        {"ESC = Quit    F2 = Circuit Type    F3 = Wire Type    F4 = Ambient Temp", "Temp", key::f4},
        {"Press ESC For Menu         Space Bar For Help", "Help", key::space},
        {"Press ESC For Menu         Space Bar For Help", "Press", key::esc},
        {"Press ESC For Menu         Page Up, Page Down To Scroll", "Up,", key::pgUp},
        {"Press ESC For Menu         Page Up, Page Down To Scroll", "Page Down", key::pgDn},
        {"Press ESC For Menu         Page Up, Page Down To Scroll", "Scroll", none},
        {"Press ESC To Quit            PgDn To Scroll", "Scroll", key::pgDn},
        {"ENTER For Another Calculation       ESC To Quit", "Another", key::enter},
        {"ENTER For Another Calculation       ESC To Quit", "Quit", key::esc},
        {"Press ARROW keys To Move Selection Bar     ENTER To Select     ESC To Quit", "Bar", none},
        {"Press Any Key To Return", "Any", none},
        {arrows + ",  " + arrows + ",  Home,  End  To View Remaining Data         ESC To Return", "Home", key::home},
        {arrows + ",  " + arrows + ",  Home,  End  To View Remaining Data         ESC To Return", "End", key::end},
        {arrows + ",  " + arrows + ",  Home,  End  To View Remaining Data         ESC To Return", "View", none},
        {"F10 = Done   F1x   BF2   Ends   Escape", "F10", key::f10},
        {"F10 = Done   F1x   BF2   Ends   Escape", "Done", key::f10},
        {"F10 = Done   F1x   BF2   Ends   Escape", "F1x", none},
        {"F10 = Done   F1x   BF2   Ends   Escape", "BF2", none},
        {"F10 = Done   F1x   BF2   Ends   Escape", "Ends", none},
        {"F10 = Done   F1x   BF2   Ends   Escape", "Escape", none},
        {"esc to quit", "quit", key::esc},
    };
    for (const Case& c : cases) {
        Session s;
        drawStandardScreen(s.ui, "Title", c.hint);
        const std::string row = rowText(s.ui.screen, hintRow);
        const size_t at = row.find(c.at);
        ASSERT_NE(at, std::string::npos) << c.hint;
        EXPECT_EQ(hintKeyAt(s.ui.screen, hintRow, int(at) + 1), c.key) << c.hint << " at " << c.at;
    }
}

// Any screen's reading of keys gets the key named, and nothing where a window covers the
// row or off the hint row.
TEST(KeyHints, AClickOnTheHintRowIsTheKeyUnlessAWindowCoversIt) {
    Session s;
    drawStandardScreen(s.ui, "ESC = Quit", "ESC = Quit    F2 = Calculate");
    const int f2 = int(rowText(s.ui.screen, hintRow).find("F2")) + 1;
    s.press({clickAt(hintRow, f2), clickAt(hintRow, f2 + 5), clickAt(2, 36),
             pointerKey({hintRow, f2, PointerButton::right})});
    EXPECT_EQ(s.ui.readKey(), key::f2);
    EXPECT_EQ(s.ui.readKey(), key::f2);
    EXPECT_EQ(s.ui.readKey(), clickAt(2, 36));
    EXPECT_EQ(s.ui.readKey(), pointerKey({hintRow, f2, PointerButton::right}));

    // A list over the hint row: the click is the list's, here on its last entry.
    s.press(clickAt(hintRow, f2));
    std::vector<std::string> items(12, "Entry");
    EXPECT_EQ(pickList(s.ui, items, {.row = 12, .col = f2 - 3, .border = BorderStyle::single}), 12);
}

// A hint drawn on another row (the motor screen's row 23) takes clicks as the hint row does,
// until something else is drawn there; a line that is no hint takes none.
TEST(KeyHints, AHintOnAnotherRowTakesClicksWhileItStands) {
    Session s;
    drawStandardScreen(s.ui, "MOTOR CALCS", "F5 = Horsepower");
    showHint(s.ui, 23, "ESC = Quit    F4 = Voltage");
    centreLine(s.ui, 20, "Press F2 To Calculate");
    const int f4 = int(rowText(s.ui.screen, 23).find("F4")) + 1, quit = int(rowText(s.ui.screen, 23).find("Quit")) + 1;
    const int f2 = int(rowText(s.ui.screen, 20).find("F2")) + 1;
    s.press({clickAt(23, f4 + 6), clickAt(23, quit), clickAt(20, f2), clickAt(hintRow, 40)});
    EXPECT_EQ(s.ui.readKey(), key::f4);
    EXPECT_EQ(s.ui.readKey(), key::esc);
    EXPECT_EQ(s.ui.readKey(), clickAt(20, f2));
    EXPECT_EQ(s.ui.readKey(), key::f5);
    // The next screen's frame over it: row 23 is a divider again.
    drawCalculatorFrame(s.ui);
    s.press(clickAt(23, f4));
    EXPECT_EQ(s.ui.readKey(), clickAt(23, f4));
}
