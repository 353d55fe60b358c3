// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "console/glyph.h"

using namespace ampworks;

TEST(Cp437, GlyphsTheScreensUse) {
    struct Case {
        char ch;
        char32_t unicode;
        char ascii;
    };
    // In ASCII, corners and tees become +, and lines - or |, so a frame keeps its shape; plain
    // ASCII characters map to themselves.
    const Case cases[] = {
        {glyph::doubleTopLeft, U'╔', '+'},
        {glyph::doubleTopRight, U'╗', '+'},
        {glyph::doubleBottomLeft, U'╚', '+'},
        {glyph::doubleBottomRight, U'╝', '+'},
        {glyph::doubleHorizontal, U'═', '-'},
        {glyph::doubleVertical, U'║', '|'},
        {glyph::doubleLeftTee, U'╠', '+'},
        {glyph::doubleRightTee, U'╣', '+'},
        {glyph::singleTopLeft, U'┌', '+'},
        {glyph::singleHorizontal, U'─', '-'},
        {glyph::singleVertical, U'│', '|'},
        {glyph::singleLeftTee, U'├', '+'},
        {glyph::singleRightTee, U'┤', '+'},
        {glyph::singleBottomRight, U'┘', '+'},
        {glyph::upArrow, U'↑', '^'},
        {glyph::downArrow, U'↓', 'v'},
        {glyph::degree, U'°', 'o'},
        {'A', U'A', 'A'},
        {' ', U' ', ' '},
        {'~', U'~', '~'},
    };
    for (const Case& c : cases) {
        // Box glyphs lie above 127, where a plain char may be negative. The cast gives the code as
        // 0 to 255, which is also what a failure prints.
        const auto code = static_cast<std::uint8_t>(c.ch);
        EXPECT_EQ(cp437ToUnicode(code), c.unicode) << int(code);
        EXPECT_EQ(cp437ToAscii(code), c.ascii) << int(code);
    }
}

TEST(Cp437, EveryCodeHasAPrintableStandIn) {
    // Counted in an int, since a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        const char a = cp437ToAscii(std::uint8_t(c));
        // Space is allowed, DEL (127) is not.
        EXPECT_TRUE(a >= 32 && a < 127) << c;
        EXPECT_NE(cp437ToUnicode(std::uint8_t(c)), 0u) << c;
    }
}
