// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>

namespace ampworks {

// The text-mode palette, in the DOS order, as 0xRRGGBB: the terminal's 256-colour and direct
// colours are made from it, and the page's colours (its constants.js) too.
constexpr std::array<std::uint32_t, 16> textModeRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace ampworks
