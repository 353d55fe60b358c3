// SPDX-License-Identifier: MIT
#include "console/terminal_colours.h"

#include <string_view>

#include "console/screen.h"

namespace ampworks {

// Fits DOS attribute bytes to the colours a terminal offers. The depth chosen from the terminal's
// colour and pair counts fixes how terminalStyleOf numbers pairs, and pairColours undoes that
// numbering, so both must be given the same depth. The palette functions then turn a curses colour
// into the value to send, going through nearestOf256 for an indexed palette.
ColourDepth chooseColourDepth(bool hasColours, int colours, int pairs) {
    if (!hasColours) return ColourDepth::none;
    // Strictly more than 128, because these pairs run from 1 to 128 and pair 0 counts towards the
    // total; the eight-colour pairs start at 0, so 64 are enough.
    if (colours >= 16 && pairs > colourPairsUsed(ColourDepth::sixteen)) return ColourDepth::sixteen;
    if (colours >= 8 && pairs >= colourPairsUsed(ColourDepth::eight)) return ColourDepth::eight;
    return ColourDepth::none;
}

int colourPairsUsed(ColourDepth depth) {
    switch (depth) {
    case ColourDepth::sixteen: return 128;
    case ColourDepth::eight: return 64;
    case ColourDepth::none: break;
    }
    return 0;
}

TerminalStyle terminalStyleOf(std::uint8_t attr, ColourDepth depth, Palette palette) {
    int fg = attrFore(attr);
    const int bg = attrBack(attr);
    TerminalStyle style;
    style.blink = attrBlink(attr);
    const bool ownColours =
        depth == ColourDepth::eight || (depth == ColourDepth::sixteen && palette == Palette::terminal);
    // Dark grey on black (a shadow) is meant to be dim, and is.
    if (ownColours && fg >= 8 && (fg & 7) == bg && bg != 0) {
        // Green, cyan, brown and grey are light; blue, red and magenta dark.
        const bool light = bg == 2 || bg == 3 || bg == 6 || bg == 7;
        fg = light ? 0 : 15;
        style.underline = true;
    }
    switch (depth) {
    case ColourDepth::sixteen:
        style.pair = 1 + fg * 8 + bg;
        style.bold = ownColours && fg >= 8;
        break;
    case ColourDepth::eight:
        style.pair = (fg & 7) * 8 + bg;
        style.bold = fg >= 8;
        break;
    case ColourDepth::none:
        // Light backgrounds (the menu bar, edit boxes, highlights) show as reverse video.
        style.reverse = bg == 7 || (bg != 0 && (fg & 7) == 0);
        style.bold = fg >= 8;
        // Letters told apart by colour alone (red access letters, a light red one in the
        // cursor, bright white on a reversed bar) are underlined.
        style.underline = (style.reverse && fg == 15) || ((fg & 7) != 0 && (fg & 7) != 7);
        break;
    }
    return style;
}

PairColours pairColours(int pair, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::sixteen: return {cursesColourOf((pair - 1) / 8), cursesColourOf((pair - 1) % 8)};
    case ColourDepth::eight: return {cursesColourOf(pair / 8), cursesColourOf(pair % 8)};
    case ColourDepth::none: break;
    }
    return {};
}

int nearestOf256(std::uint32_t rgb) {
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    auto distance = [&](int r2, int g2, int b2) {
        return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
    };
    constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    int best = 16, bestDistance = 1 << 30;
    for (int i = 0; i < 216; ++i) {
        const int d = distance(levels[i / 36], levels[i / 6 % 6], levels[i % 6]);
        if (d < bestDistance) best = 16 + i, bestDistance = d;
    }
    for (int i = 0; i < 24; ++i) {
        const int grey = 8 + 10 * i;
        const int d = distance(grey, grey, grey);
        // A tie keeps the cube entry. For 0xAAAAAA the cube's 175 is 75 away but grey 168 only 12,
        // so 248 wins.
        if (d < bestDistance) best = 232 + i, bestDistance = d;
    }
    return best;
}

Palette choosePalette(ColourDepth depth, int colours, const char* colorterm, bool terminalWanted) {
    if (terminalWanted || depth != ColourDepth::sixteen) return Palette::terminal;
    const std::string_view ct = colorterm ? colorterm : "";
    if (ct == "truecolor" || ct == "24bit") return Palette::direct;
    if (colours >= 256) return Palette::indexed;
    return Palette::terminal;
}

int paletteColour(int cursesColour, Palette palette) {
    // Numbers outside 0-15 pass through unchanged, which also keeps the table lookups below in
    // range.
    if (palette == Palette::terminal || cursesColour < 0 || cursesColour > 15) return cursesColour;
    // curses numbers blue and red, cyan and yellow the other way round from DOS.
    const int dos = cursesColourOf(cursesColour);
    const std::uint32_t rgb = textModeRgb[size_t(dos)];
    // The offset keeps exact values apart from colour numbers 0-255; black is sent as 0x1000000,
    // not 0.
    if (palette == Palette::direct) return directColour + int(rgb);
    // Asked for every cell drawn: looked up once.
    static const std::array<int, 16> nearest = [] {
        std::array<int, 16> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = nearestOf256(textModeRgb[i]);
        return t;
    }();
    return nearest[size_t(dos)];
}

}  // namespace ampworks
