// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "console/console.h"

namespace ampworks {

// How the page hands a key over (web/host.js; the page's constants.js is made from these at
// build): an ordinary key as its code, an extended key as extended + its scan code, a click,
// a tap or a turn of the wheel as pointer + button * pointerButton + row * pointerRow + column.
namespace webKey {
constexpr int extended = 256;
constexpr int pointer = 0x10000;
constexpr int pointerButton = 4096;
constexpr int pointerRow = 128;
}  // namespace webKey

// The cursor as the page's renderer takes it (web/renderer.js, through constants.js).
enum class PageCursor { hidden = 0, underline = 1, block = 2 };

// The page as the console (emscripten only): present() hands the cells to the page's
// renderer, readKey() waits for the page's next key (the wasm stack is unwound meanwhile),
// beeps and tones go to WebAudio. A saved screen is offered as a download, named as the
// terminal would name the next one of this visit; the settings text is kept in the page's
// storage under settingsName.
class WebConsole : public Console {
public:
    explicit WebConsole(std::string settingsName);

    void present(const Screen& screen) override;
    Key readKey() override;
    void beep() override;
    void tone(int hz, int ms) override;
    bool saveText(const std::string& text) override;
    std::optional<std::string> loadSettings(std::size_t limit) override;
    bool keepSettings(const std::string& text) override;
    // The program has ended: the page says so and offers to start again.
    void ended();

private:
    std::string settingsName_;
    int saved_ = 0;  // screens offered in this visit
};

}  // namespace ampworks
