// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string_view>

namespace ampworks {

struct Ui;

// A sound of the console's speaker.
struct Tone {
    int hz;
    int ms;
};
// A digit typed into a full number entry: 1000 Hz for one and a half clock ticks.
constexpr Tone fullEntryTone{1000, 82};

// Bracketed number entry: the number typed, or nothing on Esc.
std::optional<float> numericEntry(Ui& ui, int row, int col, int fg, int bg, std::string_view prompt, int width);

}  // namespace ampworks
