#include "console/terminal_colours.h"

#include "console/screen.h"

namespace ampworks {

ColourDepth chooseColourDepth(bool hasColours, int colours, int pairs) {
    if (!hasColours) return ColourDepth::none;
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

TerminalStyle terminalStyleOf(std::uint8_t attr, ColourDepth depth) {
    const int fg = attrFore(attr), bg = attrBack(attr);
    TerminalStyle style;
    style.blink = attrBlink(attr);
    switch (depth) {
    case ColourDepth::sixteen: style.pair = 1 + fg * 8 + bg; break;
    case ColourDepth::eight:
        style.pair = (fg & 7) * 8 + bg;
        style.bold = fg >= 8;
        break;
    case ColourDepth::none:
        // Light backgrounds (the menu bar, edit boxes, highlights) show as reverse video.
        style.reverse = bg == 7 || (bg != 0 && (fg & 7) == 0);
        style.bold = fg >= 8;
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

}  // namespace ampworks
