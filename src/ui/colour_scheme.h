// SPDX-License-Identifier: MIT
#pragma once
#include <array>

namespace ampworks {

// Text-mode colour numbers: foregrounds 0-15, backgrounds 0-7.
namespace colour {
constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr int red = 4;
constexpr int magenta = 5;
constexpr int brown = 6;
constexpr int grey = 7;
constexpr int darkGrey = 8;
constexpr int lightRed = 12;
constexpr int brightWhite = 15;
constexpr int blink = 16;  // added to a foreground
}  // namespace colour

// The nine colours every screen is drawn in, in the order the settings file holds them.
struct ColourScheme {
    int textFore = 7;
    int textBack = 0;
    int menuFore = 0;
    int menuBack = 7;
    int menuKey = 15;
    int menuDisabled = 8;
    int cursorFore = 7;
    int cursorBack = 0;
    int cursorKey = 15;

    std::array<int, 9> values() const {
        return {textFore, textBack, menuFore, menuBack, menuKey, menuDisabled, cursorFore, cursorBack, cursorKey};
    }
    static ColourScheme fromValues(const std::array<int, 9>& v) {
        return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    }
    friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

// Setup's two presets; mono is also the start-up default.
constexpr ColourScheme monoPreset{7, 0, 0, 7, 15, 8, 7, 0, 15};
constexpr ColourScheme colourPreset{7, 1, 0, 7, 4, 8, 15, 0, 12};

}  // namespace ampworks
