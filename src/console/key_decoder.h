#pragma once
#include <cstdint>
#include <optional>

#include "console/key.h"

namespace ampworks {

// The code page 437 character shown as this Unicode code point, if there is one.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// A character read from the terminal (not a curses key code) as a DOS key. Terminals send
// Backspace as 127 or 8 and Enter as 13 or 10; characters outside code page 437 give nothing.
std::optional<Key> decodeCharacter(char32_t ch);

// A curses key code (KEY_UP, KEY_F(1), ...) as a DOS key. Ctrl+End has no fixed curses
// code, so the caller passes the one it found or defined for this terminal.
std::optional<Key> decodeKeyCode(int code, int ctrlEndCode);

}  // namespace ampworks
