#include "console/key_decoder.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "console/cp437.h"

namespace ampworks {

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
    if (ch >= 32 && ch < 127) return std::uint8_t(ch);
    if (ch == 0xA0) return std::uint8_t(255);
    // Below 128 the table holds the control-code pictures, which are never typed.
    for (int c = 128; c < 256; ++c)
        if (cp437ToUnicode(std::uint8_t(c)) == ch) return std::uint8_t(c);
    return std::nullopt;
}

std::optional<Key> decodeCharacter(char32_t ch) {
    switch (ch) {
    case 127: case 8: return ordinaryKey(keys::backspace);
    case 10: case 13: return ordinaryKey(keys::enter);
    default: break;
    }
    // A 0 would read as the first byte of an extended key.
    if (ch == 0) return std::nullopt;
    if (ch < 32) return ordinaryKey(int(ch));  // Tab, Esc and the Ctrl letters as DOS has them
    if (auto c = unicodeToCp437(ch)) return ordinaryKey(*c);
    return std::nullopt;
}

std::optional<Key> decodeKeyCode(int code, int ctrlEndCode) {
    if (code == ctrlEndCode) return extendedKey(keys::ctrlEnd);
    // Terminals number the shifted function keys on: F13-F24 with Shift, F25-F36 with Ctrl,
    // F49-F60 with Alt. DOS has its own codes for the first ten of each and for F11/F12.
    struct FunctionRow { int first; int dosF1; int dosF11; };
    constexpr FunctionRow rows[] = {{1, 59, 133}, {13, 84, 135}, {25, 94, 137}, {49, 104, 139}};
    for (const FunctionRow& r : rows) {
        const int n = code - KEY_F(r.first);
        if (n >= 0 && n < 10) return extendedKey(r.dosF1 + n);
        if (n == 10 || n == 11) return extendedKey(r.dosF11 + (n - 10));
    }
    switch (code) {
    case KEY_UP: return extendedKey(keys::up);
    case KEY_DOWN: return extendedKey(keys::down);
    case KEY_LEFT: return extendedKey(keys::left);
    case KEY_RIGHT: return extendedKey(keys::right);
    // VT220 keyboards have Find and Select where a PC keyboard has Home and End.
    case KEY_HOME: case KEY_A1: case KEY_FIND: return extendedKey(keys::home);
    case KEY_END: case KEY_C1: case KEY_SELECT: return extendedKey(keys::end);
    case KEY_PPAGE: case KEY_A3: return extendedKey(keys::pgUp);
    case KEY_NPAGE: case KEY_C3: return extendedKey(keys::pgDn);
    case KEY_IC: return extendedKey(keys::ins);
    case KEY_DC: return extendedKey(keys::del);
    case KEY_BTAB: return extendedKey(keys::shiftTab);
    case KEY_BACKSPACE: return ordinaryKey(keys::backspace);
    case KEY_ENTER: return ordinaryKey(keys::enter);
    default: return std::nullopt;
    }
}

}  // namespace ampworks
