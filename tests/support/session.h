// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_console.h"
#include "console/key.h"
#include "support/golden.h"
#include "ui/ui.h"

namespace ampworks::test {

// The keys the screen tests press, named once.
namespace key {
constexpr Key enter = ordinaryKey(keys::enter);
constexpr Key esc = ordinaryKey(keys::esc);
constexpr Key tab = ordinaryKey(keys::tab);
constexpr Key backspace = ordinaryKey(keys::backspace);
constexpr Key space = ordinaryKey(keys::space);
constexpr Key up = extendedKey(keys::up);
constexpr Key down = extendedKey(keys::down);
constexpr Key left = extendedKey(keys::left);
constexpr Key right = extendedKey(keys::right);
constexpr Key home = extendedKey(keys::home);
constexpr Key end = extendedKey(keys::end);
constexpr Key pgUp = extendedKey(keys::pgUp);
constexpr Key pgDn = extendedKey(keys::pgDn);
constexpr Key ins = extendedKey(keys::ins);
constexpr Key del = extendedKey(keys::del);
constexpr Key ctrlEnd = extendedKey(keys::ctrlEnd);
constexpr Key shiftTab = extendedKey(keys::shiftTab);
constexpr Key f1 = extendedKey(keys::f1);
constexpr Key f2 = extendedKey(keys::f2);
constexpr Key f3 = extendedKey(keys::f3);
constexpr Key f4 = extendedKey(keys::f4);
constexpr Key f5 = extendedKey(keys::f5);
constexpr Key f6 = extendedKey(keys::f6);
constexpr Key f7 = extendedKey(keys::f7);
constexpr Key f8 = extendedKey(keys::f8);
constexpr Key f9 = extendedKey(keys::f9);
constexpr Key f10 = extendedKey(keys::f10);
}  // namespace key

// A program state around a headless console with a key script: a screen runs until it
// returns or the keys run out, and the screen as last shown can be read back.
struct Session {
    HeadlessConsole console;
    Ui ui{console};

    Session() = default;
    // As the shell leaves the program before it calls a screen: the scheme's text colours
    // on a cleared screen.
    explicit Session(const ColourScheme& scheme) {
        ui.scheme = scheme;
        ui.textColour();
        ui.screen.clear();
    }
    // The Ui holds on to this session's console, so a session is never copied.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Session& type(std::string_view text) {
        console.type(text);
        return *this;
    }
    Session& press(Key k) {
        console.key(k);
        return *this;
    }
    Session& press(std::initializer_list<Key> ks) {
        console.keys(ks);
        return *this;
    }
    Session& press(const std::vector<Key>& ks) {
        for (Key k : ks) console.key(k);
        return *this;
    }
    // Text followed by Enter, as a form's field is filled in.
    Session& entry(std::string_view text) { return type(text).press(key::enter); }

    // Runs a screen; true when it returned, false when the key script ran out first.
    template <typename CalculatorScreen>
    bool run(CalculatorScreen&& screen) {
        try {
            screen(ui);
            return true;
        } catch (const InputClosed&) { return false; }
    }

    // The screen as it was when the last key was asked for.
    const Screen& shown() const { return console.shown(); }
    // Characters of the shown screen, as CP437 bytes (1-based, length cells from col).
    std::string text(int row, int col, int length) const { return rowText(shown(), row, col, col + length - 1); }
    // One cell of the shown screen: its character as a CP437 byte, and its attribute.
    char ch(int row, int col) const { return char(shown().at(row, col).ch); }
    std::uint8_t attr(int row, int col) const { return shown().at(row, col).attr; }
    int beeps() const { return console.beeps(); }
    // Keys of the script not yet read, and keys read so far.
    int pending() const { return console.pending(); }
    int keysRead() const { return console.keysRead(); }
};

}  // namespace ampworks::test
