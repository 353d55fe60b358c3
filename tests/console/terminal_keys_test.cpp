// SPDX-License-Identifier: MIT
// curses' key codes and the bytes between them as DOS keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/terminal_keys.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {
namespace {

// Checks the translation of terminal input into DOS keys at two levels. The first two tests hand
// single curses codes to decodeKeyCode and compare the Key it gives back, or its absence. The last
// one goes through decodeAll, which plays a list of Inputs into one KeyDecoder and drains next()
// after each Input. The decoder holds unfinished characters and escape sequences between calls, so
// where a row places its pauses and key codes decides the result.
TEST(KeyDecoder, CursesCodesAsDosKeys) {
    // Ctrl+End is passed to decodeKeyCode as an argument, unlike the KEY_ names in the table.
    // decodeAll uses the same number, and its "key codes" row relies on that.
    constexpr int ctrlEnd = 535;
    struct Case {
        int curses;
        Key key;
    };
    // Curses numbers function keys in rows of twelve: 1-12 plain, 13-24 Shift, 25-36 Ctrl, 49-60
    // Alt. KEY_F(22) is 12 + 10, so Shift+F10, and its code 93 is 84 + 9. F11 and F12 break the
    // run: their codes lie apart, from 133 to 140.
    const Case cases[] = {
        {KEY_UP, extendedKey(keys::up)},
        {KEY_DOWN, extendedKey(keys::down)},
        {KEY_LEFT, extendedKey(keys::left)},
        {KEY_RIGHT, extendedKey(keys::right)},
        {KEY_HOME, extendedKey(keys::home)},
        {KEY_END, extendedKey(keys::end)},
        {KEY_A1, extendedKey(keys::home)},
        {KEY_C1, extendedKey(keys::end)},
        {KEY_FIND, extendedKey(keys::home)},
        {KEY_SELECT, extendedKey(keys::end)},
        {KEY_PPAGE, extendedKey(keys::pgUp)},
        {KEY_NPAGE, extendedKey(keys::pgDn)},
        {KEY_IC, extendedKey(keys::ins)},
        {KEY_DC, extendedKey(keys::del)},
        {KEY_BTAB, extendedKey(keys::shiftTab)},
        {KEY_F(1), extendedKey(keys::f1)},
        {KEY_F(2), extendedKey(keys::f2)},
        {KEY_F(10), extendedKey(keys::f10)},
        {ctrlEnd, extendedKey(keys::ctrlEnd)},
        {KEY_BACKSPACE, ordinaryKey(keys::backspace)},
        {KEY_ENTER, ordinaryKey(keys::enter)},
        // F11/F12 and the shifted rows of function keys, with their DOS codes
        {KEY_F(11), extendedKey(133)},
        {KEY_F(12), extendedKey(134)},
        {KEY_F(13), extendedKey(84)},
        {KEY_F(22), extendedKey(93)},  // Shift+F1, Shift+F10
        {KEY_F(24), extendedKey(136)},
        {KEY_F(25), extendedKey(94)},  // Shift+F12, Ctrl+F1
        {KEY_F(36), extendedKey(138)},
        {KEY_F(49), extendedKey(104)},  // Ctrl+F12, Alt+F1
        {KEY_F(58), extendedKey(113)},
        {KEY_F(60), extendedKey(140)},  // Alt+F10, Alt+F12
    };
    for (const Case& c : cases) {
        auto key = decodeKeyCode(c.curses, ctrlEnd);
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_TRUE(key) << c.curses;
        EXPECT_EQ(*key, c.key) << c.curses;
    }
    // 37 is 36 + 1, the first number after the Ctrl row, and must not run on into the Alt codes
    // that start at 49.
    EXPECT_FALSE(decodeKeyCode(KEY_F(37), ctrlEnd));  // Ctrl+Shift: DOS has no code
    EXPECT_FALSE(decodeKeyCode(KEY_MOUSE, ctrlEnd));
    EXPECT_FALSE(decodeKeyCode(KEY_B2, ctrlEnd));
}

TEST(KeyDecoder, ShiftedCursorCodesAreThePlainKeys) {
    struct Case {
        int curses;
        int code;
    };
    const Case cases[] = {
        {KEY_SLEFT, keys::left}, {KEY_SRIGHT, keys::right}, {KEY_SR, keys::up},          {KEY_SF, keys::down},
        {KEY_SHOME, keys::home}, {KEY_SEND, keys::end},     {KEY_SPREVIOUS, keys::pgUp}, {KEY_SNEXT, keys::pgDn},
        {KEY_SIC, keys::ins},    {KEY_SDC, keys::del},
    };
    // An empty result does not equal a Key, so this one comparison also catches a code that was
    // not translated.
    for (const Case& c : cases) EXPECT_EQ(decodeKeyCode(c.curses, 535), extendedKey(c.code)) << c.curses;
}

// Input to the decoder: bytes, a curses key code, or a pause longer than the escape delay.
struct Input {
    std::string bytes;
    // 0 stands for no key code, so code(0) would feed the decoder nothing.
    int code = 0;
    bool pause = false;
};
Input pause() { return {"", 0, true}; }
Input code(int c) { return {"", c, false}; }

std::vector<Key> decodeAll(const std::vector<Input>& inputs) {
    // The first member is the Ctrl+End code; the map adds 600 as Ctrl+Left, a code that
    // decodeKeyCode is not given.
    const TerminalKeyCodes codes{535, {{600, extendedKey(keys::ctrlLeft)}}};
    // One decoder serves the whole list, so a character cut by a pause can still be completed: E2
    // 94, a pause, then 80 gives the single key 196.
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const Input& in : inputs) {
        // A pause takes precedence over a code. Codes pass through keyOf, where KEY_B2 has to end
        // up as keys::other, although decodeKeyCode gives no key for it.
        if (in.pause)
            decoder.pause();
        else if (in.code)
            decoder.key(codes.keyOf(in.code));
        // The cast keeps bytes from 0x80 up in the range 128 to 255 where char is signed.
        for (char b : in.bytes) decoder.byte(std::uint8_t(b));
        while (auto k = decoder.next()) keys.push_back(*k);
    }
    // Nothing is flushed here, so a row that ends on an undecided prefix brings its own pause(),
    // as "lone Esc" does.
    return keys;
}

TEST(KeyDecoder, BytesAsKeys) {
    const Key esc = ordinaryKey(27);
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        std::vector<Key> keys;
    };
    // Literals are split after some escapes because a hex escape swallows any hex digits that
    // follow: "\x1bd" would be one character, not Esc and "d". Malformed UTF-8 yields no key and
    // must not take the next good byte with it, hence the plain letter or slash closing many rows.
    const Case cases[] = {
        {"UTF-8", {{"\xc3\xa9\xe2\x94\x80"}}, {ordinaryKey(130), ordinaryKey(196)}},
        {"UTF-8 over two reads", {{"\xe2\x94"}, pause(), {"\x80"}}, {ordinaryKey(196)}},
        {"Latin-1 e acute", {{"\xe9z"}}, {ordinaryKey('z')}},
        {"bytes that never start a character",
         {{"\xff\xfe\xf8\xc0\xc1\x80\xbf"
           "a"}},
         {ordinaryKey('a')}},
        {"overlong slash", {{"\xc0\xaf/"}}, {ordinaryKey('/')}},
        {"overlong three bytes", {{"\xe0\x80\xafx"}}, {ordinaryKey('x')}},
        {"surrogate", {{"\xed\xa0\x80x"}}, {ordinaryKey('x')}},
        {"beyond U+10FFFF", {{"\xf4\x90\x80\x80x"}}, {ordinaryKey('x')}},
        {"valid but not in code page 437", {{"\xf0\x9f\x98\x80\xe2\x82\xacx"}}, {ordinaryKey('x')}},
        {"a cut character and a new one", {{"\xe2\x94\xc3\xa9"}}, {ordinaryKey(130)}},
        {"a cut character and a key code", {{"\xc3"}, code(KEY_DOWN)}, {extendedKey(keys::down)}},
        {"lone Esc", {{"\x1b"}, pause()}, {esc}},
        {"Esc and a letter at once is Alt with it",
         {{"\x1b"
           "d"}},
         {extendedKey(32)}},
        {"Esc, a pause, a letter", {{"\x1b"}, pause(), {"d"}}, {esc, ordinaryKey('d')}},
        {"Alt+Shift+O, Alt+[", {{"\x1bO"}, pause(), {"\x1b["}, pause()}, {extendedKey(24), extendedKey(keys::other)}},
        {"Alt+O then a sequence", {{"\x1bO"}, pause(), {"\x1bOA"}}, {extendedKey(24)}},
        {"Esc and a control byte stay two keys", {{"\x1b\x04"}}, {esc, ordinaryKey(4)}},
        {"Esc Esc", {{"\x1b\x1b"}, pause()}, {esc, esc}},
        {"Esc and a character", {{"\x1b\xc3\xa9"}}, {esc, ordinaryKey(130)}},
        {"Esc and a character split over two reads", {{"\x1b\xc3"}, pause(), {"\xa9"}}, {esc, ordinaryKey(130)}},
        {"Esc and a key code", {{"\x1b"}, code(KEY_UP)}, {esc, extendedKey(keys::up)}},
        {"Esc and the Backspace curses names", {{"\x1b"}, code(KEY_BACKSPACE)}, {extendedKey(keys::altBackspace)}},
        {"unknown CSI sequences", {{"\x1b[99~\x1b[200~\x1b[1;2;3;4Xz"}}, {ordinaryKey('z')}},
        {"unknown SS3 sequence", {{"\x1bOxz"}}, {ordinaryKey('z')}},
        {"a sequence cut short", {{"\x1b[12"}, pause(), {"z"}}, {ordinaryKey('z')}},
        {"a control byte ends a sequence", {{"\x1b[1\x7f"}}, {ordinaryKey(keys::backspace)}},
        {"key codes",
         {code(KEY_UP), code(535), code(600)},
         {extendedKey(keys::up), extendedKey(keys::ctrlEnd), extendedKey(keys::ctrlLeft)}},
        {"keys the terminal names without a DOS code",
         {code(KEY_B2), code(KEY_F(37)), code(KEY_HELP)},
         {extendedKey(keys::other), extendedKey(keys::other), extendedKey(keys::other)}},
        {"NUL", {{std::string(1, '\0') + "a"}}, {ordinaryKey('a')}},
    };
    // Comparing whole vectors checks number and order too, so a surplus key from a dropped
    // sequence fails the row.
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.inputs), c.keys) << c.what;
}

}  // namespace
}  // namespace ampworks
