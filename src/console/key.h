// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {

enum class PointerButton { left, middle, right, wheelUp, wheelDown };

// A press of a mouse button, a turn of its wheel or a tap, on the cell at (row, col) of the
// 25x80 screen (1-based).
struct Pointer {
    int row = 0, col = 0;
    PointerButton button = PointerButton::left;

    friend bool operator==(const Pointer&, const Pointer&) = default;
};

namespace keys {
// The code of a pointer event read as a key. No keyboard sends it, so a screen that looks
// for keys passes a pointer by like any key it does not know, and "any key" takes it too.
constexpr int pointer = 254;
}  // namespace keys

// A key as the DOS keyboard reported it: an ordinary key is its character code, an
// extended key (first byte 0) its scan code. A pointer event comes in the same stream, as
// an extended key with code keys::pointer and the place it happened.
struct Key {
    int code = 0;
    bool extended = false;
    Pointer point{};

    bool isPointer() const { return extended && code == keys::pointer; }
    bool isClick() const { return isPointer() && point.button == PointerButton::left; }

    friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key ordinaryKey(int code) { return Key{code, false}; }
constexpr Key extendedKey(int code) { return Key{code, true}; }
constexpr Key pointerKey(Pointer p) { return Key{keys::pointer, true, p}; }
constexpr Key clickAt(int row, int col) { return pointerKey({row, col, PointerButton::left}); }

namespace keys {
// ordinary
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int esc = 27;
constexpr int space = 32;
constexpr int ctrlP = 16;  // saves the screen
// extended (scan codes)
constexpr int shiftTab = 15;
constexpr int f1 = 59;
constexpr int f2 = 60;
constexpr int f3 = 61;
constexpr int f4 = 62;
constexpr int f5 = 63;
constexpr int f6 = 64;
constexpr int f7 = 65;
constexpr int f8 = 66;
constexpr int f9 = 67;
constexpr int f10 = 68;
// the first of ten with Shift, with Ctrl, with Alt (F1-F10 in a row each)
constexpr int shiftF1 = 84;
constexpr int ctrlF1 = 94;
constexpr int altF1 = 104;
constexpr int home = 71;
constexpr int up = 72;
constexpr int pgUp = 73;
constexpr int left = 75;
constexpr int right = 77;
constexpr int end = 79;
constexpr int down = 80;
constexpr int pgDn = 81;
constexpr int ins = 82;
constexpr int del = 83;
// with Ctrl, as a PC keyboard numbers them
constexpr int ctrlLeft = 115;
constexpr int ctrlRight = 116;
constexpr int ctrlEnd = 117;
constexpr int ctrlPgDn = 118;
constexpr int ctrlHome = 119;
constexpr int ctrlPgUp = 132;
constexpr int ctrlUp = 141;
constexpr int ctrlDown = 145;
constexpr int ctrlIns = 146;
constexpr int ctrlDel = 147;
// with Alt
constexpr int altBackspace = 14;
constexpr int altEnter = 28;
constexpr int altTab = 165;
constexpr int altHome = 151;
constexpr int altUp = 152;
constexpr int altPgUp = 153;
constexpr int altLeft = 155;
constexpr int altRight = 157;
constexpr int altEnd = 159;
constexpr int altDown = 160;
constexpr int altPgDn = 161;
constexpr int altIns = 162;
constexpr int altDel = 163;
// Any other key the terminal names (keypad centre, Ctrl+Shift+F1, Help ...): a code no PC
// keyboard sends and no screen looks for, so that "any key" really means any key.
constexpr int other = 255;
}  // namespace keys

}  // namespace ampworks
