// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// Code page 437 character codes used by the screens. Text in the program is CP437 bytes;
// the terminal backend turns them into Unicode.
namespace ampworks::glyph {
constexpr char upArrow = 24;
constexpr char downArrow = 25;
constexpr char singleVertical = char(179);
constexpr char singleLeftTee = char(195);      // ├
constexpr char singleRightTee = char(180);     // ┤
constexpr char singleTopLeft = char(218);      // ┌
constexpr char singleTopRight = char(191);     // ┐
constexpr char singleBottomLeft = char(192);   // └
constexpr char singleBottomRight = char(217);  // ┘
constexpr char singleHorizontal = char(196);   // ─
constexpr char doubleTopLeft = char(201);      // ╔
constexpr char doubleTopRight = char(187);     // ╗
constexpr char doubleBottomLeft = char(200);   // ╚
constexpr char doubleBottomRight = char(188);  // ╝
constexpr char doubleHorizontal = char(205);   // ═
constexpr char doubleVertical = char(186);     // ║
constexpr char doubleLeftTee = char(204);      // ╠
constexpr char doubleRightTee = char(185);     // ╣
constexpr char degree = char(248);             // °
}  // namespace ampworks::glyph
