// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace ampworks {

// The code page 437 character shown as this Unicode code point, if there is one.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// A character read from the terminal (not a curses key code) as a DOS key. Terminals send
// Backspace as 127 or 8 and Enter as 13 or 10; characters outside code page 437 give nothing.
std::optional<Key> decodeCharacter(char32_t ch);

// What a terminal sends for Alt with a key, Esc and then the key's byte, as the PC keyboard
// gives it: Alt+Q..P 16-25, Alt+A..L 30-38, Alt+Z..M 44-50, Alt+1..0, - and = 120-131
// (the shifted digits the same), Alt+Backspace, Tab and Enter; Alt with other printable
// characters is keys::other. Nothing for other bytes.
std::optional<Key> altKeyOf(std::uint8_t b);

// The cursor and editing keys that Shift, Alt and Ctrl combine with.
enum class CursorKey { up, down, left, right, home, end, pgUp, pgDn, ins, del };

// A cursor key with the modifier number terminals send (xterm's "\033[1;5D": 1 + 1 for
// Shift + 2 for Alt + 4 for Ctrl) as the PC keyboard gives it: Ctrl wins over Alt, Shift
// alone gives the plain key.
Key modifiedCursorKey(CursorKey key, int modifier);

// The key a terminal description names with a capability such as "kLFT5" (Ctrl+Left) or
// "kUP" (Shift+Up), for the modified cursor keys that have no fixed curses code.
std::optional<Key> keyOfCapability(std::string_view name);

// Turns what the terminal sends, single bytes and the keys it named, into DOS keys; no
// curses here, so any front end that reads bytes can use it:
//  * UTF-8 is put together from its bytes, which may come in separate reads; bytes that
//    cannot be UTF-8 (a Latin-1 é, a stray continuation byte, an overlong form) are dropped;
//  * an escape sequence curses does not know arrives as Esc and loose characters; Esc
//    means "leave" to every screen, so such a sequence is dropped whole, up to its final
//    byte however long it is. Esc with a printable character, Backspace, Tab or Enter
//    right behind it (within the escape delay) is that key with Alt, as terminals send
//    it; Esc alone after the delay, or with anything else behind it, stays Esc.
//  * the keys the terminal named itself (curses' key codes, see terminal_keys.h) come in
//    whole through key().
//  * mouse reports are pointer keys, at the terminal's own cell (1-based): presses of the
//    buttons and turns of the wheel in SGR form ("\033[<0;12;5M"), and in the older form
//    of three bytes after "\033[M" from a terminal without it. Releases, drags and the
//    sideways wheel are dropped.
// Time is passed in: pause() says nothing more came within the escape delay.
class KeyDecoder {
public:
    void byte(std::uint8_t b);
    void key(Key k);
    void pause();

    // How long to wait for more input before calling pause(), in milliseconds; -1 when
    // nothing waits on time (then block until the next byte).
    int pauseAfterMs() const;

    std::optional<Key> next();
    // Whether next() has a key.
    bool pending() const { return !out_.empty(); }

private:
    enum class Escape { none, seen, csi, ss3, oldMouse };
    void emit(Key k) { out_.push_back(k); }
    void character(std::uint8_t b);
    void sequenceEnd(std::uint8_t final);
    void mouse(int button, int col, int row, bool press);

    // The parameter bytes kept of a CSI sequence; a longer one is read to its end and dropped.
    static constexpr int maxParameters = 32;
    Escape escape_ = Escape::none;
    int sequenceLength_ = 0;  // counted up to maxParameters + 1
    std::string parameters_;  // of the CSI sequence being read
    // The UTF-8 character being put together.
    char32_t partial_ = 0;
    int missing_ = 0;
    std::uint8_t lowest_ = 0x80, highest_ = 0xBF;  // range of the next continuation byte
    std::deque<Key> out_;
};

}  // namespace ampworks
