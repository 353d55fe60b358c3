// SPDX-License-Identifier: MIT
#pragma once
// The keys curses names for this terminal: its key codes as DOS keys, and the sequences
// taught to it that its terminal description lacks. Needs curses set up (newterm).
#include <optional>
#include <unordered_map>

#include "console/key.h"

namespace ampworks {

// A curses key code (KEY_UP, KEY_F(1), ...) as a DOS key. Ctrl+End has no fixed curses
// code, so the caller passes the one it found or defined for this terminal.
std::optional<Key> decodeKeyCode(int code, int ctrlEndCode);

// The key codes of one terminal: decodeKeyCode with its Ctrl+End, and the codes of the
// sequences found in or taught to its description; a code known to neither is keys::other.
struct TerminalKeyCodes {
    int ctrlEndCode = -1;
    std::unordered_map<int, Key> more;

    Key keyOf(int code) const;
};

// Teaches curses the sequences terminals send that the description may not know (the
// VT220 and xterm forms of Home and End, the modified cursor keys, Ctrl+End ...), and
// returns the codes they arrive with.
TerminalKeyCodes teachTerminalKeys();

}  // namespace ampworks
