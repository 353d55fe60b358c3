// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "console/glyph.h"
#include "pipewire/selection_popups.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Texts with '~' standing for the degree sign.
std::string deg(std::string s) {
    // One character replaces one character, so the length is kept and the column counts of the
    // expected texts hold.
    for (char& c : s)
        if (c == '~') c = glyph::degree;
    return s;
}

// A session over a framed screen in grey on black, where a calculator would call a popup.
struct PopupSession : Session {
    PopupSession() {
        // The colours must be set before the frame is drawn, because the attribute checks and the
        // golden screens below rest on grey on black.
        ui.scheme.textFore = 7;
        ui.scheme.textBack = 0;
        drawStandardScreen(ui, "Framed Screen", "Hint");
    }
    // Moves down to item k and takes it.
    void choose(int k) {
        // Keys are queued ahead, so this has to be called before the popup function. The highlight
        // starts on item 1, so item k takes k - 1 Downs.
        for (int i = 1; i < k; ++i) press(key::down);
        press(key::enter);
    }
};

}  // namespace

TEST(SelectAmbientTemperature, EveryItem) {
    struct Case {
        int bound;
        const char* item;
        const char* text;
    } cases[] = {
        {25, "21-25~C     =      70-77~F", "21-25~C  =   70-77~F"},
        {30, "26-30~C     =      79-86~F", "26-30~C  =   79-86~F"},
        {35, "31-35~C     =      88-95~F", "31-35~C  =   88-95~F"},
        {40, "36-40~C     =     97-104~F", "36-40~C  =  97-104~F"},
        {45, "41-45~C     =    106-113~F", "41-45~C  = 106-113~F"},
        {50, "46-50~C     =    115-122~F", "46-50~C  = 115-122~F"},
        {55, "51-55~C     =    124-131~F", "51-55~C  = 124-131~F"},
        {60, "56-60~C     =    133-140~F", "56-60~C  = 133-140~F"},
        {70, "61-70~C     =    142-158~F", "61-70~C  = 142-158~F"},
        {80, "71-80~C     =    160-176~F", "71-80~C  = 160-176~F"},
    };
    for (int k = 1; k <= 10; ++k) {
        const Case& c = cases[k - 1];
        PopupSession ch;
        // Taken before the popup opens, to compare with the screen after it has closed.
        const Screen before = ch.ui.screen;
        ch.choose(k);
        // Column 0 leaves the placing to the popup. With its shadow the box covers columns 25 to
        // 56, which leaves 24 columns free on each side.
        const auto choice = selectAmbientTemperature(ch.ui, 11, 0);
        ASSERT_TRUE(choice) << k;
        EXPECT_EQ(choice->upperBound, c.bound) << k;
        EXPECT_EQ(choice->text, deg(c.text)) << k;
        // The returned text is spaced more tightly than the item in the list: 20 characters, the
        // width of the ambient box on the selector form.
        EXPECT_EQ(choice->text.size(), 20u) << k;
        EXPECT_EQ(choice->range, k);
        // All items are 26 long: interior 26..53 between borders on 25 and 54, row 11 + k.
        const Screen& shown = ch.shown();
        // shown() keeps the screen as it was when the last key was read, so the popup is still
        // visible there although it has closed. Columns 25 to 54 are 30 cells: two borders, two
        // blanks and the 26 characters of the item.
        EXPECT_EQ(rowText(shown, 11 + k, 25, 54),
                  std::string(1, glyph::singleVertical) + " " + deg(c.item) + " " + glyph::singleVertical)
            << k;
        // ui.screen, unlike shown(), is the live screen, and the closed popup must have put back
        // each cell it covered.
        EXPECT_EQ(ch.ui.screen.cells(), before.cells()) << k;
    }
}

TEST(SelectCircuitType, EveryItem) {
    struct Case {
        const char* text;
        float derating;
        int conductors;
    } cases[] = {
        {"Single Phase 2 Wire (2 phase conductors or phase & neutral)", 1.0f, 2},
        {"Single Phase 3 Wire (2 phase conductors & neutral)", 1.0f, 3},
        {"Single Phase 3 Wire (2 phase & neutral from 4 wire Y system)", 0.8f, 3},
        {"3 Phase 3 Wire Cct. (3 phase conductors)", 1.0f, 3},
        {"3 Phase 4 Wire Y Cct. (3 phase & neutral)", 1.0f, 4},
        {"3 Phase 4 Wire Y Circuit With Majority Of Load Being Harmonic", 0.8f, 4},
    };
    for (int k = 1; k <= 6; ++k) {
        const Case& c = cases[k - 1];
        PopupSession ch;
        ch.choose(k);
        const auto choice = selectCircuitType(ch.ui, 13, 2);
        ASSERT_TRUE(choice) << k;
        EXPECT_EQ(choice->text, c.text) << k;
        EXPECT_FLOAT_EQ(choice->derating, c.derating) << k;
        // The code is the item's position in the list, and the selector tests use it as the
        // circuit number. Reordering the items would change its meaning.
        EXPECT_EQ(choice->code, k);
        EXPECT_EQ(choice->conductors, c.conductors) << k;
    }
    // The sixth item shows the load it is for, not the text it returns.
    PopupSession ch;
    ch.choose(6);
    selectCircuitType(ch.ui, 13, 2);
    // Item 6 stands on row 13 + 6 = 19, and its 72 characters fill columns 4 to 75, one blank
    // inside each border.
    EXPECT_EQ(rowText(ch.shown(), 19, 4, 75),
              "Previous W/Major Load Of Elec. Discharge Lighting, Data Processing, Etc.");
}

TEST(SelectWireType, EveryItem) {
    struct Case {
        const char* item;
        const char* text;
        int rating;
    } cases[] = {
        {"  THW  Copper     ", "THW  Copper", 75},   {"  THWN Copper     ", "THWN Copper", 75},
        {"  THHN Copper     ", "THHN Copper", 90},   {"  XHHW Copper     ", "XHHW Copper", 90},
        {"  THHN Aluminum   ", "THHN Aluminum", 90}, {"  XHHW Aluminum   ", "XHHW Aluminum", 90},
    };
    for (int k = 1; k <= 6; ++k) {
        const Case& c = cases[k - 1];
        PopupSession ch;
        ch.choose(k);
        const auto choice = selectWireType(ch.ui, 12, 0);
        ASSERT_TRUE(choice) << k;
        // The returned text drops the padding around the item but keeps the two blanks inside "THW
        // Copper".
        EXPECT_EQ(choice->text, c.text) << k;
        EXPECT_EQ(choice->rating, c.rating) << k;
        EXPECT_EQ(choice->code, k);
        // Interior 30..48: the longest item "  XHHW Aluminum  " is 17 long.
        EXPECT_EQ(rowText(ch.shown(), 12 + k, 30, 48), " " + std::string(c.item)) << k;
    }
}

TEST(SelectionPopups, EscGivesNoChoice) {
    {
        PopupSession ch;
        // Moving the highlight first shows that Esc drops the item under it instead of returning
        // it.
        ch.press({key::down, key::esc});
        EXPECT_FALSE(selectAmbientTemperature(ch.ui, 11, 0));
    }
    {
        PopupSession ch;
        ch.press(key::esc);
        EXPECT_FALSE(selectCircuitType(ch.ui, 13, 2));
    }
    {
        PopupSession ch;
        const Screen before = ch.ui.screen;
        ch.press({key::end, key::esc});
        EXPECT_FALSE(selectWireType(ch.ui, 12, 0));
        // Leaving by Esc has to clean up as fully as taking an item: the covered cells return and
        // no window stays open.
        EXPECT_EQ(ch.ui.screen.cells(), before.cells());
        EXPECT_TRUE(ch.ui.windows.open.empty());
    }
}

TEST(SelectionPopups, GoldenAmbientAtItsCallersPlace) {
    PopupSession ch;
    ch.choose(1);
    selectAmbientTemperature(ch.ui, 11, 0);
    const Screen& s = ch.shown();
    // Borders on rows 11 and 22, columns 25 and 54; shadow on 55-56 and row 23.
    EXPECT_EQ(s.at(22, 25).ch, std::uint8_t(glyph::singleBottomLeft));
    // Ten items between two borders take 12 rows, 11 to 22.
    EXPECT_EQ(s.at(22, 54).ch, std::uint8_t(glyph::singleBottomRight));
    EXPECT_EQ(s.at(11, 54).ch, std::uint8_t(glyph::singleTopRight));
    EXPECT_EQ(rowText(s, 11, 26, 52), "Select Ambient Temperature ");
    // 0x08 is foreground 8 on background 0, the colours of the shadow. This cell is its far
    // corner, one row below the box and two columns to the right.
    EXPECT_EQ(s.at(23, 56).attr, 0x08);
    EXPECT_TRUE(matchesGolden("select_ambient_temperature", s));
}

TEST(SelectionPopups, GoldenCircuitTypeAtItsCallersPlace) {
    PopupSession ch;
    ch.choose(2);
    selectCircuitType(ch.ui, 13, 2);
    const Screen& s = ch.shown();
    // Borders on rows 13 and 20, columns 2 and 77.
    EXPECT_EQ(s.at(13, 2).ch, std::uint8_t(glyph::singleTopLeft));
    EXPECT_EQ(s.at(20, 77).ch, std::uint8_t(glyph::singleBottomRight));
    EXPECT_EQ(rowText(s, 13, 28, 48), " Select Circuit Type ");
    // Row 15 is the second item, the one chosen. 0x70 is black on grey, the reverse of the normal
    // text, and marks the highlight.
    EXPECT_EQ(s.at(15, 3).attr, 0x70);
    EXPECT_EQ(s.at(21, 79).attr, 0x08);
    EXPECT_TRUE(matchesGolden("select_circuit_type", s));
}

TEST(SelectionPopups, GoldenWireTypeAtItsCallersPlace) {
    PopupSession ch;
    ch.choose(6);
    selectWireType(ch.ui, 12, 0);
    const Screen& s = ch.shown();
    // Borders on rows 12 and 19, columns 29 and 49.
    EXPECT_EQ(s.at(19, 29).ch, std::uint8_t(glyph::singleBottomLeft));
    EXPECT_EQ(s.at(12, 49).ch, std::uint8_t(glyph::singleTopRight));
    // The title starts on column 29, the column of the left border, so its leading blank stands
    // where the top left corner would be. The top corner is therefore checked on the right.
    EXPECT_EQ(rowText(s, 12, 29, 46), " Select Wire Type ");
    // The highlight has moved to the sixth item, on row 12 + 6 = 18, and begins at the first
    // interior column.
    EXPECT_EQ(s.at(18, 30).attr, 0x70);
    EXPECT_TRUE(matchesGolden("select_wire_type", s));
}
