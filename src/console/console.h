// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "console/key.h"
#include "console/screen.h"

namespace ampworks {

// Raised by a console when no more keys can ever come (the terminal went away, the
// program was told to stop, or a test's key script ran out). main() ends the program.
struct InputClosed : std::exception {
    const char* what() const noexcept override { return "input closed"; }
};

// The platform: shows the cell screen, reads keys, makes sounds, and keeps the few texts
// the program keeps. Each of those services does nothing where a platform has no such thing.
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

    // Keeps text as a saved screen under the next free name of screenFileName's; false when
    // it could not be kept.
    virtual bool saveText(const std::string& text) {
        (void)text;
        return false;
    }
    // Up to limit bytes from the start of the settings text; nothing when there is none.
    virtual std::optional<std::string> loadSettings(std::size_t limit) {
        (void)limit;
        return std::nullopt;
    }
    // Keeps text as the settings text in place of the one before; false when it was not kept
    // (the one before, if any, is then as it was).
    virtual bool keepSettings(const std::string& text) {
        (void)text;
        return false;
    }
};

// The name of the nth saved screen: ampworks-001.txt to ampworks-999.txt, then one x for
// each digit beyond three (ampworks-x1000.txt ... ampworks-x9999.txt, ampworks-xx10000.txt
// ...), so that the names sort by number: a letter sorts after every digit.
std::string screenFileName(int n);
// The last number a saved screen takes.
inline constexpr int lastScreenFileNumber = 99999;

}  // namespace ampworks
