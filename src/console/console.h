// SPDX-License-Identifier: MIT
#pragma once
#include <exception>

#include "console/key.h"
#include "console/screen.h"

namespace ampworks {

// Raised by a console when no more keys can ever come (the terminal went away, the
// program was told to stop, or a test's key script ran out). main() ends the program.
struct InputClosed : std::exception {
    const char* what() const noexcept override { return "input closed"; }
};

// The platform: shows the cell screen, reads keys, makes sounds.
class Console {
public:
    virtual ~Console() = default;
    // Make the display show the screen (only what changed since the last call).
    virtual void present(const Screen& screen) = 0;
    // Block until a key arrives. Throws InputClosed when none ever will.
    virtual Key readKey() = 0;
    virtual void beep() = 0;
    // A short tone; consoles without one beep instead.
    virtual void tone(int hz, int ms) {
        (void)hz;
        (void)ms;
        beep();
    }
};

}  // namespace ampworks
