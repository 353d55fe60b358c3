// SPDX-License-Identifier: MIT
// How the DOS attributes are drawn on terminals of each colour depth and palette.
#include <gtest/gtest.h>

#include "console/screen.h"
#include "console/terminal_colours.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {
namespace {

TEST(TerminalColours, DosColoursMapToCursesOrder) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(cursesColourOf(dos), expected[dos]) << dos;
}

TEST(TerminalColours, StylesPerDepth) {
    struct Case {
        int fg, bg;
        ColourDepth depth;
        Palette palette;
        TerminalStyle style;
        PairColours colours;
    };
    constexpr Palette own = Palette::terminal, textMode = Palette::indexed;
    const Case cases[] = {
        // 16 colours of the text-mode palette: every fg/bg combination has its own pair, 1 to 128
        {0, 0, ColourDepth::sixteen, textMode, {1}, {0, 0}},
        {7, 1, ColourDepth::sixteen, textMode, {1 + 7 * 8 + 1}, {7, 4}},
        {15, 7, ColourDepth::sixteen, textMode, {128}, {15, 7}},
        {12, 0, ColourDepth::sixteen, textMode, {1 + 12 * 8}, {9, 0}},
        {8, 0, ColourDepth::sixteen, textMode, {1 + 8 * 8}, {8, 0}},
        {15, 7, ColourDepth::sixteen, Palette::direct, {128}, {15, 7}},
        // the terminal's own sixteen: bright foregrounds in bold as well, and a bright one
        // on its own colour in black or bright white, underlined
        {15, 0, ColourDepth::sixteen, own, {1 + 15 * 8, true}, {15, 0}},
        {7, 0, ColourDepth::sixteen, own, {1 + 7 * 8}, {7, 0}},
        {8, 0, ColourDepth::sixteen, own, {1 + 8 * 8, true}, {8, 0}},
        {15, 7, ColourDepth::sixteen, own, {1 + 7, false, false, false, true}, {0, 7}},
        {9, 1, ColourDepth::sixteen, own, {1 + 15 * 8 + 1, true, false, false, true}, {15, 4}},
        {14, 6, ColourDepth::sixteen, own, {1 + 6, false, false, false, true}, {0, 3}},
        {4, 7, ColourDepth::sixteen, own, {1 + 4 * 8 + 7}, {1, 7}},
        // 8 colours: pairs 0-63, bright foregrounds in bold, the same stand-ins
        {0, 0, ColourDepth::eight, own, {0}, {0, 0}},
        {15, 1, ColourDepth::eight, own, {7 * 8 + 1, true}, {7, 4}},
        {4, 7, ColourDepth::eight, own, {4 * 8 + 7}, {1, 7}},
        {7, 7, ColourDepth::eight, own, {63}, {7, 7}},
        {15, 7, ColourDepth::eight, own, {7, false, false, false, true}, {0, 7}},
        {12, 4, ColourDepth::eight, own, {7 * 8 + 4, true, false, false, true}, {7, 1}},
        {8, 0, ColourDepth::eight, own, {0, true}, {0, 0}},
        {8, 7, ColourDepth::eight, own, {7, true}, {0, 7}},
        // no colours: light or coloured backgrounds behind dark text show reversed, and what
        // colour alone told apart is underlined
        {0, 7, ColourDepth::none, own, {0, false, false, true}, {0, 0}},
        {7, 0, ColourDepth::none, own, {0, false, false, false}, {0, 0}},
        {15, 7, ColourDepth::none, own, {0, true, false, true, true}, {0, 0}},
        {4, 7, ColourDepth::none, own, {0, false, false, true, true}, {0, 0}},
        {7, 1, ColourDepth::none, own, {0, false, false, false}, {0, 0}},
        {15, 0, ColourDepth::none, own, {0, true, false, false}, {0, 0}},
        {12, 0, ColourDepth::none, own, {0, true, false, false, true}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fg " << c.fg << " bg " << c.bg << " depth " << int(c.depth) << " palette "
                                        << int(c.palette));
        const TerminalStyle style = terminalStyleOf(makeAttr(c.fg, c.bg), c.depth, c.palette);
        EXPECT_EQ(style, c.style);
        if (c.depth != ColourDepth::none) { EXPECT_EQ(pairColours(style.pair, c.depth), c.colours); }
    }
}

TEST(TerminalColours, BlinkBitBlinksInEveryDepth) {
    for (ColourDepth depth : {ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen}) {
        const TerminalStyle plain = terminalStyleOf(makeAttr(14, 1), depth, Palette::terminal);
        TerminalStyle blinking = terminalStyleOf(makeAttr(14 + 16, 1), depth, Palette::terminal);
        EXPECT_TRUE(blinking.blink);
        blinking.blink = false;
        EXPECT_EQ(blinking, plain);
    }
}

TEST(TerminalColours, DepthFollowsWhatTheTerminalOffers) {
    EXPECT_EQ(chooseColourDepth(true, 256, 65536), ColourDepth::sixteen);
    EXPECT_EQ(chooseColourDepth(true, 16, 256), ColourDepth::sixteen);
    // 16 colours but too few pairs for fg 0-15 by bg 0-7
    EXPECT_EQ(chooseColourDepth(true, 16, 128), ColourDepth::eight);
    EXPECT_EQ(chooseColourDepth(true, 8, 64), ColourDepth::eight);
    EXPECT_EQ(chooseColourDepth(true, 8, 63), ColourDepth::none);
    EXPECT_EQ(chooseColourDepth(false, 256, 65536), ColourDepth::none);
}

TEST(TerminalColours, TheTextModePaletteIn256Colours) {
    const int nearest[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int dos = 0; dos < 16; ++dos) {
        EXPECT_EQ(nearestOf256(textModeRgb[size_t(dos)]), nearest[dos]) << dos;
        const int curses = cursesColourOf(dos);
        EXPECT_EQ(paletteColour(curses, Palette::indexed), nearest[dos]) << dos;
        EXPECT_EQ(paletteColour(curses, Palette::direct), directColour + int(textModeRgb[size_t(dos)])) << dos;
        EXPECT_EQ(paletteColour(curses, Palette::terminal), curses) << dos;
    }
}

TEST(TerminalColours, PaletteFollowsTheTerminalAndTheUser) {
    struct Case {
        ColourDepth depth;
        int colours;
        const char* colorterm;
        bool terminalWanted;
        Palette palette;
    };
    const Case cases[] = {
        {ColourDepth::sixteen, 256, nullptr, false, Palette::indexed},
        {ColourDepth::sixteen, 256, "truecolor", false, Palette::direct},
        {ColourDepth::sixteen, 88, "24bit", false, Palette::direct},
        {ColourDepth::sixteen, 256, "yes", false, Palette::indexed},
        {ColourDepth::sixteen, 16, nullptr, false, Palette::terminal},
        {ColourDepth::sixteen, 256, "truecolor", true, Palette::terminal},
        {ColourDepth::eight, 256, "truecolor", false, Palette::terminal},
        {ColourDepth::none, 0, "truecolor", false, Palette::terminal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choosePalette(c.depth, c.colours, c.colorterm, c.terminalWanted), c.palette)
            << c.colours << " " << (c.colorterm ? c.colorterm : "-") << " " << c.terminalWanted;
}

// Mouse reporting goes on when the program takes the terminal and off in every way of
// giving it back; with the mouse left to the terminal neither is sent.

}  // namespace
}  // namespace ampworks
