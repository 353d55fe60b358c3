// SPDX-License-Identifier: MIT
// Bytes in, keys out: whatever a terminal or a user sends, the key decoder hands out only
// keys a screen can take, never waits on time except after Esc, and always comes back to
// reading keys as they are typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/key_decoder.h"

using namespace ampworks;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void takeKeys(KeyDecoder& decoder, Key* last) {
    while (auto key = decoder.next()) {
        // 0 would read as the first byte of an extended key; codes are single bytes.
        check(key->code >= 1 && key->code <= 255);
        // A mouse report names a cell of the terminal.
        if (key->isPointer()) check(key->point.row >= 1 && key->point.col >= 1);
        *last = *key;
    }
    const int wait = decoder.pauseAfterMs();
    check(wait == -1 || wait == 0 || wait == 25);
}

}  // namespace

// The input is the byte stream itself, except that NUL (which the decoder drops anyway)
// introduces an event: NUL NUL is a pause, NUL a b a key the terminal named (as curses
// hands them over).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyDecoder decoder;
    Key last;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            decoder.byte(data[i]);
        } else if (i + 1 < size && data[i + 1] == 0) {
            decoder.pause();
            ++i;
        } else if (i + 2 < size) {
            // A key the terminal named: any code of either kind.
            const int v = data[i + 1] << 8 | data[i + 2];
            Key named{1 + v % 255, (v & 0x100) != 0};
            if (named.isPointer()) named.extended = false;  // only mouse reports give that one
            decoder.key(named);
            i += 2;
        }
        takeKeys(decoder, &last);
    }
    // After any input, a pause and a typed letter give that letter as the last key.
    decoder.pause();
    decoder.byte('z');
    takeKeys(decoder, &last);
    check(last == ordinaryKey('z'));
    check(decoder.pauseAfterMs() == -1);
    // A control sequence of any length, with the input as its parameters, types nothing:
    // it is read whole, up to its final byte. ("?" first: no mouse report.)
    decoder.byte(27);
    decoder.byte('[');
    decoder.byte('?');
    for (std::size_t i = 0; i < size; ++i) decoder.byte(std::uint8_t(0x20 + data[i] % 0x20));
    decoder.byte(size > 0 ? std::uint8_t(0x40 + data[0] % 0x3F) : 'M');
    check(!decoder.pending() && decoder.pauseAfterMs() == -1);
    return 0;
}
