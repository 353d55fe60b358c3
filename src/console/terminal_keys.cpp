// SPDX-License-Identifier: MIT
#include "console/terminal_keys.h"

#include <string>

#include "console/key_decoder.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {

namespace {

// Code for Ctrl+End where the terminal description has none, and after it the codes of
// other sequences taught here; outside the range curses hands out to named keys.
constexpr int privateCtrlEnd = 0x3000;

std::string terminfoString(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

}  // namespace

std::optional<Key> decodeKeyCode(int code, int ctrlEndCode) {
    if (code == ctrlEndCode) return extendedKey(keys::ctrlEnd);
    // Terminals number the shifted function keys on: F13-F24 with Shift, F25-F36 with Ctrl,
    // F49-F60 with Alt. DOS has its own codes for the first ten of each and for F11/F12.
    struct FunctionRow {
        int first;
        int dosF1;
        int dosF11;
    };
    constexpr FunctionRow rows[] = {{1, 59, 133}, {13, 84, 135}, {25, 94, 137}, {49, 104, 139}};
    for (const FunctionRow& r : rows) {
        const int n = code - KEY_F(r.first);
        if (n >= 0 && n < 10) return extendedKey(r.dosF1 + n);
        if (n == 10 || n == 11) return extendedKey(r.dosF11 + (n - 10));
    }
    switch (code) {
    // Shift with a cursor key is the plain key, as on a PC keyboard.
    case KEY_UP:
    case KEY_SR: return extendedKey(keys::up);
    case KEY_DOWN:
    case KEY_SF: return extendedKey(keys::down);
    case KEY_LEFT:
    case KEY_SLEFT: return extendedKey(keys::left);
    case KEY_RIGHT:
    case KEY_SRIGHT: return extendedKey(keys::right);
    // VT220 keyboards have Find and Select where a PC keyboard has Home and End.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
    case KEY_SHOME: return extendedKey(keys::home);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
    case KEY_SEND: return extendedKey(keys::end);
    case KEY_PPAGE:
    case KEY_A3:
    case KEY_SPREVIOUS: return extendedKey(keys::pgUp);
    case KEY_NPAGE:
    case KEY_C3:
    case KEY_SNEXT: return extendedKey(keys::pgDn);
    case KEY_IC:
    case KEY_SIC: return extendedKey(keys::ins);
    case KEY_DC:
    case KEY_SDC: return extendedKey(keys::del);
    case KEY_BTAB: return extendedKey(keys::shiftTab);
    case KEY_BACKSPACE: return ordinaryKey(keys::backspace);
    case KEY_ENTER: return ordinaryKey(keys::enter);
    default: return std::nullopt;
    }
}

Key TerminalKeyCodes::keyOf(int code) const {
    if (auto it = more.find(code); it != more.end()) return it->second;
    if (auto key = decodeKeyCode(code, ctrlEndCode)) return *key;
    return extendedKey(keys::other);
}

TerminalKeyCodes teachTerminalKeys() {
    TerminalKeyCodes codes;
    int& ctrlEndCode = codes.ctrlEndCode;
    std::unordered_map<int, Key>& moreCodes = codes.more;
    // Ctrl+End has no fixed curses code: take the terminal's own if it has one.
    const int known = key_defined("\033[1;5F");
    ctrlEndCode = known > 0 ? known : privateCtrlEnd;

    // The modified cursor keys the terminal description names (kLFT5 for Ctrl+Left ...).
    static const char* const bases[] = {"kUP", "kDN", "kLFT", "kRIT", "kHOM", "kEND", "kPRV", "kNXT", "kIC", "kDC"};
    for (const char* base : bases)
        for (const char* suffix : {"", "2", "3", "4", "5", "6", "7", "8"}) {
            const std::string name = std::string(base) + suffix;
            const std::string sequence = terminfoString(name.c_str());
            const int code = sequence.empty() ? 0 : key_defined(sequence.c_str());
            auto key = keyOfCapability(name);
            if (code > 0 && key && !decodeKeyCode(code, ctrlEndCode)) moreCodes.emplace(code, *key);
        }

    int nextPrivate = privateCtrlEnd + 1;
    auto usable = [&](int code) { return moreCodes.count(code) > 0 || decodeKeyCode(code, ctrlEndCode); };
    auto teach = [&](const char* sequence, int code) {
        // 0: unknown; -1: a prefix of a longer known sequence, which must stay as it is. A
        // sequence bound to a key we cannot use (TERM=linux names Shift+Tab's "kcbt2") is
        // taken over.
        const int now = key_defined(sequence);
        if (now == 0 || (now > 0 && now != code && !usable(now))) define_key(sequence, code);
    };
    auto teachKey = [&](const std::string& sequence, Key key) {
        if (key_defined(sequence.c_str()) > 0 && usable(key_defined(sequence.c_str()))) return;
        const int code = nextPrivate++;
        moreCodes.emplace(code, key);
        teach(sequence.c_str(), code);
    };
    // Inside tmux and screen these arrive in VT220 form whatever TERM says, and the
    // terminal description may only know the xterm form (or the other way round).
    for (const char* s : {"\033[1~", "\033OH", "\033[H", "\033[7~"}) teach(s, KEY_HOME);
    for (const char* s : {"\033[4~", "\033OF", "\033[F", "\033[8~"}) teach(s, KEY_END);
    for (const char* s : {"\033[A", "\033OA"}) teach(s, KEY_UP);
    for (const char* s : {"\033[B", "\033OB"}) teach(s, KEY_DOWN);
    for (const char* s : {"\033[C", "\033OC"}) teach(s, KEY_RIGHT);
    for (const char* s : {"\033[D", "\033OD"}) teach(s, KEY_LEFT);
    teach("\033[5~", KEY_PPAGE);
    teach("\033[6~", KEY_NPAGE);
    teach("\033[2~", KEY_IC);
    teach("\033[3~", KEY_DC);
    teach("\033[Z", KEY_BTAB);
    teach("\033OM", KEY_ENTER);
    const char* vt220F1to4[] = {"\033[11~", "\033[12~", "\033[13~", "\033[14~"};
    const char* xtermF1to4[] = {"\033OP", "\033OQ", "\033OR", "\033OS"};
    for (int i = 0; i < 4; ++i) {
        teach(vt220F1to4[i], KEY_F(1 + i));
        teach(xtermF1to4[i], KEY_F(1 + i));
    }
    const char* f5to12[] = {"\033[15~", "\033[17~", "\033[18~", "\033[19~",
                            "\033[20~", "\033[21~", "\033[23~", "\033[24~"};
    for (int i = 0; i < 8; ++i) teach(f5to12[i], KEY_F(5 + i));

    for (const char* s : {"\033[1;5F", "\033[4;5~", "\033[8^"}) teach(s, ctrlEndCode);

    // Shift, Alt and Ctrl with the cursor keys in xterm's form, which tmux sends whatever
    // TERM says: "\033[1;5D" is Ctrl+Left, "\033[3;5~" Ctrl+Del.
    struct Final {
        char ch;
        CursorKey key;
    };
    constexpr Final letters[] = {{'A', CursorKey::up},   {'B', CursorKey::down}, {'C', CursorKey::right},
                                 {'D', CursorKey::left}, {'H', CursorKey::home}, {'F', CursorKey::end}};
    constexpr Final tildes[] = {
        {'2', CursorKey::ins}, {'3', CursorKey::del}, {'5', CursorKey::pgUp}, {'6', CursorKey::pgDn}};
    for (int m = 2; m <= 8; ++m) {
        for (const Final& f : letters)
            teachKey(std::string("\033[1;") + char('0' + m) + f.ch, modifiedCursorKey(f.key, m));
        for (const Final& f : tildes)
            teachKey(std::string("\033[") + f.ch + ';' + char('0' + m) + '~', modifiedCursorKey(f.key, m));
    }
    return codes;
}

}  // namespace ampworks
