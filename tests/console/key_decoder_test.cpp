// SPDX-License-Identifier: MIT
// The key decoder: bytes as a terminal sends them in, DOS keys out; no curses involved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/key_decoder.h"

namespace ampworks {
namespace {

TEST(KeyDecoder, CharactersAsDosKeys) {
    struct Case {
        char32_t ch;
        int code;
    };
    const Case cases[] = {
        {127, keys::backspace},
        {8, keys::backspace},
        {10, keys::enter},
        {13, keys::enter},
        {9, keys::tab},
        {27, keys::esc},
        {3, 3},
        {'a', 'a'},
        {'H', 'H'},
        {' ', ' '},
        {'~', '~'},
        {0xE9, 130},  // é
        {0xB0, 248},
        {0xFC, 129},
        {0xA0, 255},
        {0x2591, 176},
    };
    for (const Case& c : cases) {
        auto key = decodeCharacter(c.ch);
        ASSERT_TRUE(key) << int(c.ch);
        EXPECT_EQ(*key, ordinaryKey(c.code)) << int(c.ch);
    }
    // Nothing in code page 437: ignored rather than guessed
    EXPECT_FALSE(decodeCharacter(0x20AC));  // €
    EXPECT_FALSE(decodeCharacter(0x4E2D));
    EXPECT_FALSE(decodeCharacter(0));
}

TEST(KeyDecoder, ModifiedCursorKeysGetTheirPcCodes) {
    struct Case {
        CursorKey key;
        int modifier;
        int code;
    };
    const Case cases[] = {
        // Ctrl (modifier 5)
        {CursorKey::left, 5, 115},
        {CursorKey::right, 5, 116},
        {CursorKey::home, 5, 119},
        {CursorKey::pgDn, 5, 118},
        {CursorKey::pgUp, 5, 132},
        {CursorKey::up, 5, 141},
        {CursorKey::down, 5, 145},
        {CursorKey::ins, 5, 146},
        {CursorKey::del, 5, 147},
        {CursorKey::end, 5, 117},
        // Shift alone is the plain key; Alt has its own codes
        {CursorKey::left, 2, 75},
        {CursorKey::up, 2, 72},
        {CursorKey::pgDn, 2, 81},
        {CursorKey::del, 2, 83},
        {CursorKey::left, 3, 155},
        {CursorKey::up, 3, 152},
        {CursorKey::end, 3, 159},
        {CursorKey::del, 3, 163},
        // Ctrl wins over Shift and Alt, Alt over Shift
        {CursorKey::left, 6, 115},
        {CursorKey::left, 7, 115},
        {CursorKey::left, 8, 115},
        {CursorKey::left, 4, 155},
        // no modifier at all, or one out of range
        {CursorKey::home, 1, 71},
        {CursorKey::home, 0, 71},
        {CursorKey::home, 99, 71},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modifiedCursorKey(c.key, c.modifier), extendedKey(c.code)) << int(c.key) << " with " << c.modifier;
}

TEST(KeyDecoder, TerminfoNamesOfModifiedKeys) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {"kLFT5", extendedKey(115)}, {"kRIT5", extendedKey(116)}, {"kUP5", extendedKey(141)},
        {"kDN5", extendedKey(145)},  {"kHOM5", extendedKey(119)}, {"kEND5", extendedKey(117)},
        {"kPRV5", extendedKey(132)}, {"kNXT5", extendedKey(118)}, {"kIC5", extendedKey(146)},
        {"kDC5", extendedKey(147)},  {"kUP", extendedKey(72)},    {"kDN3", extendedKey(160)},
        {"kLFT6", extendedKey(115)}, {"kDC", extendedKey(83)},    {"kLFT1", std::nullopt},
        {"kLFT9", std::nullopt},     {"kLFTX", std::nullopt},     {"kf1", std::nullopt},
        {"kUP55", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyOfCapability(c.name), c.key) << c.name;
}

TEST(KeyDecoder, AltKeysGetTheirPcCodes) {
    struct Case {
        std::uint8_t byte;
        int code;
    };
    const Case cases[] = {
        {'q', 16},
        {'P', 25},
        {'a', 30},
        {'l', 38},
        {'Z', 44},
        {'m', 50},  // the three letter rows
        {'1', 120},
        {'9', 128},
        {'0', 129},
        {'-', 130},
        {'=', 131},  // the digit row
        {'!', 120},
        {')', 129},
        {'_', 130},
        {'+', 131},  // shifted, the same keys
        {'[', keys::other},
        {';', keys::other},
        {' ', keys::other},
        {'~', keys::other},
        {127, keys::altBackspace},
        {8, keys::altBackspace},
        {9, keys::altTab},
        {13, keys::altEnter},
    };
    for (const Case& c : cases) EXPECT_EQ(altKeyOf(c.byte), extendedKey(c.code)) << int(c.byte);
    for (std::uint8_t b : {0, 3, 26, 27, 0x80, 0xc3}) EXPECT_FALSE(altKeyOf(b)) << int(b);
    // None of them is a key a screen acts on, whether it reads the whole key or its code alone
    for (int b = 0; b < 256; ++b)
        if (auto k = altKeyOf(std::uint8_t(b))) {
            for (int named : {int(keys::enter), int(keys::esc), 71, 72, 73, 79, 80, 81, int(keys::shiftTab)})
                EXPECT_NE(k->code, named) << b;
            EXPECT_TRUE(k->extended);
        }
}

TEST(KeyDecoder, WaitsOnTimeOnlyAfterEsc) {
    KeyDecoder d;
    EXPECT_EQ(d.pauseAfterMs(), -1);
    d.byte(0xc3);  // half a character: the next byte decides, whenever it comes
    EXPECT_EQ(d.pauseAfterMs(), -1);
    d.byte(27);
    EXPECT_EQ(d.pauseAfterMs(), 0);  // curses already waited its escape delay
    d.byte('[');
    EXPECT_EQ(d.pauseAfterMs(), 25);
    d.byte('~');
    EXPECT_EQ(d.pauseAfterMs(), -1);
    EXPECT_FALSE(d.next());
}

// Mouse reports as terminals send them: SGR (1006) and the older three-byte form; what is
// not a press or a turn of the wheel gives nothing, and never loose characters or Esc.
TEST(KeyDecoder, MouseReportsArePointerKeys) {
    const auto at = [](int row, int col, PointerButton b) { return pointerKey({row, col, b}); };
    using B = PointerButton;
    struct Case {
        std::string bytes;
        std::vector<Key> keys;
    };
    const std::string old = "\033[M";
    const Case cases[] = {
        {"\033[<0;12;5M", {at(5, 12, B::left)}},
        {"\033[<0;12;5m", {}},  // the release
        {"\033[<1;1;1M\033[<2;80;25M", {at(1, 1, B::middle), at(25, 80, B::right)}},
        {"\033[<64;3;4M\033[<65;3;4M", {at(4, 3, B::wheelUp), at(4, 3, B::wheelDown)}},
        {"\033[<66;3;4M\033[<67;3;4M", {}},  // the sideways wheel
        {"\033[<32;3;4M\033[<35;3;4M", {}},  // drags and moves
        {"\033[<4;3;4M\033[<8;3;4M\033[<16;3;4M", {at(4, 3, B::left), at(4, 3, B::left), at(4, 3, B::left)}},
        {"\033[<128;3;4M", {}},                                               // the extra buttons
        {"\033[<0;250;300M", {at(300, 250, B::left)}},                        // wide terminals
        {"\033[<0;12M\033[<0;;5M\033[<0;1;2;3M\033[<0;0;5M\033[<;1;2M", {}},  // malformed
        {"\033[<0;99999999;5M", {}},
        // Longer than any report: swallowed to its final byte, its tail typed nothing.
        {"\033[<" + std::string(40, '1') + ";1;1Mx", {ordinaryKey('x')}},
        {"\033[<" + std::string(5000, ';') + "M\033[<0;2;3M", {at(3, 2, B::left)}},
        {"a\033[<0;2;3Mb", {ordinaryKey('a'), at(3, 2, B::left), ordinaryKey('b')}},
        {old + " \x2c\x25", {at(5, 12, B::left)}},
        {old + "#\x2c\x25", {}},  // released
        {old + "`!!" + old + "a!!", {at(1, 1, B::wheelUp), at(1, 1, B::wheelDown)}},
        {old + "\"\xff\xff" + "x", {at(223, 223, B::right), ordinaryKey('x')}},
    };
    for (const Case& c : cases) {
        KeyDecoder d;
        for (char b : c.bytes) d.byte(std::uint8_t(b));
        d.pause();
        std::vector<Key> got;
        while (auto k = d.next()) got.push_back(*k);
        EXPECT_EQ(got, c.keys) << c.bytes.substr(1);
    }
    // A report split over reads waits for the rest, as any sequence does.
    KeyDecoder d;
    for (char b : std::string("\033[<0;4")) d.byte(std::uint8_t(b));
    EXPECT_EQ(d.pauseAfterMs(), 25);
    EXPECT_FALSE(d.next());
    for (char b : std::string(";7M")) d.byte(std::uint8_t(b));
    EXPECT_EQ(d.next(), at(7, 4, B::left));
    for (char b : old + "!") d.byte(std::uint8_t(b));
    EXPECT_EQ(d.pauseAfterMs(), 25);
    d.pause();  // cut short: dropped
    d.byte('q');
    EXPECT_EQ(d.next(), ordinaryKey('q'));
}

}  // namespace
}  // namespace ampworks
