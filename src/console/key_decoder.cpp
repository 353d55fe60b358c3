// SPDX-License-Identifier: MIT
#include "console/key_decoder.h"

#include <array>
#include <iterator>
#include <string>
#include <string_view>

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
    case 127:
    case 8: return ordinaryKey(keys::backspace);
    case 10:
    case 13: return ordinaryKey(keys::enter);
    default: break;
    }
    // A 0 would read as the first byte of an extended key.
    if (ch == 0) return std::nullopt;
    if (ch < 32) return ordinaryKey(int(ch));  // Tab, Esc and the Ctrl letters as DOS has them
    if (auto c = unicodeToCp437(ch)) return ordinaryKey(*c);
    return std::nullopt;
}

std::optional<Key> altKeyOf(std::uint8_t b) {
    // The PC keyboard's rows as the BIOS numbers their Alt codes, and the shifted digits of
    // the US layout, which give the same codes.
    constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM", "1234567890-=", "!@#$%^&*()_+"};
    constexpr int firstCode[] = {16, 30, 44, 120, 120};
    switch (b) {
    case 8:
    case 127: return extendedKey(keys::altBackspace);
    case 9: return extendedKey(keys::altTab);
    case 10:
    case 13: return extendedKey(keys::altEnter);
    default: break;
    }
    if (b < 0x20 || b > 0x7E) return std::nullopt;
    const char upper = char(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    for (size_t r = 0; r < std::size(rows); ++r)
        if (const size_t at = rows[r].find(upper); at != std::string_view::npos)
            return extendedKey(firstCode[r] + int(at));
    // Alt with the other punctuation and the space bar: keys no screen names.
    return extendedKey(keys::other);
}

Key modifiedCursorKey(CursorKey key, int modifier) {
    struct Codes {
        int plain, alt, ctrl;
    };
    constexpr std::array<Codes, 10> codes = {{
        {keys::up, keys::altUp, keys::ctrlUp},
        {keys::down, keys::altDown, keys::ctrlDown},
        {keys::left, keys::altLeft, keys::ctrlLeft},
        {keys::right, keys::altRight, keys::ctrlRight},
        {keys::home, keys::altHome, keys::ctrlHome},
        {keys::end, keys::altEnd, keys::ctrlEnd},
        {keys::pgUp, keys::altPgUp, keys::ctrlPgUp},
        {keys::pgDn, keys::altPgDn, keys::ctrlPgDn},
        {keys::ins, keys::altIns, keys::ctrlIns},
        {keys::del, keys::altDel, keys::ctrlDel},
    }};
    const Codes& c = codes[size_t(key)];
    const int bits = modifier >= 1 && modifier <= 16 ? modifier - 1 : 0;
    if (bits & 4) return extendedKey(c.ctrl);
    if (bits & 2) return extendedKey(c.alt);
    return extendedKey(c.plain);
}

std::optional<Key> keyOfCapability(std::string_view name) {
    struct Named {
        std::string_view base;
        CursorKey key;
    };
    // terminfo's names for the shifted cursor keys; a digit after one adds the modifier.
    constexpr Named names[] = {
        {"kUP", CursorKey::up},    {"kDN", CursorKey::down}, {"kLFT", CursorKey::left}, {"kRIT", CursorKey::right},
        {"kHOM", CursorKey::home}, {"kEND", CursorKey::end}, {"kPRV", CursorKey::pgUp}, {"kNXT", CursorKey::pgDn},
        {"kIC", CursorKey::ins},   {"kDC", CursorKey::del},
    };
    for (const Named& n : names) {
        if (name.substr(0, n.base.size()) != n.base) continue;
        const std::string_view rest = name.substr(n.base.size());
        if (rest.empty()) return modifiedCursorKey(n.key, 2);
        if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') return modifiedCursorKey(n.key, rest[0] - '0');
    }
    return std::nullopt;
}

void KeyDecoder::byte(std::uint8_t b) {
    switch (escape_) {
    case Escape::none: break;
    case Escape::seen:
        if (b == '[' || b == 'O') {
            escape_ = b == '[' ? Escape::csi : Escape::ss3;
            sequenceLength_ = 0;
            parameters_.clear();
            return;
        }
        escape_ = Escape::none;
        if (auto alt = altKeyOf(b)) {
            emit(*alt);
            return;
        }
        emit(ordinaryKey(keys::esc));
        break;
    case Escape::csi:
        // Parameter and intermediate bytes up to one final byte. A sequence longer than any
        // this program knows is no key, but it is read to its end all the same, however
        // long: its tail must not arrive as typed characters.
        if (b >= 0x20 && b <= 0x3F) {
            if (sequenceLength_ <= maxParameters) ++sequenceLength_;
            if (sequenceLength_ <= maxParameters) parameters_ += char(b);
            return;
        }
        escape_ = Escape::none;
        if (b >= 0x40 && b <= 0x7E) {
            if (sequenceLength_ <= maxParameters) sequenceEnd(b);
            return;
        }
        break;  // not part of a sequence: a key of its own
    case Escape::oldMouse:
        // Button, column and row, each plus 32, whatever the bytes are.
        parameters_ += char(b);
        if (parameters_.size() < 3) return;
        escape_ = Escape::none;
        mouse(std::uint8_t(parameters_[0]) - 32, std::uint8_t(parameters_[1]) - 32, std::uint8_t(parameters_[2]) - 32,
              (std::uint8_t(parameters_[0]) & 3) != 3);
        return;
    case Escape::ss3:
        escape_ = Escape::none;
        if (b >= 0x20 && b <= 0x7E) return;
        break;
    }
    character(b);
}

void KeyDecoder::sequenceEnd(std::uint8_t final) {
    if (final == 'M' && parameters_.empty()) {
        escape_ = Escape::oldMouse;
        return;
    }
    if ((final != 'M' && final != 'm') || parameters_.size() < 2 || parameters_[0] != '<') return;
    int numbers[3] = {0, 0, 0};
    int n = 0;
    bool digits = false;
    for (size_t i = 1; i < parameters_.size(); ++i) {
        const char c = parameters_[i];
        if (c >= '0' && c <= '9') {
            if (numbers[n] > 9999) return;
            numbers[n] = numbers[n] * 10 + (c - '0');
            digits = true;
        } else if (c == ';' && digits && n < 2) {
            ++n;
            digits = false;
        } else {
            return;
        }
    }
    if (n == 2 && digits) mouse(numbers[0], numbers[1], numbers[2], final == 'M');
}

void KeyDecoder::mouse(int button, int col, int row, bool press) {
    if (!press || (button & 32) || col < 1 || row < 1) return;  // releases and drags
    const int which = button & 3;
    PointerButton b;
    if (button & 64) {
        if (which > 1) return;  // sideways
        b = which == 0 ? PointerButton::wheelUp : PointerButton::wheelDown;
    } else if (button & 128) {
        return;  // the extra buttons
    } else {
        if (which == 3) return;
        b = which == 0 ? PointerButton::left : which == 1 ? PointerButton::middle : PointerButton::right;
    }
    emit(pointerKey({row, col, b}));
}

void KeyDecoder::character(std::uint8_t b) {
    if (missing_ > 0) {
        if (b >= lowest_ && b <= highest_) {
            partial_ = (partial_ << 6) | (b & 0x3F);
            lowest_ = 0x80;
            highest_ = 0xBF;
            if (--missing_ == 0)
                if (auto key = decodeCharacter(partial_)) emit(*key);
            return;
        }
        // The character was cut short: drop what came of it and read this byte afresh.
        missing_ = 0;
    }
    if (b < 0x80) {
        if (b == 27) {
            escape_ = Escape::seen;
            return;
        }
        if (auto key = decodeCharacter(b)) emit(*key);
        return;
    }
    // Lead bytes, with the range of the byte after them that keeps the form shortest and
    // outside the surrogates; C0, C1 and F5-FF never start a character, nor do continuation bytes.
    lowest_ = 0x80;
    highest_ = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        partial_ = b & 0x1F;
        missing_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        partial_ = b & 0x0F;
        missing_ = 2;
        if (b == 0xE0) lowest_ = 0xA0;
        if (b == 0xED) highest_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        partial_ = b & 0x07;
        missing_ = 3;
        if (b == 0xF0) lowest_ = 0x90;
        if (b == 0xF4) highest_ = 0x8F;
    }
}

void KeyDecoder::key(Key k) {
    const bool afterEsc = escape_ == Escape::seen;
    escape_ = Escape::none;
    missing_ = 0;
    if (afterEsc) {
        // curses names the Backspace byte of Alt+Backspace (kbs) on its own.
        if (k == ordinaryKey(keys::backspace)) return emit(extendedKey(keys::altBackspace));
        emit(ordinaryKey(keys::esc));
    }
    emit(k);
}

void KeyDecoder::pause() {
    // Alt+[ and Alt+O begin a CSI and an SS3 sequence: alone, they were the Alt keys.
    if (escape_ == Escape::seen) emit(ordinaryKey(keys::esc));
    if (escape_ == Escape::csi && sequenceLength_ == 0) emit(*altKeyOf('['));
    if (escape_ == Escape::ss3) emit(*altKeyOf('O'));
    escape_ = Escape::none;
}

int KeyDecoder::pauseAfterMs() const {
    switch (escape_) {
    // curses has already waited its escape delay before it handed over a lone Esc: what
    // belongs to it is there by now.
    case Escape::seen: return 0;
    case Escape::csi:
    case Escape::ss3:
    case Escape::oldMouse: return 25;
    case Escape::none: break;
    }
    return -1;
}

std::optional<Key> KeyDecoder::next() {
    if (out_.empty()) return std::nullopt;
    Key k = out_.front();
    out_.pop_front();
    return k;
}

}  // namespace ampworks
