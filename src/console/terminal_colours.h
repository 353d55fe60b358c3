#pragma once
#include <cstdint>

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

// How one DOS attribute byte is shown.
struct TerminalStyle {
    int pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};
TerminalStyle terminalStyleOf(std::uint8_t attr, ColourDepth depth);

// The curses foreground and background that a pair is initialised with.
struct PairColours {
    int fore = 0;
    int back = 0;
    friend bool operator==(const PairColours&, const PairColours&) = default;
};
PairColours pairColours(int pair, ColourDepth depth);

}  // namespace ampworks
