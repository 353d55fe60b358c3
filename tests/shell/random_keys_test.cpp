// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "console/curses.h"
#include "console/headless_console.h"
#include "console/key_decoder.h"
#include "console/terminal_keys.h"
#include "shell/shell.h"
#include "ui/ui.h"

using namespace ampworks;

namespace {

// Runs the program over the console's keys until they are used up; every return to the
// menu must have closed every window.
void runUntilClosed(HeadlessConsole& console, unsigned seed) {
    Ui ui(console);
    for (;;) {
        try {
            runShell(ui);
            EXPECT_TRUE(ui.windows.open.empty()) << "seed " << seed;
        } catch (const InputClosed&) { break; }
    }
    EXPECT_EQ(console.pending(), 0) << "seed " << seed;
}

}  // namespace

// Bounded runs of random keys through the whole program: nothing may crash, hang or leave
// a window open when the program gets back to its menu.
TEST(RandomKeys, NoKeySequenceBreaksTheProgram) {
    const int extendedCodes[] = {15, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 117};
    const std::string ordinary = "0123456789.-/ abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ{|}~*\b\t\r\x1b";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        HeadlessConsole console;
        for (int i = 0; i < 400; ++i) {
            const unsigned pick = rng() % 100;
            if (pick < 25)
                console.ext(extendedCodes[rng() % std::size(extendedCodes)]);
            else if (pick < 30)
                console.key(keys::esc);
            else
                console.key(static_cast<unsigned char>(ordinary[rng() % ordinary.size()]));
        }
        runUntilClosed(console, seed);
    }
}

// The same with clicks and the wheel among the keys, anywhere on the screen, the hint row
// and the menu bar more often than elsewhere.
TEST(RandomKeys, NoMixOfKeysAndPointingBreaksTheProgram) {
    const int extendedCodes[] = {15, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
    const std::string ordinary = "0123456789. abcdefghijklmnopqrstuvwxyz\r\x1b";
    const PointerButton buttons[] = {PointerButton::left,  PointerButton::left,    PointerButton::left,
                                     PointerButton::right, PointerButton::wheelUp, PointerButton::wheelDown};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        HeadlessConsole console;
        for (int i = 0; i < 400; ++i) {
            const unsigned pick = rng() % 100;
            const int rows[] = {1, 24, int(rng() % 25) + 1, int(rng() % 25) + 1};
            if (pick < 40)
                console.pointer(rows[rng() % 4], int(rng() % 80) + 1, buttons[rng() % std::size(buttons)]);
            else if (pick < 55)
                console.ext(extendedCodes[rng() % std::size(extendedCodes)]);
            else if (pick < 58)
                console.key(keys::esc);
            else
                console.key(static_cast<unsigned char>(ordinary[rng() % ordinary.size()]));
        }
        runUntilClosed(console, seed);
    }
}

// What a terminal can send, byte by byte, through the key decoder the terminal console
// uses: menu letters and digits, UTF-8 characters whole and split, bytes that cannot be
// UTF-8, known and unknown escape sequences, curses key codes and pauses. The seed of each
// run is printed (ctest shows it when the test fails).
TEST(RandomKeys, RandomBytesThroughTheKeyDecoder) {
    const std::string typed = "0123456789.-/ abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\r\t\x7f\x1b";
    const char* pieces[] = {
        "\xc3\xa9",
        "\xe2\x94\x80",
        "\xc2\xb0",
        "\xff",
        "\xe9",
        "\xc3",
        "\x80",
        "\xc0\xaf",
        "\xed\xa0\x80",
        "\xf4\x90\x80\x80",
        "\xf0\x9f\x98\x80",
        "\x1b[99~",
        "\x1b[1;5",
        "\x1bO",
        "\x1b\xc3",
        "\x1b[200~",
    };
    const int curses[] = {KEY_UP,    KEY_DOWN, KEY_LEFT,  KEY_RIGHT, KEY_HOME,      KEY_END,  KEY_PPAGE, KEY_NPAGE,
                          KEY_IC,    KEY_DC,   KEY_BTAB,  KEY_F(1),  KEY_F(2),      KEY_F(5), KEY_F(10), KEY_F(12),
                          KEY_F(37), KEY_B2,   KEY_SLEFT, KEY_ENTER, KEY_BACKSPACE, 0x3000,   0x3001};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::printf("random bytes, seed %u\n", seed);
        std::fflush(stdout);
        std::mt19937 rng(seed);
        const TerminalKeyCodes keyCodes{0x3000, {{0x3001, extendedKey(keys::ctrlLeft)}}};
        KeyDecoder decoder;
        HeadlessConsole console;
        for (int i = 0; i < 600; ++i) {
            const unsigned pick = rng() % 100;
            if (pick < 60)
                decoder.byte(std::uint8_t(typed[rng() % typed.size()]));
            else if (pick < 75)
                for (const char* p = pieces[rng() % std::size(pieces)]; *p; ++p) decoder.byte(std::uint8_t(*p));
            else if (pick < 80)
                decoder.byte(std::uint8_t(rng() % 256));
            else if (pick < 95)
                decoder.key(keyCodes.keyOf(curses[rng() % std::size(curses)]));
            else
                decoder.pause();
            while (auto key = decoder.next()) console.key(*key);
        }
        runUntilClosed(console, seed);
    }
}
