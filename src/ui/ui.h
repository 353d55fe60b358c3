// SPDX-License-Identifier: MIT
#pragma once
#include "console/console.h"
#include "console/screen.h"
#include "ui/colour_scheme.h"
#include "ui/key_hints.h"
#include "ui/windows.h"

namespace ampworks {

// The program's whole mutable state: the console, the cell screen, the colour scheme and
// the window stack; each form and list keeps its own. main() makes one; a test makes one
// around a headless console.
struct Ui {
    explicit Ui(Console& c) : console(c) {}

    Console& console;
    Screen screen;
    ColourScheme scheme = monoPreset;
    WindowStack windows;
    HintLines hints;

    // Whether Ctrl+P saves the screen in the ASCII stand-ins the terminal shows.
    bool asciiText = false;

    // Shows the screen, then blocks for the next key. Ctrl+P is taken here on every screen:
    // the console keeps the screen as a text and no screen ever sees it. A click on a key named
    // in a hint (the hint row, or a hint drawn on another row while it stands) comes as that
    // key.
    Key readKey();
    void beep() { console.beep(); }
    void textColour() { screen.colour(scheme.textFore, scheme.textBack); }
};

}  // namespace ampworks
