// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>

#include "console/text_mode_palette.h"

namespace ampworks {

// How many colours the terminal offers the program.
enum class ColourDepth { none, eight, sixteen };

// 16 colours need 128 pairs (fg 0-15 by bg 0-7, from pair 1); 8 colours use pairs 0-63.
ColourDepth chooseColourDepth(bool hasColours, int colours, int pairs);
int colourPairsUsed(ColourDepth depth);

// The curses colour number of a DOS colour 0-15 (the DOS order swaps blue and red, cyan
// and yellow).
constexpr int cursesColourOf(int dos) {
    constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return base[dos & 7] + (dos & 8);
}

// How the sixteen text-mode colours are drawn. The terminal's own sixteen differ from
// terminal to terminal (colour 7 is nearly white in most, which would hide the menu's
// letters in colour 15 on it: see terminalStyleOf); with 256 colours the nearest entries of the colour cube and the grey
// ramp, or with direct colour the exact values, look as the text-mode screen did.
enum class Palette { terminal, indexed, direct };

// How one DOS attribute byte is shown.
struct TerminalStyle {
    int pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};
// In the terminal's own colours (8 of them, or its own sixteen) a bright foreground is not
// told from its dark twin by colour alone: bold says it is bright. One on its own colour's
// background (bright white on grey: the Mono menu's access letters) would vanish, so it
// is drawn in black or bright white, whichever stands out there, and underlined. Without
// colours, light backgrounds are reversed, bright foregrounds bold, and what colour alone
// told apart (a coloured letter, bright white on a reversed background) underlined.
TerminalStyle terminalStyleOf(std::uint8_t attr, ColourDepth depth, Palette palette);

// The curses foreground and background that a pair is initialised with.
struct PairColours {
    int fore = 0;
    int back = 0;
    friend bool operator==(const PairColours&, const PairColours&) = default;
};
PairColours pairColours(int pair, ColourDepth depth);

// The entry of the 256-colour cube (16-231) or grey ramp (232-255) nearest to a colour.
int nearestOf256(std::uint32_t rgb);

// The palette for a terminal of this many colours, with COLORTERM as found (null when
// unset); "truecolor" or "24bit" there means direct colour. terminalWanted (--palette
// terminal) keeps the terminal's own sixteen.
Palette choosePalette(ColourDepth depth, int colours, const char* colorterm, bool terminalWanted);

// A colour as the writer sends it: a colour number (0-255) for setaf/setab, or for direct
// colour directColour + 0xRRGGBB.
constexpr int directColour = 0x1000000;
// The colour a curses colour number 0-15 is sent as in a palette.
int paletteColour(int cursesColour, Palette palette);

}  // namespace ampworks
